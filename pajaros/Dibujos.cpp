#include "Dibujos.h"

#include "ui/Icons.h"

#include <QPainter>

namespace torvel::Dibujos {

namespace {

const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);

void signoMacho(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 10, 16, 16));
    p.drawLine(QPointF(17, 13), QPointF(27, 3));
    p.drawLine(QPointF(19, 3), QPointF(27, 3));
    p.drawLine(QPointF(27, 3), QPointF(27, 11));
}

void signoHembra(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 2, 16, 16));
    p.drawLine(QPointF(16, 18), QPointF(16, 30));
    p.drawLine(QPointF(11, 25), QPointF(21, 25));
}

} // namespace

QList<QIcon> sexos()
{
    const QIcon macho = Icons::draw([](QPainter& p) { signoMacho(p, kRojo); });
    const QIcon hembra = Icons::draw([](QPainter& p) { signoHembra(p, kAzul); });
    const QIcon indeterminado = Icons::draw([](QPainter& p) {
        p.save();
        p.setClipRect(QRectF(0, 0, 16, 32));
        signoHembra(p, kRojo);
        p.restore();
        p.setClipRect(QRectF(16, 0, 16, 32));
        signoHembra(p, kAzul);
    });
    return {macho, hembra, indeterminado};
}

} // namespace torvel::Dibujos
