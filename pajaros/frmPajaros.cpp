/*
 * Runs the birds register window: a data tab whose boxes are bound to the dbfPajaros record
 * source, and a genealogy tab that draws a bird's ancestors or young in a tree from a second,
 * read-only source, dbfSearchPajaro. Moving to a record calls dbfPajaros_Reposition, which
 * refreshes the caption, the sex option and the status text; the tree is redrawn when its tab or
 * one of its two buttons is chosen. The methods share state: filtro, the status text of the
 * current filter; idsGenealogia, filled by the ancestry drawing and read by node clicks; and
 * saltarReposition, which skips one reposition after loading.
 */
#include "frmPajaros.h"

#include "Dibujos.h"
#include "frmPajarosFiltro.h"
#include "frmSearch.h"
#include "domain/FichaPajaro.h"
#include "print/CertificadoPedigri.h"
#include "store/DataError.h"
#include "store/Schema.h"
#include "store/StoreBirds.h"
#include "store/StoreRecords.h"
#include "ui/BaseDatos.h"
#include "ui/BoundCombo.h"
#include "ui/DocumentCommands.h"
#include "ui/FormBinding.h"
#include "ui/General.h"
#include "ui/Icons.h"
#include "ui/InbreedingBand.h"
#include "ui/KeyRules.h"
#include "ui/OptionGroup.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"
#include "ui/StatusText.h"
#include "ui/Steps.h"
#include "ui/frmComprobar.h"
#include "Settings.h"

#include <QAction>
#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace torvel {

namespace {

const QString kTitulo = QStringLiteral("Pájaros");
// Role under which each tree item keeps its node key ("N0".."N14" or "N-1"); nodo and claveNodo
// read it back.
constexpr int kRolClave = Qt::UserRole;

// The sex options: caption, value written, colour of the identifying boxes.
struct Sexo {
    const char* caption;
    const char* valor;
    QColor color;
};
// Indexed by option number: option i of Option1 writes kSexos[i].valor, and Option1_Click colours
// the boxes with kSexos[i].color. The values -1, 0 and 10 are the ones Genealogia::imagen maps to
// the tree's icons.
const Sexo kSexos[3] = {
    {"Macho", "-1", QColor(255, 0, 0)},
    {"Hembra", "0", QColor(0, 0, 255)},
    {"Indeter.", "10", QColor(0, 0, 0)},
};

} // namespace

