/*
 * Builds and drives the pairs register window of one session, given by aviary, breeder and year.
 * Four record sources share the window. dbfParejas holds the season's pairs and is bound field by
 * field to the boxes. dbCriadores and Data1 back the breeder and variety look-ups through hidden
 * boxes, and dbfData is bound at load. cargar binds the sources, narrows dbfParejas to the session
 * and lands on its last pair; each later move runs dbfParejas_Reposition, which refreshes the
 * caption, ring lists, inbreeding band and current tab. Commands switch on and off with the state
 * left by a new pair, a refresh, an update or a deletion, and with whether a clutch tab is shown.
 */
#include "frmParejas.h"

#include "BusquedaParejas.h"
#include "DibujosParejas.h"
#include "Programa.h"
#include "SesionParejas.h"
#include "domain/Criador.h"
#include "domain/Puestas.h"
#include "frmAnillas.h"
#include "frmBuscarParejas.h"
#include "frmEstadisticas.h"
#include "frmParejaNueva.h"
#include "frmTria_Parejas.h"
#include "domain/Temporada.h"
#include "print/HojaTemporada.h"
#include "print/TarjetasJaula.h"
#include "store/DataError.h"
#include "store/StoreRecords.h"
#include "ui/BaseDatos.h"
#include "ui/DocumentCommands.h"
#include "ui/FormBinding.h"
#include "ui/General.h"
#include "ui/Icons.h"
#include "ui/InbreedingBand.h"
#include "ui/KeyRules.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"
#include "ui/Steps.h"
#include "ui/frmComprobar.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvel {

namespace {

// The title of the notices given when the season has no pairs.
const QString kTorvel98 = QStringLiteral("Torvel 98");

QLineEdit* caja(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// Read-only still accepts binding and setText; only typing is refused.
QLineEdit* cajaBloqueada(QWidget* parent, const QString& name)
{
    QLineEdit* box = caja(parent, name);
    box->setReadOnly(true);
    return box;
}

// A box of a short value, `caracteres` characters wide, so that the window
// keeps close to its documented size.
void ancho(QWidget* box, int caracteres)
{
    const QFontMetrics metricas = box->fontMetrics();
    // The width of `caracteres` zeros plus 12 pixels; for example, 4 characters give the advance
    // of "0000" plus 12.
    box->setFixedWidth(metricas.horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 12);
}

// A list of rings about five rows tall.
void alto(QListWidget* lista)
{
    // Five text lines plus the frame above and below.
    lista->setMaximumHeight(lista->fontMetrics().height() * 5 + 2 * lista->frameWidth());
}

QString indexado(const char* name, int i)
{
    // For example, indexado("txtAnilla", 1) gives "txtAnilla_1", so the male's and the female's
    // boxes get distinct object names.
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i);
}

// The visible texts of the list, top to bottom; this is the order that unirAnillas stores.
QStringList filas(const QListWidget* lista)
{
    QStringList rows;
    for (int i = 0; i < lista->count(); ++i)
        rows << lista->item(i)->text();
    return rows;
}

} // namespace

frmParejas::frmParejas(QWidget* parent) : RegisterWindow(QStringLiteral("frmParejas"), parent)
{
    setWindowIcon(Icons::program(Sibling::Parejas));
    // The sources are registered here, but only cargar's binding opens them.
    dbCriadores = addSource(QStringLiteral("dbCriadores"));
    dbfData = addSource(QStringLiteral("dbfData"));
    dbfParejas = addSource(QStringLiteral("dbfParejas"));
    Data1 = addSource(QStringLiteral("Data1"));

    auto* centro = new QWidget(this);
    setCentralWidget(centro);

    auto* cria = new QGroupBox(QStringLiteral("Cría "), centro);
    cria->setObjectName(QStringLiteral("fraCria"));
    crearCria(cria);

    navParejas = new RecordNavigator(centro);
    navParejas->setObjectName(QStringLiteral("navParejas"));
    navParejas->setFixedWidth(qMax(General::twips(2415), navParejas->sizeHint().width()));
    // The navigator moves dbfParejas, and every move ends in dbfParejas_Reposition, which is
    // connected below.
    dbfParejas->setNavigator(navParejas);
    Label6 = new QLabel(centro);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont grande(QStringLiteral("Times New Roman"));
    grande.setPointSizeF(20.25);
    Label6->setFont(grande);
    QPalette gris = Label6->palette();
    gris.setColor(QPalette::WindowText, gris.color(QPalette::Dark));
    Label6->setPalette(gris);

    // Index 0 is the male and index 1 the female in every per-bird array, matching the Macho_ and
    // Hembra_ fields bound below.
    std::array<QGroupBox*, 2> aves{new QGroupBox(QStringLiteral("Macho"), centro),
                                   new QGroupBox(QStringLiteral("Hembra "), centro)};
    aves[0]->setObjectName(QStringLiteral("fraMacho"));
    aves[1]->setObjectName(QStringLiteral("fraHembra"));
    crearAve(aves[0], 0);
    crearAve(aves[1], 1);
    lblConsanguinidad = new InbreedingBand(QStringLiteral("Consanguinidad de la cría: "), centro);
    lblConsanguinidad->setObjectName(QStringLiteral("lblConsanguinidad"));

    SSTab1 = new QTabWidget(centro);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* notas = new QWidget;
    txtObservaciones = new QPlainTextEdit(notas);
    txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
    // Tab leaves the notes instead of inserting a tab character.
    txtObservaciones->setTabChangesFocus(true);
    // The Ignored policy lets the tab size the notes box freely; the minimum keeps four lines
    // visible.
    txtObservaciones->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    txtObservaciones->setMinimumHeight(txtObservaciones->fontMetrics().height() * 4);
    auto* notasLayout = new QVBoxLayout(notas);
    notasLayout->addWidget(txtObservaciones);
    // The order of the tabs fixes the indexes used everywhere: 0 is the notes, 1 the totals, and
    // from 2 on, clutch k sits at index k + 2.
    SSTab1->addTab(notas, QStringLiteral("&Observaciones"));
    auto* totales = new QWidget;
    crearTotales(totales);
    SSTab1->addTab(totales, QStringLiteral("&Total Puestas:"));
    // There is one tab per clutch, labelled from 1 to Puestas::cuantas; the ampersand makes each
    // number a shortcut.
    for (int k = 0; k < Puestas::cuantas; ++k) {
        auto* puesta = new QWidget;
        crearPuesta(puesta, k);
        SSTab1->addTab(puesta, QStringLiteral("&") + QString::number(k + 1));
    }
    // The hidden look-up boxes hang from the central widget, which must already exist.
    crearOcultos();

    auto* medio = new QHBoxLayout;
    medio->addWidget(navParejas);
    medio->addWidget(Label6, 1, Qt::AlignCenter);
    auto* filaAves = new QHBoxLayout;
    filaAves->addWidget(aves[0]);
    filaAves->addWidget(aves[1]);
    auto* layout = new QVBoxLayout(centro);
    layout->addWidget(cria);
    layout->addLayout(medio);
    layout->addLayout(filaAves);
    layout->addWidget(lblConsanguinidad);
    layout->addWidget(SSTab1, 1);

    // Findings of the data check lead back to this window through irAHallazgo.
    comprobar_ = new frmComprobar(this, [this](const Hallazgo& h) { irAHallazgo(h); });
    // The commands and key rules refer to every box, the tab widget and the navigator, so they
    // come after all of these are built.
    setCommands(comandos());
    reglasDeEntrada();

    // Bindings, in the order of the record's fields.
    dbfParejas->bind(txtAviario, QStringLiteral("Aviario"));
    dbfParejas->bind(txtLicencia, QStringLiteral("Criador"));
    dbfParejas->bind(txtEjercicio, QStringLiteral("Anyo"));
    dbfParejas->bind(txtJaula, QStringLiteral("Jaula"));
    dbfParejas->bind(txtPareja, QStringLiteral("Pareja"));
    const std::array<QString, 2> lados{QStringLiteral("Macho_"), QStringLiteral("Hembra_")};
    for (int i = 0; i < 2; ++i) {
        dbfParejas->bind(txtCriador[i], lados[i] + QStringLiteral("criador"));
        dbfParejas->bind(txtAnilla[i], lados[i] + QStringLiteral("anilla"));
        dbfParejas->bind(txtAnyo[i], lados[i] + QStringLiteral("anyo"));
        dbfParejas->bind(txtProcedencia[i], lados[i] + QStringLiteral("procede"));
        dbfParejas->bind(txtVariedad[i], lados[i] + QStringLiteral("variedad"));
    }
    dbfParejas->bind(txtObservaciones, QStringLiteral("Observaciones"));
    // Clutch fields are numbered from 1 in the record, so tab k = 0 binds Fecha_puesta1.
    // txtNacidos, the hatching label and the totals are not bound; they are computed.
    for (int k = 0; k < Puestas::cuantas; ++k) {
        const QString n = QString::number(k + 1);
        dbfParejas->bind(txtFechaPuesta[k], QStringLiteral("Fecha_puesta") + n);
        dbfParejas->bind(txtHuevos[k], QStringLiteral("Huevos_puesta") + n);
        dbfParejas->bind(txtHueros[k], QStringLiteral("Hueros_puesta") + n);
        dbfParejas->bind(txtBajas[k], QStringLiteral("Bajas_puesta") + n);
        dbfParejas->bind(txtAnillasPuesta[k], QStringLiteral("Anillas_puesta") + n);
    }

    connect(dbfParejas, &RecordSource::validate, this, &frmParejas::dbfParejas_Validate);
    connect(dbfParejas, &RecordSource::reposition, this, &frmParejas::dbfParejas_Reposition);
    // currentChanged gives only the new index, so the previous one is kept in pestanaAnterior to
    // tell SSTab1_Click which clutch is being left.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        const int anterior = pestanaAnterior;
        pestanaAnterior = index;
        SSTab1_Click(anterior);
    });

    setSizeTwips(6825, 6105);
}

