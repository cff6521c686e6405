/*
 * Shows and edits one aviary record at a time from the aviarios record source of the breeders'
 * file. The constructor describes everything in a Setup (eleven boxes whose third value, 0 or 1,
 * matches the two pages; the record menu with an Internet submenu; two toolbar buttons; the
 * sibling windows) and hands it to build(). It then sets the Enter order and ties the e-mail and
 * web boxes to activarInternet, which switches the matching commands. The menu items and buttons
 * call visitarSitio and enviarCorreo, which turn the typed text into an address through
 * Direcciones and pass it to abrirDireccion.
 */
#include "frmAviarios.h"

#include "Direcciones.h"
#include "store/Schema.h"
#include "ui/BaseDatos.h"
#include "ui/General.h"
#include "ui/Icons.h"
#include "ui/Llamadas.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace torvel {

namespace {

// Positions of the e-mail and web entries in setup.boxes, counted from 1 as box() counts them: the
// tenth and eleventh of the eleven.
constexpr int kCorreo = 10;
constexpr int kSitio = 11;

// An address needs at least two characters.
bool esDireccion(const QLineEdit* caja)
{
    // Spaces count as characters, so an empty box or one of a single letter leaves the command
    // off, and two spaces turn it on.
    return caja->text().size() >= 2;
}

} // namespace

frmAviarios::frmAviarios(QWidget* parent) : TableWindow(QStringLiteral("frmAviarios"), parent)
{
    setWindowTitle(QStringLiteral("Aviarios"));

    const QString internet = QStringLiteral("mnuInternet");
    Setup setup;
    setup.captionPrefix = QStringLiteral("Aviarios: ");
    setup.file = Schema::criadoresFile;
    setup.recordSource = QStringLiteral("aviarios");
    setup.pages = {QStringLiteral("&Aviario"), QStringLiteral("&Internet")};
    setup.boxes = {
        {QStringLiteral("Nombre:"), QStringLiteral("Nombre"), 0},
        {QStringLiteral("Persona de contacto:"), QStringLiteral("Persona_contacto"), 0},
        {QStringLiteral("Dirección:"), QStringLiteral("Dirección"), 0},
        {QStringLiteral("Poblacion:"), QStringLiteral("Poblacion"), 0},
        {QStringLiteral("Provincia:"), QStringLiteral("Provincia"), 0},
        {QStringLiteral("País:"), QStringLiteral("Pais"), 0},
        {QStringLiteral("Codigo postal:"), QStringLiteral("Codigo_postal"), 0},
        {QStringLiteral("Teléfono:"), QStringLiteral("Tel"), 0},
        {QStringLiteral("Fax:"), QStringLiteral("Fax"), 0},
        {QStringLiteral("Correo electrónico:"), QStringLiteral("e_mail"), 1},
        {QStringLiteral("Sitio Internet:"), QStringLiteral("internet_link"), 1},
    };
    setup.addBlankToEmptyTable = true;
    setup.errorPrefix = QStringLiteral("Data error event hit err:");
    setup.recordMenu = QStringLiteral("mnuAviario");
    setup.recordMenuCaption = QStringLiteral("A&viario");
    setup.addCaption = QStringLiteral("&Añadir nuevos datos");
    setup.toolTipNew = QStringLiteral("Añade los datos de un nuevo aviario");
    setup.toolTipDelete = QStringLiteral("Borra los datos del aviario de la base");
    setup.toolTipSearch = QStringLiteral("Buscar datos según criterio");
    // The two items hang from the submenu through the string in internet, the same name
    // activarInternet passes to menu(); their names mnuVisitar and mnuCorreo are also looked up
    // there by command(), so renaming one side alone breaks that lookup.
    setup.extraMenuRows = {
        Command::separator(setup.recordMenu),
        Command::menu(internet, QStringLiteral("I&nternet"), setup.recordMenu),
        Command::item(QStringLiteral("mnuVisitar"), QStringLiteral("Visitar sitio &internet"), internet,
                      Qt::CTRL | Qt::Key_I, [this] { visitarSitio(); }),
        Command::item(QStringLiteral("mnuCorreo"), QStringLiteral("Enviar un &e-mail"), internet,
                      Qt::CTRL | Qt::Key_E, [this] { enviarCorreo(); }),
    };
    // The button names Internet and email are the keys activarInternet hands to command().
    setup.extraButtons = {
        Command::buttonSeparator(),
        Command::button(QStringLiteral("Internet"), Icons::web(), QStringLiteral("Visitar sitio en internet"),
                        [this] { visitarSitio(); }),
        Command::button(QStringLiteral("email"), Icons::mail(), QStringLiteral("Enviar correo electrónico"),
                        [this] { enviarCorreo(); }),
    };
    setup.siblings = {
        {Sibling::Aviarios, QStringLiteral("mnuAviarios"), QStringLiteral("A&viarios")},
        {Sibling::Criadores, QStringLiteral("mnuCriadores"), QStringLiteral("&Criadores")},
        {Sibling::Pajaros, QStringLiteral("mnuPajaros"), QStringLiteral("&Pajaros")},
        {Sibling::Parejas, QStringLiteral("mnuParejas"), QStringLiteral("P&arejas, nueva sesión")},
        {Sibling::Variedades, QStringLiteral("mnuVariedades"), QStringLiteral("Va&riedades")},
    };
    // Everything below asks for widgets and commands that setup describes, so it comes after
    // build().
    build(setup);

    // The tab strip stands between the fax box and the e-mail box, and the
    // label of the web box between the e-mail and web boxes: Enter goes
    // through boxes 1 to 9 and stays in boxes 9, 10 and 11.
    QList<QWidget*> orden;
    for (int n = 1; n <= 9; ++n)
        orden << box(n);
    orden << tabs() << box(kCorreo) << label(kSitio) << box(kSitio);
    General::setTabIndexes(orden);

    // Any edit in either box, typed or loaded with a record, re-runs the check.
    for (int n : {kCorreo, kSitio})
        connect(box(n), &QLineEdit::textChanged, this, &frmAviarios::activarInternet);
    // textChanged has not fired for what the boxes hold at construction, so the commands get their
    // first state here.
    activarInternet();
}

