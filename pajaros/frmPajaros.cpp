#include "frmPajaros.h"

#include "Dibujos.h"
#include "frmPajarosFiltro.h"
#include "frmSearch.h"
#include "store/DataError.h"
#include "store/Steps.h"
#include "ui/BaseDatos.h"
#include "ui/BoundCombo.h"
#include "ui/BusyPointer.h"
#include "ui/FormBinding.h"
#include "ui/General.h"
#include "ui/Llamadas.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"
#include "ui/frmAbout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTextCursor>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <optional>

namespace torvel {

namespace {

const QString kTitulo = QStringLiteral("Pájaros");
const QString kVersion = QStringLiteral("2.0.42");
constexpr int kMaxObservaciones = 255;
constexpr int kRolClave = Qt::UserRole;

QLineEdit* cajaOculta(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setVisible(false);
    return box;
}

struct Sexo {
    const char* caption;
    const char* valor;
    QColor color;
};
const Sexo kSexos[3] = {
    {"Macho", "-1", QColor(255, 0, 0)},
    {"Hembra", "0", QColor(0, 0, 255)},
    {"Indeter.", "10", QColor(0, 0, 0)},
};

} // namespace

frmPajaros::frmPajaros(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPajaros"));
    setWindowTitle(kTitulo);
    setWindowIcon(Dibujos::programa());
    // A fixed-size window without a maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    dbfPajaros = new RecordSource(this);
    dbfPajaros->setObjectName(QStringLiteral("dbfPajaros"));
    dbfSearchPajaro = new RecordSource(this);
    dbfSearchPajaro->setObjectName(QStringLiteral("dbfSearchPajaro"));
    dbfSearchPajaro->setReadOnly(true);
    dbfVariedad = new RecordSource(this);
    dbfVariedad->setObjectName(QStringLiteral("dbfVariedad"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* datos = new QWidget;
    auto* genealogia = new QWidget;
    SSTab1->addTab(datos, QStringLiteral("&Datos"));
    SSTab1->addTab(genealogia, QStringLiteral("Genealo&gía"));
    setCentralWidget(SSTab1);
    crearDatos(datos);
    crearGenealogia(genealogia);

    crearToolbar();
    crearMenus();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1Text = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusBar1Text, 1);
    setStatusBar(StatusBar1);

    search_ = new frmSearch(this);

    connect(dbfPajaros, &RecordSource::validate, this, &frmPajaros::dbfPajaros_Validate);
    connect(dbfPajaros, &RecordSource::reposition, this, &frmPajaros::dbfPajaros_Reposition);
    // The engine's own messages are not shown for these sources.
    for (RecordSource* source : {dbfPajaros, dbfSearchPajaro, dbfVariedad})
        connect(source, &RecordSource::error, this, [](int, const QString&, int* response) {
            *response = 0;
            BusyPointer::normal();
        });
    connect(dbfVariedad, &RecordSource::validate, this, [](int, int*) { BusyPointer::wait(); });
    connect(dbfVariedad, &RecordSource::reposition, this, [] { BusyPointer::normal(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    // Menu shortcuts come before the editing keys of the boxes (Ctrl+A,
    // Ctrl+Z, Shift+Del...), as the menus are the window's commands.
    for (QWidget* editor : editores_)
        editor->installEventFilter(this);

    // A fixed size that fits the fonts in use.
    const QSize hint = sizeHint().expandedTo(QSize(600, 460));
    setFixedSize(hint);
}

frmPajaros::~frmPajaros()
{
    BusyPointer::normal();
}

void frmPajaros::crearDatos(QWidget* tab)
{
    QFont negrita = font();
    negrita.setBold(true);

    lblCriador = new QLabel(QStringLiteral("Criador:"), tab);
    lblAnilla = new QLabel(QStringLiteral("Anilla:"), tab);
    lblAnyo = new QLabel(QStringLiteral("Año:"), tab);
    lblVariedadDatos = new QLabel(QStringLiteral("Variedad:"), tab);
    lblSexo = new QLabel(QStringLiteral("Sexo:"), tab);
    lblObservaciones = new QLabel(QStringLiteral("Observaciones:"), tab);

    txtCriador = new QLineEdit(tab);
    txtCriador->setObjectName(QStringLiteral("txtCriador"));
    txtAnilla = new QLineEdit(tab);
    txtAnilla->setObjectName(QStringLiteral("txtAnilla"));
    txtAnyo = new QLineEdit(tab);
    txtAnyo->setObjectName(QStringLiteral("txtAnyo"));
    for (QLineEdit* box : {txtCriador, txtAnilla, txtAnyo})
        box->setFont(negrita);

    DBCombo1 = new BoundCombo(tab);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    DBCombo1->setEditable(true);
    DBCombo1->setInsertPolicy(QComboBox::NoInsert);

    Text1 = new QPlainTextEdit(tab);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    connect(Text1, &QPlainTextEdit::textChanged, this, &frmPajaros::Text1_Change);

    auto* sexo = new QWidget(tab);
    auto* sexoLayout = new QHBoxLayout(sexo);
    sexoLayout->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(kSexos[i].caption), sexo);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(Option1[i], i);
        sexoLayout->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i, false); });
    }
    sexoLayout->addStretch();

