/*
 * Builds a one-table register from a Setup: a title label, one labelled QLineEdit per Box bound to
 * a field of Data1, on tabs when there are several pages, a navigator below, and the command table
 * of menus and toolbar. build must run before cargar, since cargar and the handlers read setup_,
 * the boxes and Data1's bindings. cargar binds Data1 through a FormBinding, moves to the last
 * record and may start a new record in an empty table. Each reposition of Data1 calls
 * ponerCaptionNavegador, ponerCaption and ponerEstado.
 */
#include "ui/TableWindow.h"

#include "store/DataError.h"
#include "ui/BaseDatos.h"
#include "ui/FormBinding.h"
#include "ui/General.h"
#include "ui/KeyRules.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace torvel {

TableWindow::TableWindow(const QString& objectName, QWidget* parent)
    : RecordRegister(objectName, QStringLiteral("Data1"), Empty::NoRecord, parent), Data1(registro())
{
}

TableWindow::~TableWindow() = default;

void TableWindow::build(const Setup& setup)
{
    // Kept because the error handler, cargar and ponerCaption read the setup after build returns.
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

    // With one page, or an empty page list, there is no tab widget and only page 0's boxes are
    // built.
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
    // The order is the boxes' index order, not their place on pages, so Enter from the last box of
    // one tab goes to the next-numbered box.
    General::setTabIndexes(orden);
    for (QLineEdit* caja : std::as_const(txtFields))
        keys().enterFollowsTabIndex(caja, KeyRules::EnterKey::PassOn);

    // Run after the boxes and navigator exist, since the table refers to Data1 and this window.
    setCommands(comandos(setup));

    // Errors of Data1 are shown with errorPrefix before their description and reported as handled.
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
    // i counts every box, not just this page's, so names are numbered across pages: boxes 0 and 2
    // on page 0 and box 1 on page 1 make page 1's box txtFields_2.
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
        // The lists grow with nullptr up to n, so slot i exists even when lower-numbered boxes sit
        // on a page built later.
        while (txtFields.size() < n) {
            txtFields.append(nullptr);
            lblLabels.append(nullptr);
        }
        txtFields[i] = caja;
        lblLabels[i] = etiqueta;
    }
    grid->setColumnStretch(1, 1);
    // A stretching row after the last box keeps the boxes at the top of the page.
    grid->setRowStretch(fila, 1);
    return pagina;
}

QList<Command> TableWindow::comandos(const Setup& setup)
{
    // The table's order is the order of the menus and toolbar, since setCommands follows it.
    QList<Command> tabla = archivoMenu(this);
    tabla << Command::menu(setup.recordMenu, setup.recordMenuCaption);
    tabla += accionesMenu(setup.recordMenu, setup.addCaption);
    tabla << Command::separator(setup.recordMenu);
    tabla += irAlMenu(Data1, setup.recordMenu,
                      {QStringLiteral("&Ir al"), QStringLiteral("&Primer registro"), QStringLiteral("U&ltimo registro"),
                       QStringLiteral("Registro &siguiente"), QStringLiteral("Registro a&nterior")});
    tabla += setup.extraMenuRows;
    tabla += gestionMenu(setup.siblings);
    tabla += ayudaMenu(this, {
                                 {HelpEntry::General, QStringLiteral("mnuhelpgen"), QStringLiteral("General")},
                                 {HelpEntry::About, QStringLiteral("mnuAboutit"), QStringLiteral("Acerca de ...")},
                             });
    tabla += botonesRegistro(setup.toolTipNew, setup.toolTipDelete, setup.toolTipSearch);
    tabla += setup.extraButtons;
    tabla += {Command::buttonSeparator(), ayudaButton(this, QStringLiteral("Torvel. info")), navegador()};
    return tabla;
}

// ---------------------------------------------------------------- load

bool TableWindow::cargar()
{
    // Reset before binding so a record left new by an earlier load is not carried over.
    isNewRecord = false;

    FormBinding binding(this, FormBinding::MessageStyle::NumberDashDescription, setup_.addBlankToEmptyTable);
    binding.step(Data1, setup_.file, setup_.recordSource);
    binding.then([this] {
        // An empty table either gets its blank record (the move fails and
        // the binding adds it) or is shown empty.
        if (setup_.addBlankToEmptyTable || Data1->recordCount() > 0)
            Data1->moveLast();
    });
    binding.finally([this] {
        ponerCaption();
        Data1->updateControls();
    });
    // With KeepsForm a failure leaves the window open; only Cancelled makes cargar return false,
    // and only Bound goes on to the empty-table check.
    const FormBinding::Outcome resultado = binding.load(FormBinding::Failure::KeepsForm);
    if (resultado == FormBinding::Outcome::Cancelled)
        return false;
    if (resultado == FormBinding::Outcome::Bound)
        empezarEnTablaVacia();
    return true;
}

// Nothing to show, and the boxes take no typing without a record: a new
// one is started instead, so that what the user types goes somewhere.
void TableWindow::empezarEnTablaVacia()
{
    // Only when a message is configured, Data1 is open and it has no records; a blank record added
    // at load counts as a record.
    if (setup_.newRecordInEmptyTable.isEmpty() || !Data1->isOpen() || Data1->recordCount() > 0)
        return;
    // The new record is started through run so a DataError it throws is handled there, and the
    // message comes after it.
    run([this] { nuevo(); });
    Prompts::message(this, setup_.newRecordInEmptyTable, BaseDatos::messageTitle(), Prompts::Icon::Information);
}

// ---------------------------------------------------------------- record source events

void TableWindow::Data1_Reposition()
{
    ponerCaptionNavegador();
    ponerCaption();
    ponerEstado();
}

void TableWindow::ponerCaption()
{
    // Without a first box the title and caption suffix are empty.
    const QString titulo = box(1) ? box(1)->text() : QString();
    Label1->setText(titulo);
    setWindowTitle(setup_.captionPrefix + titulo);
}

} // namespace torvel