void frmAviarios::activarInternet()
{
    // For example, with "a@" in the e-mail box and the web box empty, the e-mail button and item
    // go on, both visit commands go off, and the submenu stays on.
    const bool correo = esDireccion(box(kCorreo));
    const bool sitio = esDireccion(box(kSitio));
    command(QStringLiteral("email"))->setEnabled(correo);
    command(QStringLiteral("mnuCorreo"))->setEnabled(correo);
    command(QStringLiteral("Internet"))->setEnabled(sitio);
    command(QStringLiteral("mnuVisitar"))->setEnabled(sitio);
    // The submenu's own action goes off only when both boxes are too short.
    menu(QStringLiteral("mnuInternet"))->menuAction()->setEnabled(correo || sitio);
}

void frmAviarios::visitarSitio()
{
    // The same test as activarInternet, but here it answers with a message instead of opening
    // anything.
    if (!esDireccion(box(kSitio))) {
        Prompts::message(this, QStringLiteral("Debe tener una dirección de internet válida"),
                         BaseDatos::messageTitle());
        return;
    }
    const QString escrita = box(kSitio)->text();
    // Direcciones::web gives an empty optional when it does not accept the text; the warning for
    // that case is built from the same text before the call, whether or not it is used.
    abrirDireccion(Direcciones::web(escrita), Direcciones::avisoWeb(escrita), &Llamadas::AbrirNavegador);
}

void frmAviarios::enviarCorreo()
{
    if (!esDireccion(box(kCorreo))) {
        Prompts::message(this, QStringLiteral("Debe tener una dirección de correo electrónico válida"),
                         BaseDatos::messageTitle());
        return;
    }
    const QString escrita = box(kCorreo)->text();
    abrirDireccion(Direcciones::correo(escrita), Direcciones::avisoCorreo(escrita), &Llamadas::EnviarCorreo);
}

// Only a plain address reaches the desktop's program: a data file shared
// with others may hold anything in these boxes.
void frmAviarios::abrirDireccion(const std::optional<QString>& direccion, const QString& aviso,
                                 void (*abrir)(const QString&))
{
    // An empty optional means the text was not accepted: the user gets the warning with the
    // Warning icon and abrir is not called.
    if (!direccion) {
        Prompts::message(this, aviso, BaseDatos::messageTitle(), Prompts::Icon::Warning);
        return;
    }
    // The callback receives the address Direcciones built, not the raw text of the box.
    abrir(*direccion);
}

} // namespace torvel