    txtEsMacho = cajaOculta(tab, QStringLiteral("txtEsMacho"));
    txtID = cajaOculta(tab, QStringLiteral("txtID"));
    txtAsMacho = cajaOculta(tab, QStringLiteral("txtAsMacho"));
    txtAsHembra = cajaOculta(tab, QStringLiteral("txtAsHembra"));

    navPajaros = new RecordNavigator(tab);
    navPajaros->setObjectName(QStringLiteral("navPajaros"));
    dbfPajaros->setNavigator(navPajaros);

    Command1 = new QPushButton(QStringLiteral("Aplicar filtro de &selección"), tab);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    auto* grid = new QGridLayout;
    grid->addWidget(lblCriador, 0, 0);
    grid->addWidget(txtCriador, 0, 1);
    grid->addWidget(lblAnilla, 0, 2);
    grid->addWidget(txtAnilla, 0, 3);
    grid->addWidget(lblAnyo, 0, 4);
    grid->addWidget(txtAnyo, 0, 5);
    grid->addWidget(lblVariedadDatos, 1, 0);
    grid->addWidget(DBCombo1, 1, 1, 1, 5);
    grid->addWidget(lblSexo, 2, 0);
    grid->addWidget(sexo, 2, 1, 1, 5);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(navPajaros, 1);
    abajo->addWidget(Command1);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addWidget(lblObservaciones);
    layout->addWidget(Text1, 1);
    layout->addLayout(abajo);

    dbfPajaros->bind(txtCriador, QStringLiteral("Criador"));
    dbfPajaros->bind(txtAnilla, QStringLiteral("Anilla"));
    dbfPajaros->bind(txtAnyo, QStringLiteral("Anyo"));
    dbfPajaros->bind(DBCombo1, QStringLiteral("Variedad"));
    dbfPajaros->bind(Text1, QStringLiteral("Observaciones"));
    dbfPajaros->bind(txtEsMacho, QStringLiteral("EsMacho"));
    dbfPajaros->bind(txtID, QStringLiteral("Id_pajaro"));
    dbfPajaros->bind(txtAsMacho, QStringLiteral("As_macho"));
    dbfPajaros->bind(txtAsHembra, QStringLiteral("As_hembra"));
    DBCombo1->setListSource(dbfVariedad, QStringLiteral("Variedad"));

    // Enter moves along the tab indexes, in the order of the controls.
    General::setTabIndexes({txtCriador, txtAnilla, txtAnyo, DBCombo1, Text1, Option1[0], Option1[1], Option1[2],
                            navPajaros, Command1});

