/*
 * Turns a table of Command rows into the window's menu bar and toolbar, and keeps one Row per
 * command so later calls can find its action by name and switch it on or off. Whether a command is
 * enabled depends on two inputs: setCommandState updates a row's stateAllows only for states named
 * in its onIn or offIn, and setCondition keeps the set of conditions that hold. apply combines the
 * two. Menus are found only among rows already added, so a menu must come before its submenus and
 * items in the table. Closing runs unload, then closeSources, with the normal pointer put back
 * before and after.
 */
#include "ui/RegisterWindow.h"

#include "store/DataError.h"
#include "ui/BaseDatos.h"
#include "ui/BusyPointer.h"
#include "ui/General.h"
#include "ui/KeyRules.h"
#include "ui/RecordSource.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace torvel {

RegisterWindow::RegisterWindow(const QString& objectName, QWidget* parent)
    : QMainWindow(parent), FormParts(this, Kind::Window, Border::Fixed)
{
    setObjectName(objectName);
}

RegisterWindow::~RegisterWindow()
{
    BusyPointer::normal();
}

void RegisterWindow::setCommands(const QList<Command>& table)
{
    for (const Command& c : table) {
        Row row{c, nullptr};
        switch (c.kind) {
        case Command::Kind::Menu: {
            // The parent is searched only in rows added so far; an unknown or later parent gives
            // nullptr, and the menu then goes on the menu bar.
            QMenu* parentMenu = c.parent.isEmpty() ? nullptr : menu(c.parent);
            auto* m = new QMenu(c.caption, this);
            m->setObjectName(c.name);
            if (parentMenu)
                parentMenu->addMenu(m);
            else
                menuBar()->addMenu(m);
            row.action = m->menuAction();
            break;
        }
        case Command::Kind::Item: {
            auto* action = new QAction(c.caption, this);
            action->setObjectName(c.name);
            action->setShortcut(c.shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
            // An item whose parent menu is not found is still created and recorded, so command()
            // finds it, but it appears in no menu.
            if (QMenu* m = menu(c.parent))
                m->addAction(action);
            row.action = action;
            break;
        }
        case Command::Kind::Separator:
            if (QMenu* m = menu(c.parent))
                m->addSeparator();
            break;
        case Command::Kind::Button: {
            // The toolbar is created at the first Button, so a window without buttons has none,
            // and a ButtonSeparator met before any button is dropped.
            if (!toolbar_) {
                toolbar_ = addToolBar(QString());
                toolbar_->setObjectName(QStringLiteral("Toolbar1"));
                toolbar_->setMovable(false);
                toolbar_->setFloatable(false);
                toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
                toolbar_->toggleViewAction()->setVisible(false);
            }
            auto* action = new QAction(c.icon, QString(), this);
            action->setObjectName(c.name);
            action->setData(c.name);
            action->setToolTip(c.toolTip);
            toolbar_->addAction(action);
            row.action = action;
            break;
        }
        case Command::Kind::ButtonSeparator:
            if (toolbar_)
                toolbar_->addSeparator();
            break;
        // A Navigator row gets no action; apply enables its source instead.
        case Command::Kind::Navigator:
            break;
        }
        if (row.action && c.handler) {
            // The handler is copied into the lambda, so the connection does not depend on the
            // table outliving this call.
            const auto handler = c.handler;
            connect(row.action, &QAction::triggered, this, [this, handler] { run(handler); });
        }
        // Rows with conditions are applied at once, so they start off unless setCondition has
        // already reported each of their conditions as holding.
        if (!c.conditions.isEmpty())
            apply(row);
        rows_.append(row);
    }
}

QAction* RegisterWindow::command(const QString& name) const
{
    // Menu rows are skipped, so a menu and an item with the same name never clash here; among
    // duplicate items the first in the table wins.
    for (const Row& row : rows_)
        if (row.action && row.command.kind != Command::Kind::Menu && row.command.name == name)
            return row.action;
    return nullptr;
}

QMenu* RegisterWindow::menu(const QString& name) const
{
    for (const Row& row : rows_)
        if (row.action && row.command.kind == Command::Kind::Menu && row.command.name == name)
            return row.action->menu();
    return nullptr;
}

void RegisterWindow::setCommandState(int state)
{
    state_ = state;
    for (Row& row : rows_) {
        const Command& c = row.command;
        // A state in neither list leaves the row as it was: with onIn {A} and offIn {B}, entering
        // A turns it on, B turns it off, and any other state keeps the last of those.
        const bool on = c.onIn.contains(state);
        if (!on && !c.offIn.contains(state))
            continue;
        row.stateAllows = on;
        apply(row);
    }
}

void RegisterWindow::setCondition(int condition, bool holds)
{
    if (holds)
        conditions_.insert(condition);
    else
        conditions_.remove(condition);
    // std::as_const keeps the loop from detaching the implicitly shared list.
    for (const Row& row : std::as_const(rows_))
        if (row.command.conditions.contains(condition))
            apply(row);
}

void RegisterWindow::apply(const Row& row) const
{
    bool on = row.stateAllows;
    // Every condition of the row must hold; a row with no conditions follows its state alone.
    for (int condition : row.command.conditions)
        on = on && conditions_.contains(condition);
    if (row.command.kind == Command::Kind::Navigator) {
        if (row.command.source)
            row.command.source->setEnabled(on);
    } else if (row.action) {
        row.action->setEnabled(on);
    }
}

void RegisterWindow::run(const std::function<void()>& command)
{
    BaseDatos::runCommand(this, command);
}

void RegisterWindow::closeEvent(QCloseEvent* event)
{
    BusyPointer::normal();
    // unload runs while the sources are still open, so a subclass can still use them.
    unload();
    closeSources();
    BusyPointer::normal();
    QMainWindow::closeEvent(event);
}

} // namespace torvel
