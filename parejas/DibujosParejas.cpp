/*
 * Paints the two toolbar icons with Icons::draw. tria draws a red circle with an arrow at its
 * upper right beside a green circle with a cross below it. anillas draws two overlapping thick
 * rings, one gold and one grey.
 */
#include "DibujosParejas.h"

#include "ui/Icons.h"

#include <QPainter>

namespace torvel::DibujosParejas {

QIcon tria()
{
    return Icons::draw([](QPainter& p) {
        // No brush, so the ellipses are drawn as outlines and the signs stay open circles.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(2, 12, 12, 12));
        p.drawLine(QPointF(12, 14), QPointF(17, 8));
        p.drawLine(QPointF(13, 8), QPointF(17, 8));
        p.drawLine(QPointF(17, 8), QPointF(17, 12));
        p.setPen(QPen(QColor(0, 130, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(17, 6, 12, 12));
        p.drawLine(QPointF(23, 18), QPointF(23, 29));
        p.drawLine(QPointF(19, 25), QPointF(27, 25));
    });
}

QIcon anillas()
{
    return Icons::draw([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // A 4-pixel pen with no fill makes the ellipses look like rings rather than discs.
        p.setPen(QPen(QColor(190, 150, 0), 4));
        p.drawEllipse(QRectF(3, 8, 15, 15));
        p.setPen(QPen(QColor(120, 120, 140), 4));
        p.drawEllipse(QRectF(14, 10, 15, 15));
    });
}

} // namespace torvel::DibujosParejas