    editores_ = {txtCriador, txtAnilla, txtAnyo, DBCombo1, Text1};
    for (QLineEdit* box : {txtCriador, txtAnilla, txtAnyo})
        General::selectAllOnFocus(box);
    if (DBCombo1->lineEdit())
        editores_.append(DBCombo1->lineEdit());
}

void frmPajaros::crearGenealogia(QWidget* tab)
{
    TreeView1 = new QTreeWidget(tab);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setIconSize(QSize(16, 16));
    ImageList3 = Dibujos::sexos();
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1_NodeClick(item); });

    QFont negrita = font();
    negrita.setBold(true);
    Label6 = new QLabel(QStringLiteral("Variedad:"), tab);
    lblVariedad = new QLabel(tab);
    lblVariedad->setObjectName(QStringLiteral("lblVariedad"));
    lblVariedad->setFont(negrita);
    lblObserv = new QLabel(QStringLiteral("Observaciones:"), tab);

    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    const QString captions[] = {QStringLiteral("&Ascendencia"), QStringLiteral("D&escendencia")};
    for (int i = 0; i < 2; ++i) {
        optGenealogia[i] = new QPushButton(captions[i], tab);
        optGenealogia[i]->setObjectName(QStringLiteral("optGenealogia_%1").arg(i));
        optGenealogia[i]->setCheckable(true);
        optGenealogia[i]->setAutoDefault(false);
        grupo->addButton(optGenealogia[i], i);
        connect(optGenealogia[i], &QPushButton::clicked, this, [this, i] { optGenealogia_Click(i); });
    }

    const char* campos[9] = {"Id_pajaro", "Criador", "Anilla", "Anyo", "Variedad", "EsMacho", "Observaciones",
                             "As_macho", "As_hembra"};
    txtSearchObservaciones = new QPlainTextEdit(tab);
    txtSearchObservaciones->setObjectName(QStringLiteral("txtSearch_6"));
    txtSearchObservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSearchObservaciones->setReadOnly(true);
    for (int i = 0; i < 9; ++i) {
        if (i == 6) {
            dbfSearchPajaro->bind(txtSearchObservaciones, QString::fromLatin1(campos[i]));
            continue;
        }
        txtSearch[i] = cajaOculta(tab, QStringLiteral("txtSearch_%1").arg(i));
        dbfSearchPajaro->bind(txtSearch[i], QString::fromLatin1(campos[i]));
    }

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(optGenealogia[0]);
    opciones->addWidget(optGenealogia[1]);
    opciones->addStretch();

    auto* variedad = new QHBoxLayout;
    variedad->addWidget(Label6);
    variedad->addWidget(lblVariedad, 1);

    auto* detalle = new QVBoxLayout;
    detalle->addLayout(opciones);
    detalle->addLayout(variedad);
    detalle->addWidget(lblObserv);
    detalle->addWidget(txtSearchObservaciones, 1);

    auto* layout = new QHBoxLayout(tab);
    layout->addWidget(TreeView1, 3);
    layout->addLayout(detalle, 2);
}

void frmPajaros::crearToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    struct Boton {
        QString key;
        QIcon picture;
        QString tooltip;
    };
    const QList<Boton> botones = {
        {QStringLiteral("Nuevo"), Dibujos::nuevo(), QStringLiteral("Añade un pájaro nuevo")},
        {QStringLiteral("Eliminar"), Dibujos::eliminar(), QStringLiteral("Elimina el pájaro actual")},
        {QStringLiteral("Actualizar"), Dibujos::actualizar(), QStringLiteral("Actualiza los datos de la base")},
        {QStringLiteral("Search"), Dibujos::buscar(), QStringLiteral("Buscar datos segun criterio")},
        {QString(), QIcon(), QString()},
        {QStringLiteral("Ayuda"), Dibujos::ayuda(), QStringLiteral("Ayuda")},
    };
    for (const Boton& b : botones) {
        if (b.key.isEmpty()) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* action = Toolbar1->addAction(b.picture, b.key);
        action->setObjectName(QStringLiteral("Toolbar1_") + b.key);
        action->setData(b.key);
        action->setToolTip(b.tooltip);
        const QString key = b.key;
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        toolbarButtons_.append(action);
    }
}