frmPajaros::frmPajaros(QWidget* parent)
    : RecordRegister(QStringLiteral("frmPajaros"), QStringLiteral("dbfPajaros"), Empty::Browsing, parent),
      dbfPajaros(registro())
{
    setWindowTitle(kTitulo);
    setWindowIcon(Icons::program(Sibling::Pajaros));
    dbfSearchPajaro = addSource(QStringLiteral("dbfSearchPajaro"), true);
    dbfVariedad = addSource(QStringLiteral("dbfVariedad"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* datos = new QWidget;
    auto* genealogia = new QWidget;
    SSTab1->addTab(datos, QStringLiteral("&Datos"));
    SSTab1->addTab(genealogia, QStringLiteral("Genealo&gía"));
    setCentralWidget(SSTab1);
    // crearGenealogia must run before the connect below that enables cmdPedigri, and setCommands
    // before command() can find the print action.
    crearDatos(datos);
    crearGenealogia(genealogia);

    // The data check dialog hands its findings to irAHallazgo.
    comprobar_ = new frmComprobar(this, [this](const Hallazgo& h) { irAHallazgo(h); });
    setCommands(comandos());
    // The genealogy tab's button is on when the menu's command is.
    QAction* imprimir = command(QStringLiteral("mnuImprimirPedigri"));
    connect(imprimir, &QAction::changed, cmdPedigri, [this, imprimir] { cmdPedigri->setEnabled(imprimir->isEnabled()); });

    auto* barra = new QStatusBar(this);
    barra->setSizeGripEnabled(false);
    StatusBar1 = new StatusText(barra);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    barra->addWidget(StatusBar1, 1);
    setStatusBar(barra);

    search_ = new frmSearch(this);

    // Validate refreshes only the navigator caption and the status text; reposition does the full
    // refresh unless saltarReposition is set.
    connect(dbfPajaros, &RecordSource::validate, this, &frmPajaros::dbfPajaros_Validate);
    connect(dbfPajaros, &RecordSource::reposition, this, &frmPajaros::dbfPajaros_Reposition);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    setSizeTwips(9000, 6900);
}

frmPajaros::~frmPajaros() = default;

QList<Command> frmPajaros::comandos()
{
    // The pedigree of the bird shown; not while a new one waits to be
    // stored, nor when there is none.
    QList<Command> pedigri = DocumentCommands::items(
        this, QStringLiteral("mnuArchivo"),
        {QStringLiteral("Pedigri"), QString(), Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::SHIFT | Qt::Key_P,
         [this] { return certificado(); }});
    for (Command& c : pedigri)
        c.on({Browsing}).off({Pending, NoRecord});

    QList<Command> tabla = archivoMenu(this, pedigri);
    tabla << Command::menu(QStringLiteral("mnuPajaros"), QStringLiteral("&Pájaros"));
    tabla += accionesMenu(QStringLiteral("mnuPajaros"), QStringLiteral("&Añadir registro"));
    // Checking data is not offered while a new bird waits to be stored.
    tabla << comprobarDatos(QStringLiteral("mnuActions"), [this] { comprobar(); }).offWhilePending();
    tabla += irAlMenu(dbfPajaros, QStringLiteral("mnuPajaros"),
                      {QStringLiteral("&Ir al"), QStringLiteral("&Primer registro"), QStringLiteral("U&ltimo registro"),
                       QStringLiteral("Registro&siguiente"), QStringLiteral("Registro a&nterior")});
    tabla += gestionMenu({
        {Sibling::Aviarios, QStringLiteral("mnuAviarios"), QStringLiteral("&Aviarios")},
        {Sibling::Criadores, QStringLiteral("mnuCriadores"), QStringLiteral("&Criadores")},
        {Sibling::Parejas, QStringLiteral("mnuParejas"), QStringLiteral("P&arejas, nueva sesión")},
    });
    tabla += ayudaMenu(this, {
                                 {HelpEntry::About, QStringLiteral("mnuAboutit"), QStringLiteral("Acerca de ...")},
                                 {HelpEntry::General, QStringLiteral("mnuhelpgen"), QStringLiteral("general")},
                             });
    tabla += botonesRegistro(QStringLiteral("Añade un pájaro nuevo"), QStringLiteral("Elimina el pájaro actual"),
                             QStringLiteral("Buscar datos segun criterio"));
    tabla += {Command::buttonSeparator(), ayudaButton(this, QStringLiteral("Torvel. info")), navegador()};
    return tabla;
}

void frmPajaros::crearDatos(QWidget* tab)
{
    QFont negrita = font();
    negrita.setBold(true);

    txtCriador = new QLineEdit(tab);
    txtCriador->setObjectName(QStringLiteral("txtCriador"));
    txtAnilla = new QLineEdit(tab);
    txtAnilla->setObjectName(QStringLiteral("txtAnilla"));
    txtAnyo = new QLineEdit(tab);
    txtAnyo->setObjectName(QStringLiteral("txtAnyo"));
    // The identifying boxes are bold; Option1_Click later sets their text colour from the sex.
    for (QLineEdit* box : {txtCriador, txtAnilla, txtAnyo}) {
        box->setFont(negrita);
        General::selectAllOnFocus(box);
    }

    DBCombo1 = new BoundCombo(tab);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));

    Text1 = new QPlainTextEdit(tab);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);

    Option1 = new OptionGroup(tab);
    Option1->setObjectName(QStringLiteral("Option1"));
    // The options are added in kSexos order, so an option index is also a kSexos index.
    for (int i = 0; i < 3; ++i)
        Option1->addOption(QStringLiteral("Option1_%1").arg(i), QString::fromUtf8(kSexos[i].caption),
                           QString::fromLatin1(kSexos[i].valor));
    connect(Option1, &OptionGroup::optionChosen, this, &frmPajaros::Option1_Click);

    // The hidden boxes hold the id and parent ids of the bird shown; aveDelRegistro and
    // certificado read them as numbers.
    txtID = General::hiddenBox(tab, QStringLiteral("txtID"));
    txtAsMacho = General::hiddenBox(tab, QStringLiteral("txtAsMacho"));
    txtAsHembra = General::hiddenBox(tab, QStringLiteral("txtAsHembra"));

    navPajaros = new RecordNavigator(tab);
    navPajaros->setObjectName(QStringLiteral("navPajaros"));
    dbfPajaros->setNavigator(navPajaros);

    Command1 = new QPushButton(QStringLiteral("Aplicar filtro de &selección"), tab);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { run([this] { Command1_Click(); }); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Criador:"), tab), 0, 0);
    grid->addWidget(txtCriador, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anilla:"), tab), 0, 2);
    grid->addWidget(txtAnilla, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Año:"), tab), 0, 4);
    grid->addWidget(txtAnyo, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Variedad:"), tab), 1, 0);
    grid->addWidget(DBCombo1, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Sexo:"), tab), 2, 0);
    grid->addWidget(Option1, 2, 1, 1, 5);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(navPajaros, 1);
    abajo->addWidget(Command1);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Observaciones:"), tab));
    layout->addWidget(Text1, 1);
    layout->addLayout(abajo);

    // Each box shows and edits its field of the current record; Option1 reads and writes EsMacho
    // as -1, 0 or 10.
    dbfPajaros->bind(txtCriador, QStringLiteral("Criador"));
    dbfPajaros->bind(txtAnilla, QStringLiteral("Anilla"));
    dbfPajaros->bind(txtAnyo, QStringLiteral("Anyo"));
    dbfPajaros->bind(DBCombo1, QStringLiteral("Variedad"));
    dbfPajaros->bind(Text1, QStringLiteral("Observaciones"));
    dbfPajaros->bind(Option1, QStringLiteral("EsMacho"));
    dbfPajaros->bind(txtID, QStringLiteral("Id_pajaro"));
    dbfPajaros->bind(txtAsMacho, QStringLiteral("As_macho"));
    dbfPajaros->bind(txtAsHembra, QStringLiteral("As_hembra"));
    // The variety combo lists the Variedad field of dbfVariedad.
    DBCombo1->setListSource(dbfVariedad, QStringLiteral("Variedad"));

    // Enter moves along the tab indexes and is then discarded.
    General::setTabIndexes({txtCriador, txtAnilla, txtAnyo, DBCombo1, Text1, Option1->option(0), Option1->option(1),
                            Option1->option(2), navPajaros, Command1});
    // Only the three boxes and the combo get this rule; Text1 is left out, so Enter there is not
    // redirected.
    for (QWidget* box : {static_cast<QWidget*>(txtCriador), static_cast<QWidget*>(txtAnilla),
                         static_cast<QWidget*>(txtAnyo), static_cast<QWidget*>(DBCombo1)})
        keys().enterFollowsTabIndex(box, KeyRules::EnterKey::Discard);
}

void frmPajaros::crearGenealogia(QWidget* tab)
{
    TreeView1 = new QTreeWidget(tab);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // The bird of each node; beside it, how many times it appears when more than once.
    TreeView1->setColumnCount(2);
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeView1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setIconSize(QSize(16, 16));
    // ImageList3 holds the male, female and half signs in that order; agregarNodo uses icon n-1
    // for image n, matching Genealogia::imagen.
    ImageList3 = Dibujos::sexos();
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1_NodeClick(item); });

    QFont negrita = font();
    negrita.setBold(true);
    lblVariedad = new QLabel(tab);
    lblVariedad->setObjectName(QStringLiteral("lblVariedad"));
    lblVariedad->setFont(negrita);
    lblConsanguinidad = new InbreedingBand(QStringLiteral("Consanguinidad: "), tab);
    lblConsanguinidad->setObjectName(QStringLiteral("lblConsanguinidad"));

    // Exclusive checkable buttons with ids 0 (ancestry) and 1 (descendants); TreeView1_NodeClick
    // checks which one is on to know how a node key maps to a record.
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

    // The field order gives the txtSearch index: 1 breeder, 2 ring, 3 year, 4 variety and 5 sex
    // are read by the genealogy. Field 6, the notes, is bound to the visible read-only box instead
    // of a hidden one, so txtSearch[6] is not set here.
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
        txtSearch[i] = General::hiddenBox(tab, QStringLiteral("txtSearch_%1").arg(i));
        dbfSearchPajaro->bind(txtSearch[i], QString::fromLatin1(campos[i]));
    }

    // The pedigree on paper, as the menu's "&Imprimir…" gives it.
    cmdPedigri = new QPushButton(QStringLiteral("&Imprimir pedigrí…"), tab);
    cmdPedigri->setObjectName(QStringLiteral("cmdPedigri"));
    cmdPedigri->setAutoDefault(false);
    // The button triggers the menu action, so it runs the same certificate code and follows that
    // action's enabled state through the connection in the constructor.
    connect(cmdPedigri, &QPushButton::clicked, this, [this] { command(QStringLiteral("mnuImprimirPedigri"))->trigger(); });

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(optGenealogia[0]);
    opciones->addWidget(optGenealogia[1]);
    opciones->addStretch();
    opciones->addWidget(cmdPedigri);

    auto* variedad = new QHBoxLayout;
    variedad->addWidget(new QLabel(QStringLiteral("Variedad:"), tab));
    variedad->addWidget(lblVariedad, 1);

    auto* detalle = new QVBoxLayout;
    detalle->addLayout(opciones);
    detalle->addLayout(variedad);
    detalle->addWidget(lblConsanguinidad);
    detalle->addWidget(new QLabel(QStringLiteral("Observaciones:"), tab));
    detalle->addWidget(txtSearchObservaciones, 1);

    auto* layout = new QHBoxLayout(tab);
    layout->addWidget(TreeView1, 3);
    layout->addLayout(detalle, 2);
}

// ---------------------------------------------------------------- load

bool frmPajaros::cargar()
{
    // Reset before binding: no new record pending and no filter.
    isNewRecord = false;
    filtro = QStringLiteral("Filtro: Ninguno");

    FormBinding binding(this, FormBinding::MessageStyle::NumberDescription, true);
    binding.step(dbfPajaros, QStringLiteral("parejas.mdb"), QStringLiteral("pajaros"));
    // The flag makes the reposition raised by the move to the last bird return at once; the
    // finally step below does that refresh itself once all three sources are bound.
    binding.before([this] { saltarReposition = true; });
    binding.then([this] { dbfPajaros->moveLast(); });
    binding.step(dbfSearchPajaro, QStringLiteral("parejas.mdb"), QStringLiteral("pajaros"));
    binding.step(dbfVariedad, QStringLiteral("variedad.mdb"), QStringLiteral("variedades"));
    binding.finally([this] {
        ponerCaption();
        dbfPajaros->updateControls();
        // As for every bird shown: the first one's empty sex is written as
        // the female it shows, and stored with the next save or at closing.
        seleccionarSexo();
    });
    if (binding.load(FormBinding::Failure::EndsForm) != FormBinding::Outcome::Bound) {
        // The program ends: the window goes without saving anything more.
        saltarReposition = false;
        return false;
    }
    return true;
}

void frmPajaros::unload()
{
    // The notes copy of the genealogy tab is dropped before the search dialog is unloaded.
    descartarCopia();
    search_->descargar();
}

// ---------------------------------------------------------------- record source events

void frmPajaros::dbfPajaros_Validate()
{
    ponerCaptionNavegador();
    StatusBar1->setText(filtro);
}

void frmPajaros::dbfPajaros_Reposition()
{
    // Set by cargar before its first move: that one reposition is skipped and the flag cleared.
    if (saltarReposition) {
        saltarReposition = false;
        return;
    }
    ponerCaptionNavegador();
    seleccionarSexo();
    StatusBar1->setText(filtro);
    ponerCaption();
    ponerEstado();
}

void frmPajaros::ponerCaption()
{
    setWindowTitle(QStringLiteral("Pájaros: ") + txtCriador->text() + QLatin1Char(':') + txtAnilla->text()
                   + QLatin1Char(':') + txtAnyo->text());
}

int frmPajaros::SetImage(const QString& esmacho)
{
    // The same mapping the ancestry uses, so the icons of the young match those of the ancestors.
    return Genealogia::imagen(esmacho);
}

// ---------------------------------------------------------------- sex

// Selects the option of the sex value shown, which writes its value into
// the record (an empty value reads as 0 and is stored as "0"); any other
// value leaves the options as they were.
void frmPajaros::seleccionarSexo()
{
    // With no record shown there is no sex to select.
    if (!dbfPajaros->showsRecord())
        return;
    // optionOf gives -1 for a value that matches no option, e.g. a stored 5, and then nothing is
    // selected.
    const int index = Option1->optionOf(Option1->value());
    if (index >= 0)
        Option1->select(index);
}

// The option chosen colours the identifying boxes.
void frmPajaros::Option1_Click(int index)
{
    for (QLineEdit* box : {txtCriador, txtAnilla, txtAnyo}) {
        QPalette palette = box->palette();
        // index is the chosen option, 0 to 2: Macho gives red, Hembra blue and Indeter. black.
        palette.setColor(QPalette::Text, kSexos[index].color);
        box->setPalette(palette);
    }
}

// ---------------------------------------------------------------- commands

// The pedigree certificate of the bird shown.
std::unique_ptr<Document> frmPajaros::certificado()
{
    // An empty or non-numeric id reads as 0, so both it and a bird not yet saved end in the
    // message.
    const qint64 id = Genealogia::numeroInicial(txtID->text());
    if (isNewRecord || id <= 0) {
        Prompts::message(this, QStringLiteral("No hay ningún pájaro guardado del que imprimir el pedigrí."), kTitulo);
        return nullptr;
    }
    // A change typed into the bird shown is saved first, as a move would
    // save it, so that the paper says what the window shows.
    if (dbfPajaros->isDirty())
        dbfPajaros->updateRecord();
    // The certificate reads the breeders file, the variety file and the birds file from the
    // register's location.
    StoreRecords fuentes(dbfPajaros->location(),
                         {Schema::criadoresFile, dbfVariedad->fileName(), dbfPajaros->fileName()});
    std::optional<FichaPajaro> ficha = FichaPajaro::leer(id, fuentes);
    if (!ficha) {
        Prompts::message(this, QStringLiteral("El pájaro ya no está en el registro: otro programa lo ha borrado."),
                         kTitulo);
        return nullptr;
    }
    // The certificate is dated today.
    return std::make_unique<CertificadoPedigri>(std::move(*ficha), QDate::currentDate());
}

// The filter: the dialog hands back its criteria, and the register makes
// their statement its record source. A statement the store refuses leaves
// the register as it was.
void frmPajaros::Command1_Click()
{
    frmPajarosFiltro dialogo(this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const CriteriosFiltro criterios = dialogo.criterios();
    // The old description is kept so that a refused statement puts the status text back.
    const QString filtroAnterior = filtro;
    filtro = FiltroPajaros::descripcion(criterios);
    try {
        dbfPajaros->setSourceOrRestore(FiltroPajaros::sentencia(criterios));
    } catch (const DataError& e) {
        filtro = filtroAnterior;
        StatusBar1->setText(filtro);
        Prompts::message(this, QStringLiteral("No se ha podido aplicar el filtro: ") + e.description(), kTitulo);
        return;
    }
    // Moving to the last record and then to the first shows the first bird of the new source; a
    // failure in either step is passed over.
    runIgnoringErrors({[this] { dbfPajaros->moveLast(); }, [this] { dbfPajaros->moveFirst(); }});
}

// The search loop: finds the birds that meet the dialog's criteria within
// the current record source, one after another while the user says Yes.
void frmPajaros::buscar()
{
    search_->mostrar();
    const QString criterio = search_->searchString;
    // An empty search string means there is nothing to look for.
    if (criterio.isEmpty())
        return;

    // SSTab1_Click runs for each bird found, redrawing whichever tab is in view.
    BaseDatos::searchLoop(this, *dbfPajaros, criterio,
                          QStringLiteral("Se ha encontrado el pájaro. ¿Desea seguir buscando más?"), kTitulo,
                          [this] { SSTab1_Click(); });
    search_->descargar();
}

void frmPajaros::comprobar()
{
    // Without a register location, the check runs on the configured data location.
    run([this] { comprobar_->comprobar(dbfPajaros->location() ? dbfPajaros->location() : Settings::dataLocation()); });
}

// A bird is looked for among the birds the register shows; a pair is
// PAREJAS' business.
void frmPajaros::irAHallazgo(const Hallazgo& hallazgo)
{
    // Pairs are not shown in this window, so only a message is given.
    if (hallazgo.registro == Hallazgo::Registro::Pareja) {
        Prompts::message(comprobar_,
                         QStringLiteral("%1 está en el registro de parejas: ábrala en Parejas, en una sesión de su "
                                        "temporada.")
                             .arg(hallazgo.nombre),
                         kTitulo);
        return;
    }
    // Moving away would leave the pending new bird, so the user must save it first.
    if (commandState() == Pending) {
        Prompts::message(comprobar_, QStringLiteral("Guarde antes el pájaro nuevo."), kTitulo);
        return;
    }
    run([this, &hallazgo] {
        // findKey looks only within the current source, so a bird the filter leaves out is not
        // found.
        if (!dbfPajaros->findKey(hallazgo.clave)) {
            Prompts::message(comprobar_,
                             filtro.isEmpty()
                                 ? QStringLiteral("El pájaro %1 ya no está en el registro.").arg(hallazgo.clave)
                                 : QStringLiteral("El pájaro %1 no está entre los que muestra el filtro.")
                                       .arg(hallazgo.clave),
                             kTitulo);
            return;
        }
        // Once the bird is found, the data tab is shown and the window brought forward.
        SSTab1->setCurrentIndex(0);
        raise();
        activateWindow();
    });
}

// ---------------------------------------------------------------- tabs and genealogy

void frmPajaros::SSTab1_Click()
{
    // Tab 0 reselects the sex option of the bird shown; the genealogy tab always opens on the
    // ancestry.
    if (SSTab1->currentIndex() == 0) {
        seleccionarSexo();
    } else {
        optGenealogia[0]->setChecked(true);
        optGenealogia_Click(0);
    }
}

void frmPajaros::optGenealogia_Click(int index)
{
    run([this, index] {
        if (index == 0)
            dibujarAscendencia();
        else
            dibujarDescendencia();
    });
}

void frmPajaros::limpiarArbol()
{
    // The first top-level item, the root, is taken out and deleted before clear() drops whatever
    // else is there.
    if (TreeView1->topLevelItemCount() > 0)
        delete TreeView1->takeTopLevelItem(0);
    TreeView1->clear();
}

QTreeWidgetItem* frmPajaros::nodo(const QString& key) const
{
    // Walks every item in the tree in order and returns the first one with the key; null when none
    // has it.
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
    // A parent key not yet in the tree makes the item top level, so parents must be added first;
    // ascendencia returns each node after its child, e.g. N8 after N3.
    QTreeWidgetItem* padre = n.parentKey.isEmpty() ? nullptr : nodo(n.parentKey);
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    item->setText(0, n.text);
    item->setData(0, kRolClave, n.key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Images 1 to 3 pick an icon; 0 or any other value leaves the item without one.
    if (n.image >= 1 && n.image <= ImageList3.size())
        item->setIcon(0, ImageList3.at(n.image - 1));
    item->setExpanded(false);
    return item;
}

AveGenealogia frmPajaros::aveDelRegistro() const
{
    // Empty or non-numeric parent boxes read as 0, an unknown parent.
    return {txtCriador->text(),
            txtAnilla->text(),
            txtAnyo->text(),
            Option1->value(),
            Genealogia::numeroInicial(txtAsMacho->text()),
            Genealogia::numeroInicial(txtAsHembra->text())};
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
    // The notes copy is dropped before the search source changes.
    descartarCopia();
    // Ancestors are looked up in the whole table, whatever the filter.
    dbfSearchPajaro->setRecordSource(QStringLiteral("pajaros"));
    dbfSearchPajaro->refresh();
    limpiarArbol();
    lblVariedad->setText(DBCombo1->currentText());

    // The ancestors are read by id from the search source's file.
    BirdSource& pajaros = consanguinidad_.birds(dbfSearchPajaro->location(), dbfSearchPajaro->fileName());
    const qint64 id = Genealogia::numeroInicial(txtID->text());
    // idsGenealogia keeps the ids by position for marcarRepetidos and for later node clicks.
    const QList<NodoGenealogia> nodos = Genealogia::ascendencia(aveDelRegistro(), id, idsGenealogia, pajaros);
    for (const NodoGenealogia& n : nodos)
        agregarNodo(n);
    marcarRepetidos(nodos);
    mostrarConsanguinidad();
    // The observations shown are those of the bird at the root, not of the
    // last ancestor looked up.
    runIgnoringErrors({[this, id] { dbfSearchPajaro->findFirst(QStringLiteral("Id_pajaro=") + QString::number(id)); }});
}

void frmPajaros::dibujarDescendencia()
{
    limpiarArbol();
    lblVariedad->setText(DBCombo1->currentText());
    const AveGenealogia ave = aveDelRegistro();
    // The root is keyed N-1 so that the young can be N0, N1, ... in record order.
    agregarNodo({QStringLiteral("N-1"), QString(), Genealogia::texto(ave), SetImage(ave.esMacho)});
    mostrarConsanguinidad();

    const std::optional<Descendencia> crias = Genealogia::descendencia(Option1->value(), txtID->text());
    // With no query to make (undetermined sex or an unsaved bird), the tree keeps only its root.
    if (!crias)
        return;
    descartarCopia();
    dbfSearchPajaro->setRecordSource(StoreBirds::sentenciaCrias(crias->progenitor, crias->id));
    // From here on a failing step is passed over and the tree keeps what it has.
    runIgnoringErrors({[this] { dbfSearchPajaro->refresh(); }, [this] { dbfSearchPajaro->moveLast(); },
                       [this] { dbfSearchPajaro->moveFirst(); }});
    // Each pass reads the hidden boxes bound to the current young bird and then steps on, so node
    // Ni is the i-th record from the first.
    const int cuenta = dbfSearchPajaro->recordCount();
    for (int i = 0; i < cuenta; ++i) {
        // Only identity and sex are read; the parent ids stay 0.
        const AveGenealogia joven{txtSearch[1]->text(), txtSearch[2]->text(), txtSearch[3]->text(),
                                  txtSearch[5]->text()};
        agregarNodo({QStringLiteral("N") + QString::number(i), QStringLiteral("N-1"), Genealogia::texto(joven),
                     SetImage(joven.esMacho)});
        runIgnoringErrors({[this] { dbfSearchPajaro->moveNext(); }});
    }
}

// The F of the bird of tab 0: the kinship of its father and mother, over
// every generation recorded, not only the four the tree draws.
void frmPajaros::mostrarConsanguinidad()
{
    const AveGenealogia ave = aveDelRegistro();
    try {
        // The father and mother ids come from the hidden boxes; an unknown parent is 0.
        lblConsanguinidad->showPair(consanguinidad_.pair(dbfPajaros->location(), dbfPajaros->fileName(), ave.asMacho, ave.asHembra));
    } catch (const DataError& e) {
        // A data error is shown in the band as the reason in place of a value.
        lblConsanguinidad->showReason(QStringLiteral("sin calcular, ") + e.description());
    }
}

// A bird that appears more than once in the ancestry is written in bold,
// with the number of its appearances beside it.
void frmPajaros::marcarRepetidos(const QList<NodoGenealogia>& nodos)
{
    // repetidos maps node keys to counts; a key with no item in the tree is skipped below.
    const QHash<QString, int> repetidos = Genealogia::repetidos(nodos, idsGenealogia);
    QFont negrita = TreeView1->font();
    negrita.setBold(true);
    for (auto it = repetidos.cbegin(); it != repetidos.cend(); ++it) {
        QTreeWidgetItem* item = nodo(it.key());
        if (!item)
            continue;
        item->setFont(0, negrita);
        item->setFont(1, negrita);
        // A bird found three times shows ×3 in column 1 of each of its nodes.
        item->setText(1, QStringLiteral("×") + QString::number(it.value()));
        item->setToolTip(0, QStringLiteral("Aparece %1 veces en el árbol").arg(it.value()));
        item->setToolTip(1, item->toolTip(0));
    }
}

void frmPajaros::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    // A click with no item or no key is ignored.
    const QString key = claveNodo(node);
    if (key.isEmpty())
        return;
    // "N5" gives 5 and "N-1" gives -1.
    const int n = key.mid(1).toInt();
    descartarCopia();
    if (optGenealogia[0]->isChecked()) {
        if (n < 0 || n >= Genealogia::Posiciones)
            return;
        // Ancestry: the bird at that position is found by its id; the notes box follows through
        // its binding, and the variety label changes only when the bird is found.
        runIgnoringErrors({[this, n] {
            if (dbfSearchPajaro->findFirst(QStringLiteral("Id_pajaro=") + QString::number(idsGenealogia[n])))
                lblVariedad->setText(txtSearch[4]->text());
        }});
    } else if (n == -1) {
        // Root of the descendants: its variety and notes come from tab 0, and the notes are copied
        // into the search source's box, which descartarCopia later undoes.
        lblVariedad->setText(DBCombo1->currentText());
        txtSearchObservaciones->setPlainText(Text1->toPlainText());
    } else {
        // Young bird Ni is the i-th record from the first, matching the order in which the drawing
        // loop added them.
        runIgnoringErrors({[this] { dbfSearchPajaro->moveFirst(); }, [this, n] { dbfSearchPajaro->move(n); },
                           [this] { lblVariedad->setText(txtSearch[4]->text()); }});
    }
}

} // namespace torvel
