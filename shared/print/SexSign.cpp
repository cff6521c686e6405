/*
 * Draws the birds' sex signs in a 32-unit square that is translated and scaled onto any square,
 * and gives the colour for each sex. Males and females get their own sign and colour. An
 * undetermined bird gets the female sign drawn twice, each time clipped to one half.
 */
#include "print/SexSign.h"

#include <QPainter>
#include <QPen>

namespace torvel::SexSign {

namespace {

// Both signs are drawn in a square 32 units wide.
constexpr double side = 32;

// A circle with an arrow leaving its top right. The pen is 3 units wide with round caps.
void male(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 10, 16, 16));
    p.drawLine(QPointF(17, 13), QPointF(27, 3));
    p.drawLine(QPointF(19, 3), QPointF(27, 3));
    p.drawLine(QPointF(27, 3), QPointF(27, 11));
}

void female(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 2, 16, 16));
    p.drawLine(QPointF(16, 18), QPointF(16, 30));
    p.drawLine(QPointF(11, 25), QPointF(21, 25));
}

} // namespace

void draw(QPainter& painter, const QRectF& square, Pajaro::Sexo sexo)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(square.topLeft());
    // A 16 by 16 square scales by 0.5 on both axes, so the 3-unit pen draws 1.5 wide. A square
    // that is not square stretches the sign.
    painter.scale(square.width() / side, square.height() / side);
    switch (sexo) {
    case Pajaro::Sexo::Macho:
        male(painter, macho);
        break;
    case Pajaro::Sexo::Hembra:
        female(painter, hembra);
        break;
    case Pajaro::Sexo::Indeterminado:
        // The inner save and restore drop the left-half clip before the right half is set, so the
        // two clips never meet in an empty area.
        painter.save();
        painter.setClipRect(QRectF(0, 0, side / 2, side), Qt::IntersectClip);
        female(painter, macho);
        painter.restore();
        painter.setClipRect(QRectF(side / 2, 0, side / 2, side), Qt::IntersectClip);
        female(painter, hembra);
        break;
    case Pajaro::Sexo::Otro:
        break;
    }
    // Undoes the hint, transform and clip, leaving the caller's painter as it was.
    painter.restore();
}

QColor colour(Pajaro::Sexo sexo)
{
    switch (sexo) {
    case Pajaro::Sexo::Macho: return macho;
    case Pajaro::Sexo::Hembra: return hembra;
    case Pajaro::Sexo::Indeterminado:
    // Both fall through to the black below.
    case Pajaro::Sexo::Otro: break;
    }
    return Qt::black;
}

} // namespace torvel::SexSign