void frmPajaros::crearMenus()
{
    auto accion = [this](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& keys,
                         std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (run)
            connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    auto mover = [this](void (*command)(RecordSource&)) {
        return [this, command] { BaseDatos::runCommand(this, [this, command] { command(*dbfPajaros); }); };
    };

    mnuArchivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    mnuClose = accion(mnuArchivo, QStringLiteral("mnuClose"), QStringLiteral("&Cerrar sesión"),
                      QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { close(); });

    mnuPajaros = menuBar()->addMenu(QStringLiteral("&Pájaros"));
    mnuPajaros->setObjectName(QStringLiteral("mnuPajaros"));
    mnuActions = mnuPajaros->addMenu(QStringLiteral("&Acciones"));
    mnuActions->setObjectName(QStringLiteral("mnuActions"));
    mnuAddData = accion(mnuActions, QStringLiteral("mnuAddData"), QStringLiteral("&Añadir registro"),
                        QKeySequence(Qt::CTRL | Qt::Key_K), [this] { nuevo(); });
    mnuDeleteRegister = accion(mnuActions, QStringLiteral("mnuDeleteRegister"), QStringLiteral("&Borrar registro"),
                               QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] { eliminar(); });
    mnuRefresh = accion(mnuActions, QStringLiteral("mnuRefresh"), QStringLiteral("&Refrescar datos"),
                        QKeySequence(Qt::CTRL | Qt::Key_N), [this] { actualizar(); });
    mnuSearch = accion(mnuActions, QStringLiteral("mnuSearch"), QStringLiteral("B&uscar datos"),
                       QKeySequence(Qt::CTRL | Qt::Key_B), [this] { buscar(); });
    mnuGo = mnuPajaros->addMenu(QStringLiteral("&Ir al"));
    mnuGo->setObjectName(QStringLiteral("mnuGo"));
    mnuFirst = accion(mnuGo, QStringLiteral("mnuFirst"), QStringLiteral("&Primer registro"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), mover(&BaseDatos::PrimerRegistro));
    mnuLast = accion(mnuGo, QStringLiteral("mnuLast"), QStringLiteral("U&ltimo registro"),
                     QKeySequence(Qt::CTRL | Qt::Key_Z), mover(&BaseDatos::UltimoRegistro));
    mnuNext = accion(mnuGo, QStringLiteral("mnuNext"), QStringLiteral("Registro&siguiente"),
                     QKeySequence(Qt::CTRL | Qt::Key_D), mover(&BaseDatos::RegistroSiguiente));
    mnuAfter = accion(mnuGo, QStringLiteral("mnuAfter"), QStringLiteral("Registro a&nterior"),
                      QKeySequence(Qt::CTRL | Qt::Key_S), mover(&BaseDatos::RegistroAnterior));

    mnuGestion = menuBar()->addMenu(QStringLiteral("&Gestión"));
    mnuGestion->setObjectName(QStringLiteral("mnuGestion"));
    mnuAviarios = accion(mnuGestion, QStringLiteral("mnuAviarios"), QStringLiteral("&Aviarios"), {},
                         [] { Llamadas::LanzarAviarios(); });
    mnuCriadores = accion(mnuGestion, QStringLiteral("mnuCriadores"), QStringLiteral("&Criadores"), {},
                          [] { Llamadas::LanzarCriadores(); });
    mnuParejas = accion(mnuGestion, QStringLiteral("mnuParejas"), QStringLiteral("P&arejas, nueva sesión"), {},
                        [] { Llamadas::LanzarParejas(); });

    mnuhelp = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    mnuAboutit = accion(mnuhelp, QStringLiteral("mnuAboutit"), QStringLiteral("Acerca de ..."), {},
                        [this] { frmAbout::mostrar(this, kTitulo, kVersion); });
    mnuhelpgen = accion(mnuhelp, QStringLiteral("mnuhelpgen"), QStringLiteral("general"), {}, nullptr);
}

