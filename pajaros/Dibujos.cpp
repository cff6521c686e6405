#include "Dibujos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace torvel::Dibujos {

namespace {

const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);

// Draws on a transparent square of 32 logical units, at two sizes.
QIcon dibujar(const std::function<void(QPainter&)>& pinta)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        pinta(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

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

QIcon nuevo()
{
    return dibujar([](QPainter& p) {
        // The sheet with a folded corner.
        QPainterPath hoja;
        hoja.moveTo(6, 3);
        hoja.lineTo(19, 3);
        hoja.lineTo(25, 9);
        hoja.lineTo(25, 29);
        hoja.lineTo(6, 29);
        hoja.closeSubpath();
        p.setPen(QPen(QColor(80, 80, 80), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(hoja);
        p.drawLine(QPointF(19, 3), QPointF(19, 9));
        p.drawLine(QPointF(19, 9), QPointF(25, 9));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (int y = 13; y <= 25; y += 4)
            p.drawLine(QPointF(9, y), QPointF(20, y));
        // The pencil across it.
        p.save();
        p.translate(22, 20);
        p.rotate(45);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(240, 190, 40));
        p.drawRect(QRectF(-3, -12, 6, 16));
        p.setBrush(QColor(240, 200, 160));
        QPolygonF punta;
        punta << QPointF(-3, 4) << QPointF(3, 4) << QPointF(0, 10);
        p.drawPolygon(punta);
        p.setBrush(QColor(230, 120, 140));
        p.drawRect(QRectF(-3, -15, 6, 3));
        p.restore();
    });
}

QIcon eliminar()
{
    return dibujar([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(170, 170, 180));
        QPolygonF cubo;
        cubo << QPointF(8, 9) << QPointF(24, 9) << QPointF(22, 29) << QPointF(10, 29);
        p.drawPolygon(cubo);
        p.drawRect(QRectF(6, 6, 20, 3));
        p.drawRect(QRectF(13, 3, 6, 3));
        for (int x : {12, 16, 20})
            p.drawLine(QPointF(x, 12), QPointF(x - (x - 16) * 0.15, 26));
    });
}

QIcon actualizar()
{
    return dibujar([](QPainter& p) {
        const QColor colores[] = {QColor(200, 150, 90), QColor(180, 130, 70), QColor(220, 170, 110)};
        const QRectF cajas[] = {QRectF(3, 18, 13, 11), QRectF(16, 18, 13, 11), QRectF(9, 6, 14, 12)};
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colores[i]);
            p.drawRect(cajas[i]);
            p.drawLine(QPointF(cajas[i].left(), cajas[i].top() + 3), QPointF(cajas[i].right(), cajas[i].top() + 3));
        }
    });
}

QIcon buscar()
{
    return dibujar([](QPainter& p) {
        // The drawer with its cards sticking out.
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(Qt::white);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(7 + i * 1.5, 4 + i * 2.5, 18, 10));
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(4, 14, 24, 15));
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(12, 19, 8, 4));
    });
}

QIcon ayuda()
{
    return dibujar([](QPainter& p) {
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(28);
        p.setFont(font);
        p.setPen(QColor(0, 150, 0));
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QList<QIcon> sexos()
{
    const QIcon macho = dibujar([](QPainter& p) { signoMacho(p, kRojo); });
    const QIcon hembra = dibujar([](QPainter& p) { signoHembra(p, kAzul); });
    const QIcon indeterminado = dibujar([](QPainter& p) {
        p.save();
        p.setClipRect(QRectF(0, 0, 16, 32));
        signoHembra(p, kRojo);
        p.restore();
        p.setClipRect(QRectF(16, 0, 16, 32));
        signoHembra(p, kAzul);
    });
    return {macho, hembra, indeterminado};
}

QIcon programa()
{
    return dibujar([](QPainter& p) {
        // A yellow cage bird on a perch.
        p.setPen(QPen(QColor(120, 80, 40), 2));
        p.drawLine(QPointF(3, 27), QPointF(29, 27));
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(250, 210, 30));
        p.drawEllipse(QRectF(7, 11, 17, 13));   // body
        p.drawEllipse(QRectF(17, 5, 10, 10));   // head
        QPolygonF cola;
        cola << QPointF(8, 18) << QPointF(2, 24) << QPointF(6, 25) << QPointF(11, 21);
        p.drawPolygon(cola);
        p.setBrush(QColor(240, 130, 20));
        QPolygonF pico;
        pico << QPointF(26, 9) << QPointF(31, 11) << QPointF(26, 12);
        p.drawPolygon(pico);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(22, 8, 2.5, 2.5));
        p.setPen(QPen(QColor(120, 80, 40), 1.5));
        p.drawLine(QPointF(14, 24), QPointF(13, 27));
        p.drawLine(QPointF(18, 24), QPointF(19, 27));
    });
}

} // namespace torvel::Dibujos
