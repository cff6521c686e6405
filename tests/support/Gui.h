#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace torvel::test {

// Types a text into a widget. Characters outside ASCII go one by one as key
// events that carry only their text: QTest::keyClicks aborts on them here.
void typeText(QWidget* widget, const QString& text);

// Shows a top-level window and makes it the active one, so focus and
// shortcuts work. False when it did not become active.
[[nodiscard]] bool activate(QWidget* window);

// Acts on a modal dialog that a later call opens with exec(). Arm it before
// the click that opens the dialog: a timer polls the active modal widget
// until one of class T is up and runs the action on it. When none comes in
// time, whatever modal is up is rejected so the test fails instead of
// hanging (and so is any modal that comes later, while the driver lives);
// check done() or timedOut() afterwards. The action waits (a second at most)
// until the dialog is the active window, where keys reach it; a dialog the
// action leaves up is rejected after the time-out (stuck()).
//
//     auto modal = whenModal<frmAnillas>([](frmAnillas* d) { ...; d->accept(); });
//     QTest::mouseClick(button, Qt::LeftButton);
//     QVERIFY(modal->done());
//
// A QVERIFY inside the action only leaves the action; record what matters
// and check it in the test.
class ModalDriver : public QObject {
    Q_OBJECT
public:
    ModalDriver(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act,
                int timeoutMs);

    bool done() const { return done_; }         // the action ran
    bool timedOut() const { return timedOut_; } // no matching modal came
    bool stuck() const { return stuck_; }       // the action left its modal up; it was rejected
    QString seen() const { return seen_; }      // class of the modal closed on time-out

private:
    void poll();

    std::function<bool(QWidget*)> matches_;
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    int remainingMs_;
    int stuckMs_;
    int settleMs_ = 1000;
    QPointer<QWidget> acted_;
    bool done_ = false;
    bool stuck_ = false;
    bool timedOut_ = false;
    QString seen_;
};

template <typename T>
std::unique_ptr<ModalDriver> whenModal(std::function<void(T*)> act, int timeoutMs = 5000)
{
    return std::make_unique<ModalDriver>(
        [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
        [act](QWidget* w) { act(qobject_cast<T*>(w)); }, timeoutMs);
}

} // namespace torvel::test