// ---------------------------------------------------------------- load

bool frmPajaros::cargar()
{
    General::CentrarFormulario(this);
    isNewRecord = false;
    filtro = QStringLiteral("Filtro: Ninguno");

    FormBinding binding(this, FormBinding::MessageStyle::NumberDescription, true);
    binding.step(dbfPajaros, QStringLiteral("parejas.mdb"), QStringLiteral("pajaros"));
    binding.before([this] { saltarReposition = true; });
    binding.then([this] { dbfPajaros->moveLast(); });
    binding.step(dbfSearchPajaro, QStringLiteral("parejas.mdb"), QStringLiteral("pajaros"));
    binding.step(dbfVariedad, QStringLiteral("variedad.mdb"), QStringLiteral("variedades"));
    binding.finally([this] {
        ponerCaption();
        BusyPointer::normal();
        dbfPajaros->updateControls();
    });
    const FormBinding::Outcome outcome = binding.run();
    BusyPointer::normal();
    if (outcome != FormBinding::Outcome::Bound) {
        // The program ends: the window goes without saving anything more.
        saltarReposition = false;
        hide();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- record source events

void frmPajaros::dbfPajaros_Validate(int action, int*)
{
    // A new bird is stored with the sex it shows: "Hembra" until the user
    // picks another option. Written only when the record is being stored,
    // so a new record left untouched is still dropped.
    runIgnoringErrors({[this, action] {
        const bool nuevo = dbfPajaros->recordset().editMode() == RecordSet::EditMode::AddNew;
        if (isNewRecord && nuevo && txtEsMacho->text().isEmpty()
            && (action == RecordSource::Update || dbfPajaros->isDirty()))
            txtEsMacho->setText(QString::fromLatin1(kSexos[1].valor));
    }});
    runIgnoringErrors({
        [this] { ponerCaptionNavegador(); },
        [] { BusyPointer::wait(); },
        [this] { StatusBar1Text->setText(filtro); },
    });
}

void frmPajaros::dbfPajaros_Reposition()
{
    if (saltarReposition) {
        saltarReposition = false;
        return;
    }
    runIgnoringErrors({
        [] { BusyPointer::normal(); },
        [this] { ponerCaptionNavegador(); },
        [this] { seleccionarSexo(); },
        [this] { StatusBar1Text->setText(filtro); },
        [this] { ponerCaption(); },
    });
}

void frmPajaros::ponerCaptionNavegador()
{
    const RecordSet& rs = dbfPajaros->recordset();
    dbfPajaros->setCaption(QStringLiteral("Registro: ") + QString::number(rs.absolutePosition() + 1)
                           + QStringLiteral(" de ") + QString::number(rs.recordCount()));
}

void frmPajaros::ponerCaption()
{
    setWindowTitle(QStringLiteral("Pájaros: ") + txtCriador->text() + QLatin1Char(':') + txtAnilla->text()
                   + QLatin1Char(':') + txtAnyo->text());
}

int frmPajaros::SetImage(const QString& esmacho)
{
    return Genealogia::imagen(esmacho);
}

// ---------------------------------------------------------------- sex

// Selects the option of the sex value shown; any other value leaves the
// options as they were.
void frmPajaros::seleccionarSexo()
{
    const qint64 valor = Genealogia::numeroInicial(txtEsMacho->text());
    for (int i = 0; i < 3; ++i) {
        if (valor == QByteArray(kSexos[i].valor).toLongLong()) {
            Option1[i]->setChecked(true);
            Option1_Click(i, true);
            return;
        }
    }
}

// Writes the option's value into the record and colours the identifying
// boxes. A selection made while a record is shown only colours: showing a
// bird never changes it (an empty value reads as 0, "Hembra").
void frmPajaros::Option1_Click(int index, bool alMostrar)
{
    const QString valor = QString::fromLatin1(kSexos[index].valor);
    if (!alMostrar && txtEsMacho->text() != valor)
        txtEsMacho->setText(valor);
    for (QLineEdit* box : {txtCriador, txtAnilla, txtAnyo}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, kSexos[index].color);
        box->setPalette(palette);
    }
}

// ---------------------------------------------------------------- commands

void frmPajaros::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Nuevo"))
        nuevo();
    else if (key == QLatin1String("Eliminar"))
        eliminar();
    else if (key == QLatin1String("Actualizar"))
        actualizar();
    else if (key == QLatin1String("Search"))
        buscar();
    else if (key == QLatin1String("Ayuda"))
        Prompts::message(this, QStringLiteral("La ayuda no está disponible"), QStringLiteral("Torvel. info"),
                         Prompts::Icon::Information);
}