frmParejas::~frmParejas()
{
    // A window destroyed while shown still hides, and the box with the
    // focus is left then: by that time there is no couple to show.
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* box : {txtCriador[i], txtAnilla[i], txtAnyo[i]})
            disconnect(box, &QLineEdit::editingFinished, this, nullptr);
}

QList<Command> frmParejas::comandos()
{
    const QString acciones = QStringLiteral("mnuActions");

    // On paper: the card of the pair shown (not while a new one waits to be
    // stored, nor when the season has none), the cards of every pair and
    // the season's sheet.
    const QString archivo = QStringLiteral("mnuArchivo");
    // Only the commands of kind Item from the single-pair card get the state rules; the others
    // from the same call stay as DocumentCommands built them.
    QList<Command> documentos = DocumentCommands::items(
        this, archivo,
        {QStringLiteral("Tarjeta"), QStringLiteral("&Tarjeta de jaula de esta pareja"), Qt::CTRL | Qt::Key_P,
         Qt::CTRL | Qt::SHIFT | Qt::Key_P, [this] { return tarjetas(true); }});
    for (Command& c : documentos)
        if (c.kind == Command::Kind::Item)
            c.on({TrasActualizar, TrasRefrescar}).off({TrasNuevo, TrasEliminarUltima, TrasBorrarUltima});
    documentos += DocumentCommands::items(
        this, archivo,
        {QStringLiteral("Tarjetas"), QStringLiteral("Tarjetas de &jaula de la temporada"), Qt::CTRL | Qt::Key_J,
         Qt::CTRL | Qt::SHIFT | Qt::Key_J, [this] { return tarjetas(false); }});
    documentos += DocumentCommands::items(
        this, archivo,
        {QStringLiteral("Hoja"), QStringLiteral("&Hoja de la temporada"), Qt::CTRL | Qt::Key_H,
         Qt::CTRL | Qt::SHIFT | Qt::Key_H, [this] { return hoja(); }});

    // The command list starts with the File menu built around the three documents; the menus,
    // items and toolbar buttons below are appended to the same list.
    QList<Command> tabla = archivoMenu(this, documentos);
    // The third argument nests Acciones under the Parejas menu.
    tabla += {
        Command::menu(QStringLiteral("mnuParejas"), QStringLiteral("&Parejas")),
        Command::menu(acciones, QStringLiteral("&Acciones"), QStringLiteral("mnuParejas")),
        Command::item(QStringLiteral("mnuElegir"), QStringLiteral("&Elegir"), acciones, Qt::CTRL | Qt::Key_G,
                      [this] { elegirPareja(); })
            .on({TrasNuevo})
            .off({TrasEliminarUltima, TrasBorrarUltima}),
        Command::item(QStringLiteral("mnuSearch"), QStringLiteral("B&uscar datos"), acciones, Qt::CTRL | Qt::Key_B,
                      [this] { buscar(); }),
        comprobarDatos(acciones, [this] { comprobar(); }),
        Command::item(QStringLiteral("mnuNueva"), QStringLiteral("&Añadir una pareja"), acciones,
                      Qt::CTRL | Qt::Key_K, [this] { colocarPareja(true); })
            .on({TrasActualizar, TrasRefrescar})
            .off({TrasNuevo}),
        Command::item(QStringLiteral("mnuDeleteRegister"), QStringLiteral("&Borrar registro"), acciones,
                      Qt::SHIFT | Qt::Key_Delete, [this] { eliminar(false); })
            .on({TrasActualizar, TrasRefrescar})
            .off({TrasNuevo, TrasEliminarUltima, TrasBorrarUltima}),
        Command::item(QStringLiteral("mnuRefresh"), QStringLiteral("&Refrescar datos"), acciones,
                      Qt::CTRL | Qt::Key_N, [this] { releer(false); })
            .on({TrasNuevo})
            .off({TrasEliminarUltima, TrasBorrarUltima}),
    };
    tabla += irAlMenu(dbfParejas, QStringLiteral("mnuParejas"),
                      {QStringLiteral("&Ir al "), QStringLiteral("&Primer registro"), QStringLiteral("Úl&timo registro"),
                       QStringLiteral("Registro &siuiente"), QStringLiteral("Registro ante&rior")});
    tabla += {
        Command::separator(QStringLiteral("mnuParejas")),
        Command::item(QStringLiteral("mnuEstadisticas"), QStringLiteral("&Estadísticas"), QStringLiteral("mnuParejas"),
                      Qt::CTRL | Qt::Key_E, [this] { estadisticas(); }),
    };
    tabla += gestionMenu({
        {Sibling::Aviarios, QStringLiteral("mnuAviarios"), QStringLiteral("&Aviarios")},
        {Sibling::Criadores, QStringLiteral("mnuCriadores"), QStringLiteral("&Criadores")},
        {Sibling::Pajaros, QStringLiteral("mnuPajaros"), QStringLiteral("Paja&ros")},
        {Sibling::Variedades, QStringLiteral("mnuVariedades"), QStringLiteral("&Variedades")},
        {Sibling::Parejas, QStringLiteral("mnuNuevaSesion"), QStringLiteral("&Parejas, nueva sesión")},
    });
    tabla += ayudaMenu(this, {
                                 {HelpEntry::General, QStringLiteral("mnuhelpgen"), QStringLiteral("General")},
                                 {HelpEntry::About, QStringLiteral("mnuAboutit"), QStringLiteral("&Acerca de ...")},
                             });
    // On the toolbar, Nuevo leaves a pending pair instead of storing it, and Anillas is usable
    // only while a clutch tab is shown.
    tabla += {
        Command::button(QStringLiteral("Nuevo"), Icons::newRecord(), QStringLiteral("Añade una pareja nueva"),
                        [this] { colocarPareja(false); })
            .on({TrasActualizar})
            .off({TrasNuevo}),
        Command::button(QStringLiteral("Eliminar"), Icons::deleteRecord(),
                        QStringLiteral("Elimina la pareja actual"), [this] { eliminar(true); })
            .on({TrasActualizar})
            .off({TrasNuevo, TrasEliminarUltima}),
        Command::button(QStringLiteral("Actualizar"), Icons::refresh(),
                        QStringLiteral("Actualiza los datos de la base"), [this] { releer(true); })
            .on({TrasNuevo})
            .off({TrasEliminarUltima}),
        Command::button(QStringLiteral("Search"), Icons::search(), QStringLiteral("Buscar datos segun criterio"),
                        [this] { buscar(); }),
        Command::buttonSeparator(),
        Command::button(QStringLiteral("TriaParejas"), DibujosParejas::tria(),
                        QStringLiteral("Asistente para formar parejas"), [this] { elegirPareja(); })
            .off({TrasNuevo, TrasEliminarUltima}),
        Command::button(QStringLiteral("Anillas"), DibujosParejas::anillas(),
                        QStringLiteral("Introduce anillas de las crías"), [this] { anillas(); })
            .onlyWhen(EnPuesta),
        Command::buttonSeparator(),
        ayudaButton(this, QStringLiteral("Torvel. Ayuda")),
        Command::navigator(dbfParejas)
            .on({TrasActualizar, TrasRefrescar})
            .off({TrasNuevo, TrasEliminarUltima, TrasBorrarUltima}),
    };
    return tabla;
}

