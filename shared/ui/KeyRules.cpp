/*
 * Enforces one window's keyboard rules through an application-wide event filter: Enter rules per
 * control, focus-leaving handlers per box, Escape, and menu shortcuts that beat the box's own
 * keys. eventFilter keeps only key presses, shortcut overrides and focus losses of widgets in the
 * window. A focus loss runs the box's leave handlers; a shortcut override yields to an enabled
 * action with that shortcut; a key press handles Escape, then Enter through the nearest ancestor
 * with a rule, or by clicking an enabled button. Each rule is dropped when its widget is
 * destroyed.
 */
#include "ui/KeyRules.h"

#include "ui/General.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

namespace torvel {

namespace {

bool isEnter(const QKeyEvent* key)
{
    // The keypad's Enter counts as well.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Parented to the window, so it is deleted with it, and the destructor removes the application
// filter.
KeyRules::KeyRules(QWidget* window) : QObject(window), window_(window)
{
    // Seen before the focused control gets the key, for every control of
    // the window, also those made later.
    qApp->installEventFilter(this);
}

KeyRules::~KeyRules()
{
    qApp->removeEventFilter(this);
}

void KeyRules::enterMovesTo(QWidget* from, QWidget* to, EnterKey key)
{
    // A QPointer notices a target deleted after the rule was set; the handler's return value tells
    // eventFilter whether the Enter key is consumed.
    QPointer<QWidget> target(to);
    onEnter(from, [target, key] {
        if (target && target->isVisible())
            target->setFocus(Qt::TabFocusReason);
        return key == EnterKey::Discard;
    });
}

void KeyRules::enterFollowsTabIndex(QWidget* from, EnterKey key)
{
    onEnter(from, [this, key] {
        // The next control is found at the time of the press, from whichever control then has the
        // focus.
        QWidget* next = General::SiguienteControl(window_);
        if (next && next->isVisible())
            next->setFocus(Qt::TabFocusReason);
        return key == EnterKey::Discard;
    });
}

void KeyRules::onEnter(QWidget* from, std::function<bool()> handler)
{
    enter_.insert(from, std::move(handler));
    connect(from, &QObject::destroyed, this, [this, from] { enter_.remove(from); });
}

void KeyRules::onLeave(QWidget* box, Leaving leaving, std::function<void()> handler)
{
    // A box may get several leave rules, so the destruction cleanup is connected only with the
    // first.
    if (!leave_.contains(box))
        connect(box, &QObject::destroyed, this, [this, box] { leave_.remove(box); });
    leave_.insert(box, LeaveRule{leaving, std::move(handler)});
}

void KeyRules::left(QWidget* box, const QFocusEvent* event) const
{
    const Qt::FocusReason reason = event->reason();
    // Focus lost because the window was deactivated or a popup opened is not a move to another
    // control, nor is any loss while the window is hidden.
    const bool toAnotherControl =
        window_->isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    // In the order given: a multi-hash hands back the last one first.
    QList<LeaveRule> rules = leave_.values(box);
    std::reverse(rules.begin(), rules.end());
    for (const LeaveRule& rule : std::as_const(rules))
        if (rule.leaving == Leaving::Any || toAnotherControl)
            rule.handler();
}

QWidget* KeyRules::ruleOwner(QWidget* w) const
{
    // The rule of the widget itself or of its nearest ancestor applies, searching no higher than
    // the window.
    for (QWidget* c = w; c; c = c->parentWidget()) {
        if (enter_.contains(c))
            return c;
        if (c == window_)
            break;
    }
    return nullptr;
}

// An enabled command of this window with the shortcut pressed: the box lets
// the shortcut through instead of taking the key for its own editing.
bool KeyRules::menuShortcutWins(QEvent* event) const
{
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const auto actions = window_->findChildren<QAction*>();
    for (const QAction* action : actions) {
        // Only each action's primary shortcut is compared with the full key combination pressed.
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

bool KeyRules::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::FocusOut)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !window_ || w->window() != window_)
        return false;

    if (type == QEvent::FocusOut) {
        if (leave_.contains(w))
            left(w, static_cast<QFocusEvent*>(event));
        return false;
    }

    if (type == QEvent::ShortcutOverride) {
        if (menuShortcutWins(event)) {
            // Ignoring the override leaves the key to the shortcut system; returning true keeps
            // the box from seeing it.
            event->ignore();
            return true;
        }
        return false;
    }

    auto* key = static_cast<QKeyEvent*>(event);
    // Escape with no modifier is always consumed, but closes the window only when escape_ is
    // Escape::Close.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        if (escape_ == Escape::Close) {
            window_->close();
        }
        return true;
    }
    if (!isEnter(key))
        return false;
    if (QWidget* owner = ruleOwner(w))
        return enter_.value(owner)();
    // Without a rule, Enter on an enabled button clicks it; on any other control the key goes on
    // to it.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isEnabled()) {
        button->click();
        return true;
    }
    return false;
}

} // namespace torvel
