#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace torvel {

class RecordSource;

// The state of a window's commands. Every window has these three; a window
// with more states numbers its own from FirstOwnState on.
enum CommandState : int {
    Browsing = 0,     // a stored record is shown
    Pending = 1,      // a new record waits to be stored
    NoRecord = 2,     // nothing to show
    FirstOwnState = 10
};

// One row of a window's command table: a menu, a menu item, a toolbar
// button, a separator, or the window's navigator. The window gets its menus
// and toolbar from the table, in table order, and which commands are
// enabled follows from the state it enters (RegisterWindow::setCommandState)
// and, for a command that needs one, from a condition of what the window
// shows, apart from its state (RegisterWindow::setCondition).
struct Command {
    enum class Kind { Menu, Item, Separator, Button, ButtonSeparator, Navigator };

    Kind kind = Kind::Item;
    QString name;      // object name; a toolbar button's key
    QString caption;   // with its access key
    QString parent;    // object name of the menu that holds it; empty: the menu bar
    QKeySequence shortcut;
    QIcon icon;
    QString toolTip;
    std::function<void()> handler; // none: the command does nothing
    RecordSource* source = nullptr; // for the navigator
    QList<int> onIn;   // states that enable it
    QList<int> offIn;  // states that disable it; any other state leaves it as it is
    QList<int> conditions; // it is on only while all of these hold

    static Command menu(const QString& name, const QString& caption, const QString& parent = QString());
    static Command item(const QString& name, const QString& caption, const QString& parent,
                        const QKeySequence& shortcut = QKeySequence(), std::function<void()> handler = {});
    static Command separator(const QString& parent);
    static Command button(const QString& key, const QIcon& icon, const QString& toolTip,
                          std::function<void()> handler = {});
    static Command buttonSeparator();
    static Command navigator(RecordSource* source);

    // Enabled in these states, disabled in those.
    Command& on(QList<int> states);
    Command& off(QList<int> states);
    // The usual rule of a register: off while a new record is pending, on
    // again once it has been stored.
    Command& offWhilePending();
    // On only while the condition holds, whatever the state allows.
    Command& onlyWhen(int condition);
};

// The programs a "&Gestión" menu starts.
enum class Sibling { Parejas, Criadores, Aviarios, Variedades, Pajaros };

// The "&Gestión" menu (mnuGestion) with one item per sibling, in the order
// and with the object names and captions given.
struct SiblingEntry {
    Sibling program;
    QString name;
    QString caption;
};
QList<Command> gestionMenu(const QList<SiblingEntry>& entries);

// The "Ay&uda" menu (mnuhelp): the About box of the running program under
// aboutCaption, and an item without action ("General") under
// generalCaption; the one given first comes first.
struct HelpEntry {
    enum Kind { About, General } kind;
    QString name;
    QString caption;
};
QList<Command> ayudaMenu(QWidget* window, const QList<HelpEntry>& entries);

// The toolbar's "Ayuda" button: the message "La ayuda no está disponible"
// under the title given, with an OK button and no icon.
Command ayudaButton(QWidget* window, const QString& title);

// The "&Archivo" menu (mnuArchivo) with "&Cerrar sesión" (mnuClose, Ctrl+F4),
// which closes window; above it, and a separator, the commands given (a
// window's documents on paper) with mnuArchivo as their menu.
QList<Command> archivoMenu(QWidget* window, const QList<Command>& first = {});

// "Com&probar datos" (mnuComprobar, F7) under parent: the check of the
// records, with its findings in a window of their own (frmComprobar).
Command comprobarDatos(const QString& parent, std::function<void()> handler);

// The "Ir al" menu (mnuGo) under parent with the four moves of source:
// mnuFirst, mnuLast, mnuNext and mnuAfter on Ctrl+A, Z, D and S, in each
// window's own wording.
struct MoveCaptions {
    QString menu;
    QString first;
    QString last;
    QString next;
    QString previous;
};
QList<Command> irAlMenu(RecordSource* source, const QString& parent, const MoveCaptions& captions);

} // namespace torvel
