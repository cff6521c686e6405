#pragma once

#include "ui/Command.h"
#include "ui/FormParts.h"

#include <QList>
#include <QMainWindow>
#include <QSet>
#include <functional>

class QAction;
class QMenu;
class QToolBar;

namespace torvel {

// The base of every register window of the suite: a fixed window without a
// maximise button. A window holds its controls, its command table, its
// binding list and one handler per event; this base turns the command
// table into menus and a toolbar, enables the commands from the state the
// window enters, and on closing puts the normal pointer back and closes the
// sources, which saves a pending edit. Its keys, sources and size are the
// form's parts (FormParts).
class RegisterWindow : public QMainWindow, protected FormParts {
    Q_OBJECT
public:
    explicit RegisterWindow(const QString& objectName, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    // A menu item or toolbar button by its object name (a button by its
    // key); nullptr when the table has none.
    QAction* command(const QString& name) const;
    QMenu* menu(const QString& name) const;
    int commandState() const { return state_; }

protected:
    // Builds the menu bar and the toolbar (object name Toolbar1) from the
    // table, in its order; every command starts enabled.
    void setCommands(const QList<Command>& table);
    // Enables and disables the commands of the table as the state says.
    void setCommandState(int state);
    // A condition of what the window shows, apart from its state: the
    // commands that need it are on only while it holds (and their state
    // allows them). No condition holds until the window says so.
    void setCondition(int condition, bool holds);

    // Runs a command; a DataError it throws is shown with its description.
    void run(const std::function<void()>& command);

    void closeEvent(QCloseEvent* event) override;
    // Runs first when the window closes, before the sources are closed.
    virtual void unload() {}

private:
    struct Row {
        Command command;
        QAction* action = nullptr;
        bool stateAllows = true; // as the states met so far left it
    };
    // Enables the row's command as its state and its conditions say.
    void apply(const Row& row) const;

    QList<Row> rows_;
    QSet<int> conditions_; // those that hold
    QToolBar* toolbar_ = nullptr;
    int state_ = Browsing;
};

} // namespace torvel
