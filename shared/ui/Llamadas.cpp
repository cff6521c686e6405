#include "ui/Llamadas.h"

#include "ui/BaseDatos.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

// GLib's headers have struct members called "signals", a word Qt defines.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace torvel::Llamadas {

namespace {

QString g_programDirectory;

void lanzar(const QString& name)
{
    // A missing executable simply fails to start: nothing is shown.
    QProcess::startDetached(programDirectory() + QLatin1Char('/') + name, {});
}

// What one internet action says to the user.
struct Action {
    const char* scheme;
    QString noHandler;  // no handler installed
    QString handlerKind; // "el navegador de internet", ...
    QString addressKind; // "Una dirección de internet", ...
};

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GListFree {
    void operator()(GList* list) const { g_list_free(list); }
};

void tell(const QString& text, Prompts::Icon icon = Prompts::Icon::None)
{
    Prompts::message(nullptr, text, BaseDatos::messageTitle(), icon);
}

// GIO finds the scheme's default handler as the desktop does (mimeapps.list
// in XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME and XDG_DATA_DIRS, the
// desktop's own lists first; a listed entry that is missing, hidden behind a
// TryExec, or whose program is not installed, is passed over) and expands
// the Exec line by the Desktop Entry rules: each field code is replaced
// where it stands, inside its argument, and the address stays one argument.
//
// The address goes to GIO as the "URI" exactly as typed: GIO hands %u/%U
// the text itself, so "www.aviario.es" or "criador@aviario.es" arrive
// without a scheme added. Only a "file:" URI reaches a %u handler as its
// local path, which the Desktop Entry rules allow for %u.
void abrir(const Action& action, const QString& address)
{
    // No web or mail address begins with "-"; a browser would take it for
    // one of its options (--gpu-launcher=...), blanks before it or not.
    if (address.trimmed().startsWith(QLatin1Char('-'))) {
        tell(action.addressKind + QStringLiteral(" no puede empezar por un guion («-»)."),
             Prompts::Icon::Warning);
        return;
    }
    std::unique_ptr<GAppInfo, GObjectUnref> handler(
        g_app_info_get_default_for_uri_scheme(action.scheme));
    if (!handler) {
        tell(action.noHandler);
        return;
    }
    const QByteArray uri = address.toUtf8();
    std::unique_ptr<GList, GListFree> uris(
        g_list_append(nullptr, const_cast<char*>(uri.constData())));
    GError* rawError = nullptr;
    const bool started = g_app_info_launch_uris(handler.get(), uris.get(), nullptr, &rawError);
    std::unique_ptr<GError, GErrorFree> error(rawError);
    if (!started) {
        // GLib's own text may be in another language: the handler's name is
        // what helps the user.
        const QString name = QString::fromUtf8(g_app_info_get_display_name(handler.get()));
        tell(QStringLiteral("No se pudo iniciar ") + action.handlerKind
                 + (name.isEmpty() ? QString() : QStringLiteral(" («") + name + QStringLiteral("»)"))
                 + QLatin1Char('.'),
             Prompts::Icon::Warning);
    }
}

} // namespace

QString programDirectory()
{
    return g_programDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : g_programDirectory;
}

void setProgramDirectory(const QString& dir)
{
    g_programDirectory = dir;
}

void LanzarParejas() { lanzar(QStringLiteral("parejas")); }
void LanzarCriadores() { lanzar(QStringLiteral("criadores")); }
void LanzarAviarios() { lanzar(QStringLiteral("aviarios")); }
void LanzarVariedades() { lanzar(QStringLiteral("variedades")); }
void LanzarPajaros() { lanzar(QStringLiteral("pajaros")); }

void AbrirNavegador(const QString& address)
{
    abrir({"http", QStringLiteral("Error en acceso al Navegador de Internet"),
           QStringLiteral("el navegador de internet"), QStringLiteral("Una dirección de internet")},
          address);
}

void EnviarCorreo(const QString& address)
{
    abrir({"mailto", QStringLiteral("Error en acceso a correo electrónico de internet"),
           QStringLiteral("el programa de correo electrónico"),
           QStringLiteral("Una dirección de correo electrónico")},
          address);
}

} // namespace torvel::Llamadas
