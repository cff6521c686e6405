#include "ui/General.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace torvel::General {

namespace {

const char* const kTabIndex = "torvelTabIndex";

// Only text boxes and command buttons take part in the Enter chain.
bool isChainKind(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPushButton*>(w);
}

// The control of the form that has the focus: the application's focus when
// it lies inside the form, else the control the form last gave focus to.
// A focused inner part (a combo's line edit, a view's viewport) stands for
// the nearest enclosing control that carries a tab index.
QWidget* activeControl(QWidget* form)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || !form->isAncestorOf(w))
        w = form->focusWidget();
    for (QWidget* c = w; c && c != form; c = c->parentWidget()) {
        if (tabIndex(c) >= 0)
            return c;
    }
    return w;
}

} // namespace

void CentrarFormulario(QWidget* form)
{
    QScreen* screen = form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = form->frameGeometry().size();
    form->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

QWidget* SiguienteControl(QWidget* form)
{
    QWidget* active = activeControl(form);
    const int t = active ? tabIndex(active) : -1;
    if (t >= 0) {
        const auto controls = form->findChildren<QWidget*>();
        for (QWidget* c : controls) {
            if (isChainKind(c) && tabIndex(c) == t + 1)
                return c;
        }
    }
    return active;
}

void setTabIndexes(const QList<QWidget*>& controls)
{
    QWidget* previous = nullptr;
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* c = controls.at(i);
        if (!c)
            continue;
        c->setProperty(kTabIndex, i);
        if (c->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, c);
            previous = c;
        }
    }
}

int tabIndex(const QWidget* control)
{
    const QVariant v = control ? control->property(kTabIndex) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

int BuscarSeparador(const QString& set, const QString& text, bool restart)
{
    // One position for the whole program: a split must not be interleaved
    // with another.
    static int position = 0;
    if (restart)
        position = 0;
    for (int i = position + 1; i <= text.size(); ++i) {
        if (set.contains(text.at(i - 1))) {
            position = i;
            return i;
        }
    }
    position = 0;
    return 0;
}

namespace {

// Selects the whole text of a box when it gets the focus. A line box keeps
// it selected also after the click that gave it the focus; in a notes box
// that click places the cursor, so a word typed there does not replace
// every line of the notes.
class SelectAllOnFocus : public QObject {
public:
    SelectAllOnFocus(QObject* parent, bool afterClick) : QObject(parent), afterClick_(afterClick) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            selectAll(box);
            if (afterClick_) {
                // A click that gave the focus places the cursor after this.
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus())
                        selectAll(box);
                });
            }
        }
        return false;
    }

private:
    static void selectAll(QWidget* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->selectAll();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            notes->selectAll();
    }

    bool afterClick_;
};

// A line box selects its whole text when the focus comes by the keyboard;
// the box is told instead that the focus came by other means.
class SelectNothingOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || resending_)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent other(QEvent::FocusIn, Qt::OtherFocusReason);
        resending_ = true;
        QCoreApplication::sendEvent(watched, &other);
        resending_ = false;
        return true;
    }

private:
    bool resending_ = false;
};

} // namespace

QLineEdit* hiddenBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setVisible(false);
    return box;
}

void selectNothingOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectNothingOnFocus(box));
}

void selectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllOnFocus(box, true));
}

void selectAllOnFocus(QPlainTextEdit* box)
{
    box->installEventFilter(new SelectAllOnFocus(box, false));
}

} // namespace torvel::General