QAction* frmPajaros::boton(const QString& key) const
{
    for (QAction* action : toolbarButtons_)
        if (action->data().toString() == key)
            return action;
    return nullptr;
}

void frmPajaros::nuevo()
{
    BaseDatos::runCommand(this, [this] {
        BaseDatos::NuevoRegistro(*dbfPajaros);
        isNewRecord = true;
        DesactivaComandos();
    });
}

void frmPajaros::actualizar()
{
    BaseDatos::runCommand(this, [this] {
        if (isNewRecord) {
            try {
                BaseDatos::GuardarNuevo(*dbfPajaros);
            } catch (const DataError& e) {
                // A bird saved outside the filter may leave the filtered list
                // empty: there is no last record to show, and nothing failed.
                const bool vacia = dbfPajaros->isOpen() && dbfPajaros->recordset().recordCount() == 0;
                if (!e.isNoCurrentRecord() || !vacia)
                    throw;
            }
            ActivaComandos();
            isNewRecord = false;
        } else {
            dbfPajaros->refresh();
        }
    });
}

void frmPajaros::eliminar()
{
    BaseDatos::runCommand(this, [this] { BaseDatos::EliminarRegistro(this, *dbfPajaros); });
}

void frmPajaros::DesactivaComandos()
{
    for (QAction* action : {boton(QStringLiteral("Nuevo")), boton(QStringLiteral("Eliminar")),
                            boton(QStringLiteral("Search")), mnuAddData, mnuDeleteRegister, mnuSearch})
        action->setEnabled(false);
    dbfPajaros->setEnabled(false);
}

void frmPajaros::ActivaComandos()
{
    for (QAction* action : {boton(QStringLiteral("Nuevo")), boton(QStringLiteral("Eliminar")),
                            boton(QStringLiteral("Search")), mnuAddData, mnuDeleteRegister, mnuSearch})
        action->setEnabled(true);
    dbfPajaros->setEnabled(true);
}

void frmPajaros::Command1_Click()
{
    frmPajarosFiltro dialogo(*this, this);
    dialogo.exec();
    BusyPointer::normal();
}

// The search loop: finds the birds that meet the dialog's criteria within
// the current record source, one after another while the user says Yes.
void frmPajaros::buscar()
{
    search_->mostrar();
    const QString criterio = search_->searchString;
    if (criterio.isEmpty())
        return;

    auto buscarSiguiente = [this, &criterio](bool primero) -> std::optional<bool> {
        try {
            return primero ? dbfPajaros->findFirst(criterio) : dbfPajaros->findNext(criterio);
        } catch (const DataError& e) {
            BusyPointer::normal();
            Prompts::message(this, QStringLiteral("No se puede buscar con esos datos: ") + e.description(), kTitulo,
                             Prompts::Icon::Warning);
            return std::nullopt;
        }
    };

    std::optional<bool> encontrado = buscarSiguiente(true);
    while (encontrado.value_or(false)) {
        SSTab1_Click();
        if (Prompts::message(this, QStringLiteral("Se ha encontrado el pájaro. ¿Desea seguir buscando más?"),
                             kTitulo, Prompts::Icon::Question, Prompts::Buttons::YesNo)
            != Prompts::Answer::Yes)
            break;
        encontrado = buscarSiguiente(false);
    }
    BusyPointer::normal();
    if (encontrado.has_value())
        Prompts::message(this, QStringLiteral("No se encontraron mas datos. Fin de la busqueda"), kTitulo);
    search_->descargar();
}