// ---------------------------------------------------------------- controls

void frmParejas::crearCria(QGroupBox* marco)
{
    txtAviario = cajaBloqueada(marco, QStringLiteral("txtAviario"));
    txtLicencia = cajaBloqueada(marco, QStringLiteral("txtLicencia"));
    txtEjercicio = cajaBloqueada(marco, QStringLiteral("txtEjercicio"));
    txtJaula = cajaBloqueada(marco, QStringLiteral("txtJaula"));
    txtPareja = cajaBloqueada(marco, QStringLiteral("txtPareja"));

    ancho(txtLicencia, 7);
    ancho(txtEjercicio, 5);
    ancho(txtJaula, 4);
    ancho(txtPareja, 4);
    auto* fila = new QHBoxLayout(marco);
    const std::array<std::pair<const char*, QLineEdit*>, 5> cajas{{{"Aviario:", txtAviario},
                                                                    {"Criador:", txtLicencia},
                                                                    {"Año:", txtEjercicio},
                                                                    {"Jaula nº:", txtJaula},
                                                                    {"Pareja nº", txtPareja}}};
    for (const auto& [etiqueta, box] : cajas) {
        fila->addWidget(new QLabel(QString::fromUtf8(etiqueta), marco));
        fila->addWidget(box, box == txtAviario ? 4 : box == txtLicencia ? 2 : 1);
    }
}

