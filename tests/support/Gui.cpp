#include "support/Gui.h"

#include <QDialog>
#include <QTest>

namespace torvel::test {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80 && ch.isPrint())
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

namespace {
constexpr int kPollMs = 20;
}

ModalDriver::ModalDriver(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act,
                         int timeoutMs)
    : matches_(std::move(matches)), act_(std::move(act)), remainingMs_(timeoutMs), stuckMs_(timeoutMs)
{
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
    timer_.start();
}

void ModalDriver::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (done_) {
        // The action ran but left its dialog up (keys that went elsewhere,
        // a click that missed): it is rejected after the time-out, so the
        // test fails on what it checks instead of hanging in exec().
        if (modal && modal == acted_ && (stuckMs_ -= kPollMs) <= 0) {
            timer_.stop();
            stuck_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        } else if (!acted_) {
            timer_.stop();
        }
        return;
    }
    if (!timedOut_ && modal && matches_(modal)) {
        // Keys go where the focus is: the action waits until the dialog is
        // the active window, which may come a moment after it shows, for a
        // second at most.
        const QWidget* focus = QApplication::focusWidget();
        const bool settled = modal->isActiveWindow() && (!focus || focus->window() == modal);
        if (!settled && (settleMs_ -= kPollMs) > 0)
            return;
        done_ = true;
        acted_ = modal;
        act_(modal);
        return;
    }
    if (!timedOut_) {
        remainingMs_ -= kPollMs;
        if (remainingMs_ > 0)
            return;
        timedOut_ = true;
    }
    // Past the time-out every modal that comes up is closed, as long as the
    // driver lives, so a late or wrong dialog cannot hang the test.
    if (modal) {
        if (seen_.isEmpty())
            seen_ = QString::fromLatin1(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

} // namespace torvel::test