// ---------------------------------------------------------------- tabs and genealogy

void frmPajaros::SSTab1_Click()
{
    if (SSTab1->currentIndex() == 0) {
        runIgnoringErrors({[this] { seleccionarSexo(); }});
    } else {
        optGenealogia[0]->setChecked(true);
        optGenealogia_Click(0);
    }
}

void frmPajaros::optGenealogia_Click(int index)
{
    BaseDatos::runCommand(this, [this, index] {
        if (index == 0)
            dibujarAscendencia();
        else
            dibujarDescendencia();
    });
}

void frmPajaros::limpiarArbol()
{
    if (TreeView1->topLevelItemCount() > 0)
        delete TreeView1->takeTopLevelItem(0);
    TreeView1->clear();
}

QTreeWidgetItem* frmPajaros::nodo(const QString& key) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (claveNodo(*it) == key)
            return *it;
    return nullptr;
}

QString frmPajaros::claveNodo(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kRolClave).toString() : QString();
}

QTreeWidgetItem* frmPajaros::agregarNodo(const NodoGenealogia& n)
{
    QTreeWidgetItem* padre = n.parentKey.isEmpty() ? nullptr : nodo(n.parentKey);
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    item->setText(0, n.text);
    item->setData(0, kRolClave, n.key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (n.image >= 1 && n.image <= ImageList3.size())
        item->setIcon(0, ImageList3.at(n.image - 1));
    item->setExpanded(false);
    return item;
}

AveGenealogia frmPajaros::aveDelRegistro() const
{
    return {txtCriador->text(), txtAnilla->text(), txtAnyo->text(), txtEsMacho->text(),
            Genealogia::numeroInicial(txtAsMacho->text()), Genealogia::numeroInicial(txtAsHembra->text())};
}

// The observations box of the genealogy tab may hold a copy of the notes of
// tab 0 (a click on the root of the descendants); the search source is
// read-only, so that copy is dropped before the source moves.
void frmPajaros::descartarCopia()
{
    if (dbfSearchPajaro->isDirty())
        dbfSearchPajaro->updateControls();
}

void frmPajaros::dibujarAscendencia()
{
    descartarCopia();
    // Ancestors are looked up in the whole table, whatever the filter.
    dbfSearchPajaro->setRecordSource(QStringLiteral("pajaros"));
    dbfSearchPajaro->refresh();
    limpiarArbol();
    lblVariedad->setText(DBCombo1->currentText());

    const Genealogia::Buscar buscar = [this](qint64 id) -> std::optional<AveGenealogia> {
        if (!dbfSearchPajaro->findFirst(QStringLiteral("Id_Pajaro=") + QString::number(id)))
            return std::nullopt;
        return AveGenealogia{txtSearch[1]->text(), txtSearch[2]->text(), txtSearch[3]->text(),
                             txtSearch[5]->text(), Genealogia::numeroInicial(txtSearch[7]->text()),
                             Genealogia::numeroInicial(txtSearch[8]->text())};
    };
    const QList<NodoGenealogia> nodos =
        Genealogia::ascendencia(aveDelRegistro(), Genealogia::numeroInicial(txtID->text()), idsGenealogia, buscar);
    for (const NodoGenealogia& n : nodos)
        agregarNodo(n);
}

void frmPajaros::dibujarDescendencia()
{
    limpiarArbol();
    lblVariedad->setText(DBCombo1->currentText());
    const AveGenealogia ave = aveDelRegistro();
    agregarNodo({QStringLiteral("N-1"), QString(), Genealogia::texto(ave), SetImage(ave.esMacho)});

    const QString consulta = Genealogia::consultaDescendencia(txtEsMacho->text(), txtID->text());
    if (consulta.isEmpty())
        return;
    descartarCopia();
    dbfSearchPajaro->setRecordSource(consulta);
    // From here on a failing step is passed over and the tree keeps what it has.
    runIgnoringErrors({[this] { dbfSearchPajaro->refresh(); }, [this] { dbfSearchPajaro->moveLast(); },
                       [this] { dbfSearchPajaro->moveFirst(); }});
    int cuenta = 0;
    runIgnoringErrors({[this, &cuenta] { cuenta = dbfSearchPajaro->recordset().recordCount(); }});
    for (int i = 0; i < cuenta; ++i) {
        const AveGenealogia joven{txtSearch[1]->text(), txtSearch[2]->text(), txtSearch[3]->text(),
                                  txtSearch[5]->text()};
        agregarNodo({QStringLiteral("N") + QString::number(i), QStringLiteral("N-1"), Genealogia::texto(joven),
                     SetImage(joven.esMacho)});
        runIgnoringErrors({[this] { dbfSearchPajaro->moveNext(); }});
    }
}

void frmPajaros::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const QString key = claveNodo(node);
    if (key.isEmpty())
        return;
    const int n = key.mid(1).toInt();
    descartarCopia();
    if (optGenealogia[0]->isChecked()) {
        if (n < 0 || n >= Genealogia::Posiciones)
            return;
        runIgnoringErrors({[this, n] {
            if (dbfSearchPajaro->findFirst(QStringLiteral("Id_pajaro=") + QString::number(idsGenealogia[n])))
                lblVariedad->setText(txtSearch[4]->text());
        }});
    } else if (n == -1) {
        lblVariedad->setText(DBCombo1->currentText());
        txtSearchObservaciones->setPlainText(Text1->toPlainText());
    } else {
        runIgnoringErrors({[this] { dbfSearchPajaro->moveFirst(); }, [this, n] { dbfSearchPajaro->move(n); },
                           [this] { lblVariedad->setText(txtSearch[4]->text()); }});
    }
}

