/*
 * Builds the rows of a window's command table and the menus the suite's windows share. Each
 * factory starts from a default Command and fills only the members its kind uses, so a menu or
 * separator keeps an empty handler and empty state lists. on, off and onlyWhen then chain on the
 * returned reference. The shared menus are plain lists of rows in display order, each item naming
 * its menu's object name as parent, so a window concatenates them into its table.
 */
#include "ui/Command.h"

#include "ui/BaseDatos.h"
#include "ui/Icons.h"
#include "ui/Llamadas.h"
#include "ui/Prompts.h"
#include "ui/frmAbout.h"

#include <QApplication>

namespace torvel {

Command Command::menu(const QString& name, const QString& caption, const QString& parent)
{
    Command c;
    c.kind = Kind::Menu;
    c.name = name;
    c.caption = caption;
    c.parent = parent;
    return c;
}

Command Command::item(const QString& name, const QString& caption, const QString& parent,
                      const QKeySequence& shortcut, std::function<void()> handler)
{
    Command c;
    c.kind = Kind::Item;
    c.name = name;
    c.caption = caption;
    c.parent = parent;
    c.shortcut = shortcut;
    c.handler = std::move(handler);
    return c;
}

Command Command::separator(const QString& parent)
{
    Command c;
    c.kind = Kind::Separator;
    c.parent = parent;
    return c;
}

Command Command::button(const QString& key, const QIcon& icon, const QString& toolTip,
                        std::function<void()> handler)
{
    Command c;
    c.kind = Kind::Button;
    c.name = key;
    c.icon = icon;
    c.toolTip = toolTip;
    c.handler = std::move(handler);
    return c;
}

Command Command::buttonSeparator()
{
    Command c;
    c.kind = Kind::ButtonSeparator;
    return c;
}

Command Command::navigator(RecordSource* source)
{
    Command c;
    c.kind = Kind::Navigator;
    c.source = source;
    return c;
}

Command& Command::on(QList<int> states)
{
    // Appends rather than replaces, so calls add up: on({1}).on({2}) enables the command in both
    // states.
    onIn += states;
    return *this;
}

Command& Command::off(QList<int> states)
{
    offIn += states;
    return *this;
}

Command& Command::offWhilePending()
{
    // Pending goes into offIn and Browsing into onIn; NoRecord and a window's own states leave the
    // command as it was.
    return off({Pending}).on({Browsing});
}

Command& Command::onlyWhen(int condition)
{
    conditions << condition;
    return *this;
}

QList<Command> gestionMenu(const QList<SiblingEntry>& entries)
{
    QList<Command> rows{Command::menu(QStringLiteral("mnuGestion"), QStringLiteral("&Gestión"))};
    for (const SiblingEntry& e : entries) {
        // Stays null only for a value outside the enum, and a null function pointer makes the
        // item's handler empty.
        void (*launch)() = nullptr;
        switch (e.program) {
        case Sibling::Parejas: launch = &Llamadas::LanzarParejas; break;
        case Sibling::Criadores: launch = &Llamadas::LanzarCriadores; break;
        case Sibling::Aviarios: launch = &Llamadas::LanzarAviarios; break;
        case Sibling::Variedades: launch = &Llamadas::LanzarVariedades; break;
        case Sibling::Pajaros: launch = &Llamadas::LanzarPajaros; break;
        }
        rows << Command::item(e.name, e.caption, QStringLiteral("mnuGestion"), QKeySequence(), launch);
    }
    return rows;
}

QList<Command> ayudaMenu(QWidget* window, const QList<HelpEntry>& entries)
{
    QList<Command> rows{Command::menu(QStringLiteral("mnuhelp"), QStringLiteral("Ay&uda"))};
    for (const HelpEntry& e : entries) {
        std::function<void()> handler;
        // A General entry keeps an empty handler, so its item does nothing.
        if (e.kind == HelpEntry::About)
            handler = [window] {
                // The display name falls back to the application name set by prepareApplication.
                frmAbout::mostrar(window, QApplication::applicationDisplayName(),
                                  QApplication::applicationVersion());
            };
        rows << Command::item(e.name, e.caption, QStringLiteral("mnuhelp"), QKeySequence(), handler);
    }
    return rows;
}

Command ayudaButton(QWidget* window, const QString& title)
{
    return Command::button(QStringLiteral("Ayuda"), Icons::help(), QStringLiteral("Ayuda"), [window, title] {
        Prompts::message(window, QStringLiteral("La ayuda no está disponible"), title);
    });
}

QList<Command> archivoMenu(QWidget* window, const QList<Command>& first)
{
    const QString archivo = QStringLiteral("mnuArchivo");
    QList<Command> rows{Command::menu(archivo, QStringLiteral("&Archivo"))};
    // The separator is added only when there are commands above it.
    if (!first.isEmpty())
        rows << first << Command::separator(archivo);
    // The lambda holds the window pointer, so the window has to outlive this command.
    rows << Command::item(QStringLiteral("mnuClose"), QStringLiteral("&Cerrar sesión"), archivo, Qt::CTRL | Qt::Key_F4,
                          [window] { window->close(); });
    return rows;
}

Command comprobarDatos(const QString& parent, std::function<void()> handler)
{
    return Command::item(QStringLiteral("mnuComprobar"), QStringLiteral("Com&probar datos"), parent, Qt::Key_F7,
                         std::move(handler));
}

QList<Command> irAlMenu(RecordSource* source, const QString& parent, const MoveCaptions& captions)
{
    const QString ir = QStringLiteral("mnuGo");
    // Turns a BaseDatos move into a handler that applies it to source; the pointer is captured, so
    // source has to outlive the commands.
    auto mover = [source](void (*move)(RecordSource&)) { return [source, move] { move(*source); }; };
    // mnuAfter carries the previous move, on Ctrl+S.
    return {
        Command::menu(ir, captions.menu, parent),
        Command::item(QStringLiteral("mnuFirst"), captions.first, ir, Qt::CTRL | Qt::Key_A,
                      mover(&BaseDatos::PrimerRegistro)),
        Command::item(QStringLiteral("mnuLast"), captions.last, ir, Qt::CTRL | Qt::Key_Z,
                      mover(&BaseDatos::UltimoRegistro)),
        Command::item(QStringLiteral("mnuNext"), captions.next, ir, Qt::CTRL | Qt::Key_D,
                      mover(&BaseDatos::RegistroSiguiente)),
        Command::item(QStringLiteral("mnuAfter"), captions.previous, ir, Qt::CTRL | Qt::Key_S,
                      mover(&BaseDatos::RegistroAnterior)),
    };
}

} // namespace torvel