void frmParejas::crearAve(QGroupBox* marco, int i)
{
    // The side index selects the bird, 0 for the male and 1 for the female, and the object names
    // end in _0 or _1.
    txtCriador[i] = caja(marco, indexado("txtCriador", i));
    txtAnilla[i] = caja(marco, indexado("txtAnilla", i));
    txtAnyo[i] = caja(marco, indexado("txtAnyo", i));
    txtProcedencia[i] = caja(marco, indexado("txtProcedencia", i));
    txtVariedad[i] = caja(marco, indexado("txtVariedad", i));

    // The identity of the male in bold dark red, of the female in bold green.
    QFont negrita = marco->font();
    negrita.setBold(true);
    const QColor color = i == 0 ? QColor(128, 0, 0) : QColor(0, 128, 0);
    for (QLineEdit* box : {txtCriador[i], txtAnilla[i], txtAnyo[i]}) {
        box->setFont(negrita);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, color);
        box->setPalette(palette);
    }
    ancho(txtCriador[i], 6);
    ancho(txtAnilla[i], 6);
    ancho(txtAnyo[i], 4);
    txtCriador[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtAnyo[i]->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout(marco);
    grid->addWidget(new QLabel(QStringLiteral("Criador:"), marco), 0, 0);
    grid->addWidget(txtCriador[i], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anilla:"), marco), 0, 2);
    grid->addWidget(txtAnilla[i], 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Año:"), marco), 0, 4);
    grid->addWidget(txtAnyo[i], 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Procedencia:"), marco), 1, 0, 1, 2);
    grid->addWidget(txtProcedencia[i], 1, 2, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Variedad:"), marco), 2, 0, 1, 2);
    grid->addWidget(txtVariedad[i], 2, 2, 1, 4);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
}

void frmParejas::crearTotales(QWidget* tab)
{
    txtTotPuestas = cajaBloqueada(tab, QStringLiteral("txtTotPuestas"));
    txtTotHuevos = cajaBloqueada(tab, QStringLiteral("txtTotHuevos"));
    txtTotHueros = cajaBloqueada(tab, QStringLiteral("txtTotHueros"));
    txtTotNacidos = cajaBloqueada(tab, QStringLiteral("txtTotNacidos"));
    txtTotBajas = cajaBloqueada(tab, QStringLiteral("txtTotBajas"));
    txtTotPajaros = cajaBloqueada(tab, QStringLiteral("txtTotPajaros"));
    for (QLineEdit* box : {txtTotPuestas, txtTotHuevos, txtTotHueros, txtTotNacidos, txtTotBajas, txtTotPajaros})
        ancho(box, 4);
    lstTotanillas = new QListWidget(tab);
    lstTotanillas->setObjectName(QStringLiteral("lstTotanillas"));
    alto(lstTotanillas);
    lblClasifica = new QLabel(tab);
    lblClasifica->setObjectName(QStringLiteral("lblClasifica"));
    lblClasifica->setAlignment(Qt::AlignCenter);
    lblClasifica->setAutoFillBackground(true);
    lblClasifica->setFrameShape(QFrame::Panel);
    lblClasifica->setFrameShadow(QFrame::Sunken);
    QFont negrita = lblClasifica->font();
    negrita.setBold(true);
    lblClasifica->setFont(negrita);
    // The label is wide enough for "MUY MALA" in bold, plus 16 pixels.
    lblClasifica->setMinimumWidth(QFontMetrics(negrita).horizontalAdvance(QStringLiteral("MUY MALA")) + 16);

    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Puestas:"), tab), 0, 0);
    grid->addWidget(txtTotPuestas, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pájaros:"), tab), 0, 2);
    grid->addWidget(txtTotPajaros, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Calificación:"), tab), 1, 0);
    grid->addWidget(lblClasifica, 1, 1, 1, 3);
    auto* anillas = new QVBoxLayout;
    anillas->addWidget(new QLabel(QStringLiteral("Anillas:"), tab));
    anillas->addWidget(lstTotanillas, 1);
    // The rings column spans three rows, between the left and right blocks of totals.
    grid->addLayout(anillas, 0, 4, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Huevos:"), tab), 0, 5);
    grid->addWidget(txtTotHuevos, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Nacidos:"), tab), 0, 7);
    grid->addWidget(txtTotNacidos, 0, 8);
    grid->addWidget(new QLabel(QStringLiteral("Hueros:"), tab), 1, 5);
    grid->addWidget(txtTotHueros, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Bajas:"), tab), 1, 7);
    grid->addWidget(txtTotBajas, 1, 8);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(4, 2);
}

void frmParejas::crearPuesta(QWidget* tab, int k)
{
    txtFechaPuesta[k] = caja(tab, indexado("txtFechaPuesta", k));
    txtHuevos[k] = caja(tab, indexado("txtHuevos", k));
    txtHueros[k] = caja(tab, indexado("txtHueros", k));
    txtNacidos[k] = caja(tab, indexado("txtNacidos", k));
    txtBajas[k] = caja(tab, indexado("txtBajas", k));
    ancho(txtFechaPuesta[k], 10);
    for (QLineEdit* box : {txtHuevos[k], txtHueros[k], txtNacidos[k], txtBajas[k]})
        ancho(box, 4);
    lstAnillas[k] = new QListWidget(tab);
    lstAnillas[k]->setObjectName(indexado("lstAnillas", k));
    alto(lstAnillas[k]);
    lblFechaEclosion[k] = new QLabel(tab);
    lblFechaEclosion[k]->setObjectName(indexado("lblFechaEclosion", k));
    lblFechaEclosion[k]->setFrameShape(QFrame::Panel);
    lblFechaEclosion[k]->setFrameShadow(QFrame::Sunken);
    ancho(lblFechaEclosion[k], 10);
    // The clutch's stored ring text sits in a hidden box bound to Anillas_puesta; the visible list
    // is built from it and written back to it.
    txtAnillasPuesta[k] = General::hiddenBox(tab, indexado("txtAnillasPuesta", k));

    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("dd/mm/aaaa"), tab), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fecha Puesta:"), tab), 1, 0);
    grid->addWidget(txtFechaPuesta[k], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Huevos:"), tab), 1, 2);
    grid->addWidget(txtHuevos[k], 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Nacidos:"), tab), 1, 4);
    grid->addWidget(txtNacidos[k], 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Eclosión:"), tab), 2, 0);
    grid->addWidget(lblFechaEclosion[k], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hueros:"), tab), 2, 2);
    grid->addWidget(txtHueros[k], 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bajas:"), tab), 2, 4);
    grid->addWidget(txtBajas[k], 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("Anillas:"), tab), 0, 6);
    grid->addWidget(lstAnillas[k], 1, 6, 3, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnStretch(6, 2);
}

// The look-ups' current records, in hidden boxes; what the user types in a
// breeder or variety box completes from them.
void frmParejas::crearOcultos()
{
    // The hidden boxes live on the central widget, outside any layout.
    QWidget* centro = centralWidget();
    buscaCriador = LookUp(dbCriadores);
    txtLicCriador = buscaCriador.addBox(centro, QStringLiteral("txtLicCriador"), QStringLiteral("Licencia"));
    txtApCriador = buscaCriador.addBox(centro, QStringLiteral("txtApCriador"), QStringLiteral("Apellidos"));
    txtNoCriador = buscaCriador.addBox(centro, QStringLiteral("txtNoCriador"), QStringLiteral("Nombre"));
    buscaVariedad = LookUp(Data1);
    txtSearchVariedad = buscaVariedad.addBox(centro, QStringLiteral("txtSearchVariedad"), QStringLiteral("Variedad"));
    // The skip flags are passed by address, so the values cargar gives them later reach these
    // TypeAhead objects.
    completaCriador = TypeAhead(buscaCriador, txtLicCriador, &saltarCriador);
    completaVariedad = TypeAhead(buscaVariedad, txtSearchVariedad, &saltarVariedad);
}

// Enter walks through a bird's boxes and a clutch's boxes; boxes entered
// select their text; the look-ups follow what the user types; leaving the
// date and the clear eggs computes the hatching date and the young hatched.
void frmParejas::reglasDeEntrada()
{
    for (int i = 0; i < 2; ++i) {
        keys().enterMovesTo(txtCriador[i], txtAnilla[i]);
        keys().enterMovesTo(txtAnilla[i], txtAnyo[i]);
        keys().enterMovesTo(txtAnyo[i], txtProcedencia[i]);
        keys().enterMovesTo(txtProcedencia[i], txtVariedad[i]);
        for (QLineEdit* box : {txtCriador[i], txtAnilla[i], txtAnyo[i], txtProcedencia[i]})
            General::selectAllOnFocus(box);
        // textEdited fires only on typing, not on setText, so boxes filled from the record or by
        // the assistant start no look-up.
        connect(txtCriador[i], &QLineEdit::textEdited, this, [this, i] { txtCriador_Change(i); });
        connect(txtVariedad[i], &QLineEdit::textEdited, this, [this, i] { txtVariedad_Change(i); });
        // The couple's inbreeding once a box of its identity is left, not on every key.
        for (QLineEdit* box : {txtCriador[i], txtAnilla[i], txtAnyo[i]})
            connect(box, &QLineEdit::editingFinished, this, [this] { mostrarConsanguinidad(); });
    }
    // Enter from the male's variety goes on to the female's breeder, and from the female's variety
    // to the tabs.
    keys().enterMovesTo(txtVariedad[0], txtCriador[1]);
    keys().enterMovesTo(txtVariedad[1], SSTab1);

    for (int k = 0; k < Puestas::cuantas; ++k) {
        keys().enterMovesTo(txtFechaPuesta[k], txtHuevos[k]);
        keys().enterMovesTo(txtHuevos[k], txtHueros[k]);
        keys().enterMovesTo(txtHueros[k], txtBajas[k]);
        // Enter from the losses goes to the tab bar; the hatched-young box is left out of the
        // Enter chain.
        keys().enterMovesTo(txtBajas[k], SSTab1);
        for (QLineEdit* box : {txtFechaPuesta[k], txtHuevos[k], txtHueros[k], txtBajas[k]})
            General::selectAllOnFocus(box);
        // Leaving the date or the clear eggs in any way, window loss included, recomputes the
        // derived value.
        keys().onLeave(txtFechaPuesta[k], KeyRules::Leaving::Any, [this, k] { calcularEclosion(k); });
        keys().onLeave(txtHueros[k], KeyRules::Leaving::Any, [this, k] { calcularNacidos(k); });
        // A count left holding no count is told at once; leaving the window
        // (another program, a menu) or closing it is not leaving the box.
        const std::array<std::pair<QLineEdit*, QString>, 3> cuentas{
            {{txtHuevos[k], QStringLiteral("Huevos")}, {txtHueros[k], QStringLiteral("Hueros")},
             {txtBajas[k], QStringLiteral("Bajas")}}};
        for (const auto& [box, nombre] : cuentas)
            keys().onLeave(box, KeyRules::Leaving::ToAnotherControl, [this, box, nombre] {
                // An empty text from avisoCuenta means there is nothing to say, and avisarCuentas
                // then shows nothing.
                avisarCuentas(Puestas::avisoCuenta(nombre, box->text()));
            });
    }
    General::selectAllOnFocus(txtObservaciones);
    General::selectAllOnFocus(txtJaula);
    General::selectAllOnFocus(txtPareja);
    // The varieties, the young hatched and the other locked boxes select
    // nothing when they are entered.
    QList<QLineEdit*> sinSeleccion{txtVariedad[0], txtVariedad[1], txtAviario, txtLicencia, txtEjercicio,
                                   txtTotPuestas, txtTotHuevos, txtTotHueros, txtTotNacidos, txtTotBajas,
                                   txtTotPajaros};
    // Each clutch's hatched-young box joins the list, since calcularNacidos fills it.
    for (QLineEdit* box : txtNacidos)
        sinSeleccion << box;
    for (QLineEdit* box : sinSeleccion)
        General::selectNothingOnFocus(box);

    // Tab order: the birds, the tabs and what they hold, then the placement.
    QList<QWidget*> orden;
    for (int i = 0; i < 2; ++i)
        orden << txtCriador[i] << txtAnilla[i] << txtAnyo[i] << txtProcedencia[i] << txtVariedad[i];
    orden << SSTab1 << txtObservaciones << txtTotPuestas << txtTotPajaros << lstTotanillas << txtTotHuevos
          << txtTotHueros << txtTotNacidos << txtTotBajas;
    for (int k = 0; k < Puestas::cuantas; ++k)
        orden << txtFechaPuesta[k] << txtHuevos[k] << txtHueros[k] << txtBajas[k] << txtNacidos[k]
              << lstAnillas[k];
    // The placement boxes come last; all of them are locked.
    orden << txtAviario << txtLicencia << txtEjercicio << txtJaula << txtPareja << navParejas;
    General::setTabIndexes(orden);
}

void frmParejas::avisarCuentas(const QString& aviso)
{
    // An empty warning shows nothing, so a call costs nothing when the counts pass.
    if (!aviso.isEmpty())
        Prompts::message(this, aviso, Programa::titulo());
}

// ---------------------------------------------------------------- load

bool frmParejas::cargar()
{
    // While cargando is set, txtCriador_Change and txtVariedad_Change return at once, until the
    // end of a successful load.
    cargando = true;
    // The breeder look-up starts with its skip flag set and the variety look-up with its flag
    // cleared.
    saltarCriador = true;
    saltarVariedad = false;

    FormBinding binding(this, FormBinding::MessageStyle::Description, false);
    binding.step(dbCriadores, QStringLiteral("criadores.mdb"), QStringLiteral("criadores"));
    binding.step(dbfData, QStringLiteral("parejas.mdb"), QStringLiteral("parejas"));
    // dbfData and dbfParejas are bound to the same table; only dbfParejas is then narrowed to the
    // session by the finally step below.
    binding.step(dbfParejas, QStringLiteral("parejas.mdb"), QStringLiteral("parejas"));
    binding.step(Data1, QStringLiteral("variedad.mdb"), QStringLiteral("variedades"));
    // The finally steps read opencriador, openAviario and openanyo, which the caller must set
    // before cargar.
    binding.finally([this] { setWindowTitle(SesionParejas::titulo(openAviario, opencriador, openanyo)); });
    binding.finally([this] {
        // The record source is replaced by the session's statement and read again, so only this
        // aviary, breeder and year are listed.
        dbfParejas->setRecordSource(SesionParejas::sentencia(opencriador, openAviario, openanyo));
        dbfParejas->refresh();
    });
    // On a cancelled or failed binding the caller gets false, and frmInitSesion then deletes this
    // window.
    if (binding.load(FormBinding::Failure::EndsForm) != FormBinding::Outcome::Bound)
        return false;

    // From here on a step that fails is passed over.
    runIgnoringErrors({
        [this] { dbfParejas->moveLast(); },
        [this] { Label6->setText(SesionParejas::textoVersion()); },
    });
    // An empty season gets one stored pair at once; if the placement is declined, the register
    // opens empty.
    const bool vacia = dbfParejas->recordCount() == 0;
    if (vacia) {
        Prompts::message(this, QStringLiteral("No hay parejas en el ejercicio, añadimos una nueva"), kTorvel98,
                         Prompts::Icon::Information);
        run([this] { colocarPareja(true); });
        // colocarPareja(true) returns to the pair shown before, and there was none; moving to the
        // last record lands on the pair just stored.
        runIgnoringErrors({[this] { dbfParejas->moveLast(); }});
    }
    cargando = false;
    return true;
}

// ---------------------------------------------------------------- record source events

void frmParejas::dbfParejas_Validate()
{
    ponerPosicion();
}

// After every move, re-read or add: the caption, the rings of every clutch,
// and the tab shown as if it had just been entered. The lists are rebuilt
// before the tab, so that the totals tab lists the rings it adds up.
void frmParejas::dbfParejas_Reposition()
{
    // Each step is tried on its own, so a failing one does not stop the rest.
    runIgnoringErrors({
        [this] { ponerPosicion(); },
        [this] { MuestraTodaslasAnillas(); },
        [this] { mostrarConsanguinidad(); },
        [this] {
            // Tab 0, the notes, has nothing to recompute.
            if (SSTab1->currentIndex() != 0)
                entrarEnPestana(SSTab1->currentIndex());
        },
        [this] { update(); },
    });
}

void frmParejas::ponerPosicion()
{
    dbfParejas->showPosition();
}

// The inbreeding of the young of the couple shown; when a bird is missing,
// unknown or registered more than once, the band says so.
void frmParejas::mostrarConsanguinidad()
{
    // A bird is identified by breeder, ring and year as typed, not as stored, so unsaved edits
    // count.
    const auto identidad = [this](int i) {
        return Identidad{txtCriador[i]->text(), txtAnilla[i]->text(), txtAnyo[i]->text()};
    };
    try {
        const CriaDePareja cria =
            consanguinidad_.cria(dbfParejas->location(), dbfParejas->fileName(), identidad(0), identidad(1));
        if (cria.pareja)
            lblConsanguinidad->showPair(*cria.pareja);
        else
            lblConsanguinidad->showReason(QStringLiteral("sin calcular, ") + cria.motivo);
    } catch (const DataError& e) {
        // A data error is shown in the band the same way as a reason from consanguinidad_.
        lblConsanguinidad->showReason(QStringLiteral("sin calcular, ") + e.description());
    }
}

void frmParejas::MuestraTodaslasAnillas()
{
    // Every list is cleared first, so a pair with fewer rings shows none of the previous pair's.
    for (QListWidget* lista : lstAnillas)
        lista->clear();
    lstTotanillas->clear();
    for (int k = 0; k < Puestas::cuantas; ++k) {
        // The same rings feed the clutch's own list and, appended clutch after clutch, the totals
        // list.
        const QStringList anillas = Puestas::separarAnillas(txtAnillasPuesta[k]->text());
        lstAnillas[k]->addItems(anillas);
        lstTotanillas->addItems(anillas);
    }
}

// ---------------------------------------------------------------- tabs

void frmParejas::SSTab1_Click(int PreviousTab)
{
    // Leaving a clutch: its list becomes its stored ring text.
    if (PreviousTab >= 2) {
        // Clutch tabs start at index 2, so leaving tab 3 writes back clutch k = 1; the written
        // text is bound, so those ring edits are saved with the record.
        const int k = PreviousTab - 2;
        txtAnillasPuesta[k]->setText(Puestas::unirAnillas(filas(lstAnillas[k])));
    }
    // The new tab is entered after the old clutch is written back, so the totals read the updated
    // ring text.
    entrarEnPestana(SSTab1->currentIndex());
}

void frmParejas::entrarEnPestana(int tab)
{
    // EnPuesta enables the Anillas button only on clutch tabs.
    setCondition(EnPuesta, tab >= 2);
    if (tab >= 2)
        entrarEnPuesta(tab - 2);
    else if (tab == 1)
        calcularTotales();
}

void frmParejas::entrarEnPuesta(int k)
{
    // The derived values are recomputed before the checks, so the warnings use the current counts.
    calcularEclosion(k);
    calcularNacidos(k);
    const double vivos = Puestas::vivos(txtNacidos[k]->text(), txtBajas[k]->text());
    lstAnillas[k]->clear();
    lstAnillas[k]->addItems(Puestas::separarAnillas(txtAnillasPuesta[k]->text()));
    // The counts of eggs, clear eggs and losses are checked together; an empty result shows
    // nothing.
    avisarCuentas(Puestas::avisoCuentas(txtHuevos[k]->text(), txtHueros[k]->text(), txtBajas[k]->text()));
    // Both notices can appear: a negative number of live young always differs from the list's
    // size, which is never negative.
    if (vivos < 0)
        Prompts::message(this, QStringLiteral("¡Existe un error de entrada de datos, por favor corrijalo!"),
                         Programa::titulo());
    if (vivos != lstAnillas[k]->count())
        Prompts::message(this, QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"),
                         Programa::titulo());
}

void frmParejas::calcularEclosion(int k)
{
    lblFechaEclosion[k]->setText(Puestas::fechaEclosion(txtFechaPuesta[k]->text()));
}

void frmParejas::calcularNacidos(int k)
{
    // The hatched count is computed from eggs and clear eggs and only shown; no field is bound to
    // this box.
    txtNacidos[k]->setText(Puestas::nacidos(txtHuevos[k]->text(), txtHueros[k]->text()));
}

void frmParejas::calcularTotales()
{
    // The totals come from the boxes, not from the store, so unsaved edits in every clutch count.
    std::array<Puestas::Puesta, Puestas::cuantas> puestas;
    for (int k = 0; k < Puestas::cuantas; ++k)
        puestas[k] = {txtFechaPuesta[k]->text(), txtHuevos[k]->text(), txtHueros[k]->text(), txtBajas[k]->text(),
                      txtAnillasPuesta[k]->text()};
    const Puestas::Totales t = Puestas::totales(puestas);
    // Only the number of clutches comes back as a number; the other totals come back as text.
    txtTotPuestas->setText(QString::number(t.puestas));
    txtTotHuevos->setText(t.huevos);
    txtTotHueros->setText(t.hueros);
    txtTotNacidos->setText(t.nacidos);
    txtTotBajas->setText(t.bajas);
    txtTotPajaros->setText(t.pajaros);
    lstTotanillas->clear();
    lstTotanillas->addItems(t.anillas);
    lblClasifica->setText(t.calificacion.texto);
    QPalette fondo = lblClasifica->palette();
    const Rgb color = t.calificacion.fondo;
    // The qualification colours the label's background, and the text is kept black over any
    // colour.
    fondo.setColor(QPalette::Window, QColor(color.red, color.green, color.blue));
    fondo.setColor(QPalette::WindowText, Qt::black);
    lblClasifica->setPalette(fondo);
}

// ---------------------------------------------------------------- completion

// The first breeder whose licence begins with what was typed completes the
// box and gives the bird's origin; a licence no breeder has empties it. One
// skip serves both birds' breeder boxes.
void frmParejas::txtCriador_Change(int i)
{
    if (cargando)
        return;
    // The typed text becomes a breeder criterion, and the outcome decides what happens to the
    // origin box.
    switch (completaCriador.complete(txtCriador[i], SesionParejas::criterioCriador(txtCriador[i]->text()))) {
    case TypeAhead::Outcome::Completed:
        // The origin is built from the look-up's hidden boxes, which now hold the breeder just
        // found.
        txtProcedencia[i]->setText(Criador{txtLicCriador->text(), txtNoCriador->text(), txtApCriador->text()}.procedencia());
        break;
    case TypeAhead::Outcome::NotFound:
        txtProcedencia[i]->clear();
        break;
    case TypeAhead::Outcome::Skipped:
    case TypeAhead::Outcome::Failed: // the look-up is only a help: what was typed stays
        break;
    }
}

// The first variety whose name begins with what was typed completes the box.
void frmParejas::txtVariedad_Change(int i)
{
    // The variety outcome is not used, since no dependent box waits on it.
    if (!cargando)
        completaVariedad.complete(txtVariedad[i], SesionParejas::criterioVariedad(txtVariedad[i]->text()));
}

// ---------------------------------------------------------------- commands

// Places a new pair after the last one of the season: the dialog proposes
// the next cage and pair number. "&Añadir una pareja" stores it at once and
// stays on the pair shown; "Nuevo" leaves it pending, to be completed.
void frmParejas::colocarPareja(bool guardarYa)
{
    // Either way the last pair becomes current, so the proposal below counts from its cage and
    // pair numbers.
    runIgnoringErrors({[this, guardarYa] {
        if (guardarYa)
            dbfParejas->moveLast();
        else
            BaseDatos::UltimoRegistro(*dbfParejas);
    }});
    // This is the pair to return to after a stored addition; a negative position means no pair was
    // current.
    const int antes = dbfParejas->position();

    // Cage and pair are whole numbers: anything else would be stored half
    // or refused by the store once the pair is under way. A placement
    // refused comes back with what was typed, to be mended or declined.
    Ubicacion propuesta{Puestas::conSigno(Puestas::numero(txtJaula->text()) + 1),
                        Puestas::conSigno(Puestas::numero(txtPareja->text()) + 1)};
    std::optional<Ubicacion> ubicacion;
    // The dialog is asked again until both texts are whole numbers or it is closed without
    // Aceptar.
    for (;;) {
        ubicacion = frmParejaNueva::pedir(this, propuesta.jaula, propuesta.pareja);
        if (!ubicacion)
            return;
        if (BusquedaParejas::esEntero(ubicacion->jaula) && BusquedaParejas::esEntero(ubicacion->pareja))
            break;
        Prompts::message(this,
                         QStringLiteral("La jaula y la pareja deben ser números enteros. Corríjalas, o cierre la "
                                        "ventana sin aceptar para no añadir ninguna pareja."),
                         Programa::titulo(), Prompts::Icon::Warning);
        // The next round offers what was typed, not the first proposal.
        propuesta = *ubicacion;
    }

    // A new record that cannot be started (the pair shown cannot be saved)
    // stops here: the placement is never written into the pair shown.
    if (guardarYa)
        dbfParejas->addNew();
    else
        BaseDatos::NuevoRegistro(*dbfParejas);
    // The session values fill the locked boxes, so a new pair's session fields always come from
    // the open session.
    txtAviario->setText(openAviario);
    txtLicencia->setText(opencriador);
    txtEjercicio->setText(openanyo);
    dbfParejas->setCaption(QStringLiteral("Nuevo"));
    txtPareja->setText(ubicacion->pareja);
    txtJaula->setText(ubicacion->jaula);

    if (!guardarYa) {
        // A pending pair waits for the next save, and the commands switch to their after-new
        // state.
        setCommandState(TrasNuevo);
        return;
    }
    try {
        // The pair is stored at once; on a DataError the cleanup below runs and the error goes on
        // to the caller.
        dbfParejas->updateRecord();
    } catch (const DataError&) {
        // Nothing was stored: the new pair is dropped and the pair shown
        // before comes back.
        runIgnoringErrors({[this] { dbfParejas->deleteCurrent(); }});
        throw;
    }
    // The pair that was shown stays current; the new one is the last.
    runIgnoringErrors({[this, antes] {
        // move takes a relative offset: with antes = 3 and the new pair at 7, move(-4) returns to
        // the earlier pair.
        if (antes >= 0)
            dbfParejas->move(antes - dbfParejas->position());
        else
            ponerPosicion();
    }});
}

void frmParejas::eliminar(bool desdeBoton)
{
    if (Prompts::message(this, QStringLiteral("Desea eliminar este registro"), QStringLiteral("Párejas, ELIMINAR"),
                         Prompts::Icon::Question, Prompts::Buttons::OkCancel)
        != Prompts::Answer::Ok)
        return;
    // The record is deleted, the season re-read and the last pair shown, each step tried even if
    // an earlier one fails.
    runIgnoringErrors({
        [this] { dbfParejas->deleteCurrent(); },
        [this] { dbfParejas->refresh(); },
        [this] { dbfParejas->moveLast(); },
    });
    // Only a season that is open and left empty reaches the notice; a source that failed to open
    // says nothing.
    if (!dbfParejas->isOpen() || dbfParejas->recordCount() > 0)
        return;
    Prompts::message(this, QStringLiteral("No hay parejas en el ejercicio, debe añadir una nueva"), kTorvel98,
                     Prompts::Icon::Information);
    // The two states differ: TrasEliminarUltima turns the Eliminar button off, while
    // TrasBorrarUltima leaves it on.
    setCommandState(desdeBoton ? TrasEliminarUltima : TrasBorrarUltima);
}

// Re-reads the season (a pending new pair is stored first) and shows its last pair.
void frmParejas::releer(bool desdeBoton)
{
    dbfParejas->refresh();
    // On an empty season no move is tried.
    if (dbfParejas->recordCount() > 0)
        dbfParejas->moveLast();
    // TrasActualizar turns the Nuevo and Eliminar buttons back on; TrasRefrescar does not, since
    // those buttons list only TrasActualizar.
    setCommandState(desdeBoton ? TrasActualizar : TrasRefrescar);
}

// The search of the season's pairs: pair number, male's or female's ring,
// a young's ring; the pairs found are shown one after another.
void frmParejas::buscar()
{
    // A cancelled search dialog searches nothing.
    const std::optional<QString> criterio = frmBuscarParejas::pedir(this);
    if (!criterio)
        return;
    // A No is the user's own end of the search: nothing more is said.
    BaseDatos::searchLoop(this, *dbfParejas, *criterio,
                          QStringLiteral("Se ha encontrado la pareja. ¿Desea seguir buscando más?"),
                          Programa::titulo(), {}, BaseDatos::SearchEnd::WhenNoMoreFound);
}

void frmParejas::comprobar()
{
    // The check runs on the data location of dbfParejas, and its findings come back through
    // irAHallazgo.
    run([this] { comprobar_->comprobar(dbfParejas->location()); });
}

// A pair of the open season is shown, on the tab of its clutch when the
// finding is about one; a pair of another season and a bird are named,
// with where to find them.
void frmParejas::irAHallazgo(const Hallazgo& hallazgo)
{
    if (hallazgo.registro == Hallazgo::Registro::Pajaro) {
        // Messages are parented to the check window, the one the user is working from.
        Prompts::message(comprobar_,
                         QStringLiteral("%1 está en el registro de pájaros: ábralo en Gestión, Pájaros.")
                             .arg(hallazgo.nombre),
                         Programa::titulo());
        return;
    }
    // Session values are compared trimmed and without regard to case, so " a1 " matches "A1".
    const auto igual = [](const QString& a, const QString& b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    const Sesion& t = hallazgo.temporada;
    if (!igual(t.criador, opencriador) || !igual(t.aviario, openAviario) || !igual(t.anyo, openanyo)) {
        Prompts::message(comprobar_,
                         QStringLiteral("La pareja es de otra temporada (criador %1, aviario %2, año %3): ábrala en "
                                        "una sesión nueva de Parejas con esos datos.")
                             .arg(t.criador, t.aviario, t.anyo),
                         Programa::titulo());
        return;
    }
    run([this, &hallazgo] {
        // The pair is looked up by its key, since it may have been deleted after the check ran.
        if (!dbfParejas->findKey(hallazgo.clave)) {
            Prompts::message(comprobar_, QStringLiteral("La pareja ya no está en el registro."), Programa::titulo());
            return;
        }
        // A finding about clutch k opens tab k + 2; any other finding opens the notes, tab 0.
        SSTab1->setCurrentIndex(hallazgo.puesta >= 0 ? hallazgo.puesta + 2 : 0);
        // The register is brought in front of the check window.
        raise();
        activateWindow();
    });
}

// The rings of the young of the clutch shown.
void frmParejas::anillas()
{
    // Only clutch tabs have rings; from tabs 0 and 1 nothing happens.
    const int k = SSTab1->currentIndex() - 2;
    if (k < 0)
        return;
    const int necesarias = Puestas::anillasNecesarias(txtNacidos[k]->text(), txtBajas[k]->text());
    // The dialog gets the number of rings expected and the current rings, in order.
    const std::optional<QStringList> nuevas = frmAnillas::pedir(this, necesarias, filas(lstAnillas[k]));
    if (!nuevas)
        return;
    lstAnillas[k]->clear();
    lstAnillas[k]->addItems(*nuevas);
    // Both the list and the bound hidden text change, so the rings are saved with the record.
    txtAnillasPuesta[k]->setText(Puestas::unirAnillas(*nuevas));
}

// The pair-forming assistant: the couple it hands back lands in the pair
// shown, or in the pending new pair, and is stored by the next save.
// Giving up the search for a missing file is a cancelled assistant; any
// other error at its load has been told and ends PAREJAS.
void frmParejas::elegirPareja()
{
    frmTria_Parejas asistente(this);
    const FormBinding::Outcome carga = asistente.cargar();
    // A Failed load closes this window; any outcome other than Bound returns without showing the
    // assistant.
    if (carga == FormBinding::Outcome::Failed) {
        close();
        return;
    }
    if (carga != FormBinding::Outcome::Bound || asistente.exec() != QDialog::Accepted)
        return;
    const std::optional<ParejaElegida> pareja = asistente.pareja();
    if (!pareja)
        return;
    // Side 0 is the male and side 1 the female, the same indexes as the boxes.
    for (int lado = 0; lado < 2; ++lado) {
        const AveElegida& ave = pareja->at(lado);
        // The boxes are filled with setText, which raises no textEdited, so no look-up overrides
        // the assistant's values.
        ponerPareja(lado, ave.criador, ave.anilla, ave.anyo, ave.variedad, ave.procedencia);
    }
    // The inbreeding is shown at once, because setText raises no editingFinished.
    mostrarConsanguinidad();
}

// The statistics of the session's breeder in its aviary, from what is
// stored: one window, read again when asked for again.
void frmParejas::estadisticas()
{
    // A statistics window that is already open is reused and only read again.
    if (!estadisticas_) {
        estadisticas_ = new frmEstadisticas({opencriador, openAviario, openanyo}, dbfParejas->location(),
                                            dbfParejas->fileName(), this);
        estadisticas_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A failed read closes the window, and WA_DeleteOnClose then deletes it.
    if (!estadisticas_->cargar()) {
        estadisticas_->close();
        return;
    }
    estadisticas_->show();
    estadisticas_->raise();
    estadisticas_->activateWindow();
}

void frmParejas::ponerPareja(int lado, const QString& criador, const QString& anilla, const QString& anyo,
                             const QString& variedad, const QString& procedencia)
{
    txtCriador[lado]->setText(criador);
    txtAnilla[lado]->setText(anilla);
    txtAnyo[lado]->setText(anyo);
    txtVariedad[lado]->setText(variedad);
    txtProcedencia[lado]->setText(procedencia);
}

// ---------------------------------------------------------------- on paper

// The season as stored, every pair or only the one shown. A change typed
// into the pair shown is saved first, as a move would save it, so that the
// paper says what the window shows.
std::optional<Temporada> frmParejas::temporadaImpresa(bool soloActual)
{
    // A new pair waiting to be stored is not saved by a document.
    const bool nueva = dbfParejas->recordset().editMode() == RecordSet::EditMode::AddNew;
    // Only a pending change to a stored pair is saved; a pending new pair is neither saved nor
    // printed.
    if (!nueva && dbfParejas->isDirty())
        dbfParejas->updateRecord();
    // The season is read from the breeder, variety and pairs files at the pairs' location.
    StoreRecords fuentes(dbfParejas->location(),
                         {dbCriadores->fileName(), Data1->fileName(), dbfParejas->fileName()});
    const Sesion sesion{opencriador, openAviario, openanyo};
    Temporada temporada;
    if (soloActual) {
        const RecordSet& rs = dbfParejas->recordset();
        // With soloActual, a pending new pair or no current record leaves the season empty, and
        // the check below reports that.
        if (rs.hasCurrent() && !nueva)
            temporada = Temporada::leerPareja(sesion, rs.currentKey(), fuentes);
    } else {
        temporada = Temporada::leer(sesion, fuentes);
    }
    if (temporada.parejas.isEmpty()) {
        Prompts::message(this,
                         soloActual ? QStringLiteral("No hay ninguna pareja guardada que imprimir.")
                                    : QStringLiteral("La temporada no tiene parejas que imprimir."),
                         Programa::titulo());
        return std::nullopt;
    }
    return temporada;
}

std::unique_ptr<Document> frmParejas::tarjetas(bool soloActual)
{
    std::optional<Temporada> temporada = temporadaImpresa(soloActual);
    // nullptr follows a notice that temporadaImpresa has already shown.
    if (!temporada)
        return nullptr;
    return std::make_unique<TarjetasJaula>(std::move(*temporada));
}

std::unique_ptr<Document> frmParejas::hoja()
{
    std::optional<Temporada> temporada = temporadaImpresa(false);
    if (!temporada)
        return nullptr;
    // The sheet carries the current date.
    return std::make_unique<HojaTemporada>(std::move(*temporada), QDate::currentDate());
}

} // namespace torvel
