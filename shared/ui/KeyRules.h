#pragma once

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QFocusEvent;
class QWidget;

namespace torvel {

// The keyboard of one window or dialog, written once for every window:
//  - Enter in an entry box moves the focus along the window's chain: to a
//    given control, or to the one SiguienteControl picks by tab index; the
//    key is then discarded or passed on to the box, as the window says.
//  - Enter on a focused button presses it (no button is a default button).
//  - The window's enabled menu shortcuts come before a box's own editing
//    keys (Ctrl+A, Ctrl+Z, Shift+Del...).
//  - Esc is ignored, unless the dialog says it closes it.
//  - Leaving a box runs what the window gives for it.
// Keys of other windows (a dialog opened from this one) are not touched.
class KeyRules : public QObject {
    Q_OBJECT
public:
    enum class EnterKey { PassOn, Discard };
    enum class Escape { Ignore, Close };
    // Which losses of the focus count as leaving a box: any, or only the
    // user's going on to another control of the shown window (not to
    // another window, a menu or a popup, nor the window closing).
    enum class Leaving { Any, ToAnotherControl };

    explicit KeyRules(QWidget* window);
    ~KeyRules() override;

    // Enter in `from` (or inside it: a combo's box) gives `to` the focus,
    // when `to` is visible.
    void enterMovesTo(QWidget* from, QWidget* to, EnterKey key = EnterKey::PassOn);
    // Enter in `from` gives the focus to the control that SiguienteControl
    // picks, when it is visible.
    void enterFollowsTabIndex(QWidget* from, EnterKey key = EnterKey::PassOn);
    // Enter in `from` runs the handler; it returns true to discard the key.
    void onEnter(QWidget* from, std::function<bool()> handler);
    // Leaving `box` runs the handler, after those given before for it.
    void onLeave(QWidget* box, Leaving leaving, std::function<void()> handler);

    void setEscape(Escape escape) { escape_ = escape; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control of a rule that holds w (w itself or an ancestor), or null.
    QWidget* ruleOwner(QWidget* w) const;
    bool menuShortcutWins(QEvent* event) const;
    void left(QWidget* box, const QFocusEvent* event) const;

    struct LeaveRule {
        Leaving leaving;
        std::function<void()> handler;
    };

    QPointer<QWidget> window_;
    QHash<QWidget*, std::function<bool()>> enter_;
    QMultiHash<QWidget*, LeaveRule> leave_;
    Escape escape_ = Escape::Ignore;
};

} // namespace torvel
