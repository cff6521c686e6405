#pragma once

// Driving a window as a user does: its controls and commands are found by
// their object names, and commands run only when they are enabled.

#include <QAction>
#include <QMainWindow>
#include <QObject>
#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <stdexcept>

namespace torvel::test {

// The child of `parent` with this object name and class; a missing one
// fails the test (Qt Test reports the exception).
template <typename T = QWidget>
T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        throw std::runtime_error(("no hay un control llamado " + name).toStdString());
    return found;
}

// A menu item or toolbar button of the window (a button by its key).
inline QAction* command(const QWidget* window, const QString& name)
{
    return child<QAction>(window, name);
}

// Runs a command as the user would: only when it is enabled. False when it
// is disabled.
inline bool trigger(const QWidget* window, const QString& name)
{
    QAction* action = command(window, name);
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

inline QAction* command(const QWidget& window, const QString& name)
{
    return command(&window, name);
}
inline bool trigger(const QWidget& window, const QString& name)
{
    return trigger(&window, name);
}

// The toolbar's button of a key, to click it.
inline QToolButton* toolButton(const QMainWindow* window, const QString& key)
{
    auto* toolbar = child<QToolBar>(window, QStringLiteral("Toolbar1"));
    return qobject_cast<QToolButton*>(toolbar->widgetForAction(command(window, key)));
}

// A window loaded on the data directory of the running TestData; nullptr
// when its load was cancelled or failed.
template <typename W>
std::unique_ptr<W> openWindow()
{
    auto w = std::make_unique<W>();
    if (!w->cargar())
        return nullptr;
    return w;
}

} // namespace torvel::test