// ---------------------------------------------------------------- keyboard and boxes

void frmPajaros::Text1_Change()
{
    // The notes field holds at most 255 characters.
    const QString texto = Text1->toPlainText();
    if (texto.size() <= kMaxObservaciones)
        return;
    QTextCursor cursor = Text1->textCursor();
    const int posicion = qMin(cursor.position(), kMaxObservaciones);
    Text1->setPlainText(texto.left(kMaxObservaciones));
    cursor = Text1->textCursor();
    cursor.setPosition(posicion);
    Text1->setTextCursor(cursor);
}

bool frmPajaros::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's menu shortcuts win over a box's own editing keys.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pulsada(key->keyCombination());
        for (QAction* action : findChildren<QAction*>()) {
            if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pulsada) {
                event->ignore();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool conEnter = watched == txtCriador || watched == txtAnilla || watched == txtAnyo
                           || watched == DBCombo1 || (DBCombo1->lineEdit() && watched == DBCombo1->lineEdit());
        // The keypad's Enter counts as well.
        if (enter && conEnter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QWidget* siguiente = General::SiguienteControl(this);
            if (siguiente && siguiente->isVisible())
                siguiente->setFocus(Qt::TabFocusReason);
            return true; // the key itself is discarded
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmPajaros::closeEvent(QCloseEvent* event)
{
    BusyPointer::normal();
    // Closing the sources saves a pending edit.
    descartarCopia();
    for (RecordSource* source : {dbfPajaros, dbfVariedad, dbfSearchPajaro})
        if (source->isOpen())
            BaseDatos::runCommand(this, [source] { source->close(); });
    BusyPointer::normal();
    search_->descargar();
    QMainWindow::closeEvent(event);
}

} // namespace torvel
