#include "ui/TableWindow.h"

#include "store/DataError.h"
#include "store/RecordSet.h"
#include "ui/BaseDatos.h"
#include "ui/FormBinding.h"
#include "ui/General.h"
#include "ui/Icons.h"
#include "ui/KeyRules.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"
#include "ui/Steps.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace torvel {

TableWindow::TableWindow(const QString& objectName, QWidget* parent) : RegisterWindow(objectName, parent)
{
    Data1 = addSource(QStringLiteral("Data1"));
}

TableWindow::~TableWindow() = default;

void TableWindow::build(const Setup& setup)
{
    setup_ = setup;
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    Label1 = new QLabel(central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Times New Roman"));
    titulo.setStyleHint(QFont::Serif);
    titulo.setPointSizeF(14.25);
    Label1->setFont(titulo);
    layout->addWidget(Label1);

    if (setup.pages.size() > 1) {
        SSTab1 = new QTabWidget(central);
        SSTab1->setObjectName(QStringLiteral("SSTab1"));
        for (int page = 0; page < setup.pages.size(); ++page)
            SSTab1->addTab(crearPagina(setup, page), setup.pages.at(page));
        layout->addWidget(SSTab1, 1);
    } else {
        layout->addWidget(crearPagina(setup, 0), 1);
    }

    navData1 = new RecordNavigator(central);
    navData1->setObjectName(QStringLiteral("navData1"));
    Data1->setNavigator(navData1);
    layout->addWidget(navData1);
    setCentralWidget(central);

    // Enter moves along the tab indexes, and the box still gets the key.
    QList<QWidget*> orden(txtFields.cbegin(), txtFields.cend());
    General::setTabIndexes(orden);
    for (QLineEdit* caja : std::as_const(txtFields))
        keys().enterFollowsTabIndex(caja, KeyRules::EnterKey::PassOn);

    setCommands(comandos(setup));

    Data1->setErrorHandler([this](const DataError& e) {
        Prompts::message(this, setup_.errorPrefix + e.description(), BaseDatos::messageTitle());
        return RecordSource::ErrorResponse::Handled;
    });
    connect(Data1, &RecordSource::reposition, this, &TableWindow::Data1_Reposition);

    setSizeTwips(setup.widthTwips, setup.heightTwips);
}

QWidget* TableWindow::crearPagina(const Setup& setup, int page)
{
    auto* pagina = new QWidget;
    auto* grid = new QGridLayout(pagina);
    int fila = 0;
    for (int i = 0; i < setup.boxes.size(); ++i) {
        const Box& b = setup.boxes.at(i);
        if (b.page != page)
            continue;
        const int n = i + 1;
        auto* etiqueta = new QLabel(b.label, pagina);
        etiqueta->setObjectName(QStringLiteral("lblLabels_%1").arg(n));
        auto* caja = new QLineEdit(pagina);
        caja->setObjectName(QStringLiteral("txtFields_%1").arg(n));
        etiqueta->setBuddy(caja);
        grid->addWidget(etiqueta, fila, 0);
        grid->addWidget(caja, fila, 1);
        ++fila;
        Data1->bind(caja, b.field);
        while (txtFields.size() < n) {
            txtFields.append(nullptr);
            lblLabels.append(nullptr);
        }
        txtFields[i] = caja;
        lblLabels[i] = etiqueta;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(fila, 1);
    return pagina;
}

QList<Command> TableWindow::comandos(const Setup& setup)
{
    const QString acciones = QStringLiteral("mnuActions");

    QList<Command> tabla = archivoMenu(this);
    tabla += {
        Command::menu(setup.recordMenu, setup.recordMenuCaption),
        Command::menu(acciones, QStringLiteral("&Acciones"), setup.recordMenu),
        Command::item(QStringLiteral("mnuAddData"), setup.addCaption, acciones, Qt::CTRL | Qt::Key_K,
                      [this] { nuevo(); })
            .offWhilePending()
            .on({NoRecord}),
        Command::item(QStringLiteral("mnuDeleteRegister"), QStringLiteral("&Borrar registro"), acciones,
                      Qt::SHIFT | Qt::Key_Delete, [this] { eliminar(); })
            .offWhilePending()
            .off({NoRecord}),
        Command::item(QStringLiteral("mnuRefresh"), QStringLiteral("&Refrescar datos"), acciones, Qt::CTRL | Qt::Key_N,
                      [this] { actualizar(); }),
        Command::item(QStringLiteral("mnuSearch"), QStringLiteral("B&uscar datos"), acciones, Qt::CTRL | Qt::Key_B,
                      [this] { buscar(); })
            .offWhilePending()
            .off({NoRecord}),
        Command::separator(setup.recordMenu),
    };
    tabla += irAlMenu(Data1, setup.recordMenu,
                      {QStringLiteral("&Ir al"), QStringLiteral("&Primer registro"), QStringLiteral("U&ltimo registro"),
                       QStringLiteral("Registro &siguiente"), QStringLiteral("Registro a&nterior")});
    tabla += setup.extraMenuRows;
    tabla += gestionMenu(setup.siblings);
    tabla += ayudaMenu(this, {
                                 {HelpEntry::General, QStringLiteral("mnuhelpgen"), QStringLiteral("General")},
                                 {HelpEntry::About, QStringLiteral("mnuAboutit"), QStringLiteral("Acerca de ...")},
                             });
    tabla += {
        Command::button(QStringLiteral("Nuevo"), Icons::newRecord(), setup.toolTipNew, [this] { nuevo(); })
            .offWhilePending()
            .on({NoRecord}),
        Command::button(QStringLiteral("Eliminar"), Icons::deleteRecord(), setup.toolTipDelete,
                        [this] { eliminar(); })
            .offWhilePending()
            .off({NoRecord}),
        Command::button(QStringLiteral("Actualizar"), Icons::refresh(), setup.toolTipRefresh,
                        [this] { actualizar(); }),
        Command::button(QStringLiteral("Search"), Icons::search(), setup.toolTipSearch, [this] { buscar(); })
            .offWhilePending()
            .off({NoRecord}),
    };
    tabla += setup.extraButtons;
    tabla += {
        Command::buttonSeparator(),
        Command::button(QStringLiteral("Ayuda"), Icons::help(), QStringLiteral("Ayuda"), [this] { ayuda(); }),
        Command::navigator(Data1).offWhilePending().on({NoRecord}),
    };
    return tabla;
}

// ---------------------------------------------------------------- load

bool TableWindow::cargar()
{
    General::CentrarFormulario(this);
    isNewRecord = false;

    FormBinding binding(this, FormBinding::MessageStyle::NumberDashDescription, setup_.addBlankToEmptyTable);
    binding.step(Data1, setup_.file, setup_.recordSource);
    binding.then([this] {
        // An empty table either gets its blank record (the move fails and
        // the binding adds it) or is shown empty.
        if (setup_.addBlankToEmptyTable || Data1->recordset().recordCount() > 0)
            Data1->moveLast();
    });
    binding.finally([this] {
        ponerCaption();
        Data1->updateControls();
    });
    const FormBinding::Outcome resultado = binding.run();
    if (resultado == FormBinding::Outcome::Cancelled) {
        hide();
        return false;
    }
    if (resultado == FormBinding::Outcome::Bound)
        empezarEnTablaVacia();
    return true;
}

// Nothing to show, and the boxes take no typing without a record: a new
// one is started instead, so that what the user types goes somewhere.
void TableWindow::empezarEnTablaVacia()
{
    if (setup_.newRecordInEmptyTable.isEmpty() || !Data1->isOpen() || Data1->recordset().recordCount() > 0)
        return;
    run([this] { nuevo(); });
    Prompts::message(this, setup_.newRecordInEmptyTable, BaseDatos::messageTitle(), Prompts::Icon::Information);
}

// ---------------------------------------------------------------- record source events

void TableWindow::Data1_Reposition()
{
    runIgnoringErrors({
        [this] {
            const RecordSet& rs = Data1->recordset();
            Data1->setCaption(QStringLiteral("Registro: ") + QString::number(rs.absolutePosition() + 1)
                              + QStringLiteral(" de ") + QString::number(rs.recordCount()));
        },
        [this] { ponerCaption(); },
        [this] { ponerEstado(); },
    });
}

void TableWindow::ponerCaption()
{
    const QString titulo = box(1) ? box(1)->text() : QString();
    Label1->setText(titulo);
    setWindowTitle(setup_.captionPrefix + titulo);
}

// The state follows the record set: a new record is pending while it is
// the current one, however it is then stored (Actualizar, a move, a find)
// or dropped; otherwise the window is browsing, or has nothing to show.
void TableWindow::ponerEstado()
{
    isNewRecord = Data1->isOpen() && Data1->recordset().editMode() == RecordSet::EditMode::AddNew;
    if (isNewRecord) {
        setCommandState(Pending);
        return;
    }
    const bool vacia = !Data1->isOpen() || Data1->recordset().recordCount() == 0;
    setCommandState(vacia ? NoRecord : Browsing);
}

// ---------------------------------------------------------------- commands

void TableWindow::nuevo()
{
    BaseDatos::NuevoRegistro(*Data1);
    ponerEstado();
}

void TableWindow::eliminar()
{
    BaseDatos::EliminarRegistro(this, *Data1, preguntaEliminar());
}

QString TableWindow::preguntaEliminar()
{
    return QString();
}

void TableWindow::actualizar()
{
    if (!isNewRecord) {
        Data1->refresh();
        return;
    }
    BaseDatos::GuardarNuevo(*Data1);
    ponerEstado();
}

void TableWindow::ayuda()
{
    Prompts::message(this, QStringLiteral("La ayuda no está disponible"), QStringLiteral("Torvel. info"));
}

} // namespace torvel
