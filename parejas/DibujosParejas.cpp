#include "DibujosParejas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace torvel::DibujosParejas {

namespace {

// Draws on a transparent square of 32 logical units, at the usual sizes.
QIcon dibujo(const std::function<void(QPainter&)>& pinta)
{
    QIcon icon;
    for (int lado : {16, 24, 32, 48}) {
        QPixmap pixmap(lado, lado);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lado / 32.0, lado / 32.0);
        pinta(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void nido(QPainter& p)
{
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(200, 150, 90));
    QPainterPath casa;
    casa.moveTo(4, 14);
    casa.lineTo(14, 5);
    casa.lineTo(24, 14);
    casa.lineTo(24, 29);
    casa.lineTo(4, 29);
    casa.closeSubpath();
    p.drawPath(casa);
    p.setBrush(QColor(60, 40, 20));
    p.drawEllipse(QRectF(10, 15, 8, 8));
}

void pajaro(QPainter& p, const QColor& color, double x, double y, bool mirando)
{
    p.save();
    p.translate(x, y);
    if (!mirando)
        p.scale(-1, 1);
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(-6, -4, 11, 8)); // body
    p.drawEllipse(QRectF(2, -8, 6, 6));   // head
    QPolygonF cola;
    cola << QPointF(-5, -1) << QPointF(-11, -4) << QPointF(-10, 2);
    p.drawPolygon(cola);
    p.setBrush(QColor(240, 150, 30));
    QPolygonF pico;
    pico << QPointF(8, -6) << QPointF(11, -5) << QPointF(8, -4);
    p.drawPolygon(pico);
    p.restore();
}

} // namespace

QIcon nuevo()
{
    return dibujo([](QPainter& p) {
        nido(p);
        p.setPen(QPen(QColor(0, 150, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25, 17), QPointF(25, 29));
        p.drawLine(QPointF(19, 23), QPointF(31, 23));
    });
}

QIcon eliminar()
{
    return dibujo([](QPainter& p) {
        nido(p);
        p.setPen(QPen(QColor(210, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 17), QPointF(29, 28));
        p.drawLine(QPointF(29, 17), QPointF(18, 28));
    });
}

QIcon actualizar()
{
    return dibujo([](QPainter& p) {
        p.setPen(QPen(QColor(0, 110, 190), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF circulo(6, 6, 20, 20);
        p.drawArc(circulo, 30 * 16, 150 * 16);
        p.drawArc(circulo, 210 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 190));
        QPolygonF punta1;
        punta1 << QPointF(25, 4) << QPointF(29, 13) << QPointF(20, 12);
        QPolygonF punta2;
        punta2 << QPointF(7, 28) << QPointF(3, 19) << QPointF(12, 20);
        p.drawPolygon(punta1);
        p.drawPolygon(punta2);
    });
}

QIcon buscar()
{
    return dibujo([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(4, 4, 17, 17));
        p.setPen(QPen(QColor(110, 70, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
    });
}

QIcon tria()
{
    return dibujo([](QPainter& p) {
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
    return dibujo([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(190, 150, 0), 4));
        p.drawEllipse(QRectF(3, 8, 15, 15));
        p.setPen(QPen(QColor(120, 120, 140), 4));
        p.drawEllipse(QRectF(14, 10, 15, 15));
    });
}

QIcon ayuda()
{
    return dibujo([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 200));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        QFont letra(QStringLiteral("Sans"));
        letra.setBold(true);
        letra.setPixelSize(20);
        p.setFont(letra);
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon programa()
{
    return dibujo([](QPainter& p) {
        p.setPen(QPen(QColor(110, 70, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 24), QPointF(30, 24));
        pajaro(p, QColor(230, 200, 40), 10, 18, true);
        pajaro(p, QColor(120, 170, 60), 22, 18, false);
    });
}

} // namespace torvel::DibujosParejas
