/*
 * A one-line status text that paints its whole text, cut short on the right to the widget's width,
 * and keeps the full text as its tooltip; the Ignored horizontal policy and zero-width hint stop a
 * long text from widening the window.
 */
#include "ui/StatusText.h"

#include <QPainter>

namespace torvel {

StatusText::StatusText(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setToolTip(text_);
    update();
}

QSize StatusText::sizeHint() const
{
    // Width 0 so the layout sizes it; height is one font line plus 4 pixels of padding.
    return QSize(0, fontMetrics().height() + 4);
}

QSize StatusText::minimumSizeHint() const
{
    return sizeHint();
}

void StatusText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(2, 0, -2, 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}

} // namespace torvel
