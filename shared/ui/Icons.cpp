/*
 * Draws the suite's toolbar and program pictures with QPainter on a square of 32 logical units, so
 * one set of coordinates serves every pixel size. Each public icon hands a painting lambda to
 * draw, which renders it through image at 16, 24, 32 and 48 pixels and gathers the pixmaps in one
 * QIcon. image prepares a transparent, antialiased square scaled by size/32 before the lambda
 * paints. The program pictures go through programa, which picks one drawing per Sibling; parejas
 * and aviarios reuse pajaro shrunk under a translate and scale, with the painter saved and
 * restored around it.
 */
#include "ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace torvel::Icons {

namespace {

// A yellow cage bird on a perch, the picture of PAJAROS; the other
// program icons take it smaller.
void pajaro(QPainter& p, const QColor& plumaje, bool percha = true)
{
    // The perch is optional: parejas passes false and draws one perch under both of its birds,
    // while the full-size bird and the aviary bird stand on this one.
    if (percha) {
        p.setPen(QPen(QColor(120, 80, 40), 2));
        p.drawLine(QPointF(3, 27), QPointF(29, 27));
    }
    // The outline is a darker shade of the plumage, so any colour passed in gets a matching edge.
    p.setPen(QPen(plumaje.darker(170), 1));
    p.setBrush(plumaje);
    p.drawEllipse(QRectF(7, 11, 17, 13));   // body
    // The head is drawn after the body so it overlaps the body's upper right; both keep the
    // plumage brush and outline.
    p.drawEllipse(QRectF(17, 5, 10, 10));   // head
    QPolygonF cola;
    // The tail is drawn after the body, still in plumage colour, so it covers the body's left
    // edge.
    cola << QPointF(8, 18) << QPointF(2, 24) << QPointF(6, 25) << QPointF(11, 21);
    p.drawPolygon(cola);
    p.setBrush(QColor(240, 130, 20));
    QPolygonF pico;
    pico << QPointF(26, 9) << QPointF(31, 11) << QPointF(26, 12);
    p.drawPolygon(pico);
    p.setBrush(Qt::black);
    // No pen for the eye, so the 2.5-unit dot is not widened by an outline.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(22, 8, 2.5, 2.5));
    // The legs run from the body's lower edge (y 24) down to the perch line (y 27).
    p.setPen(QPen(QColor(120, 80, 40), 1.5));
    p.drawLine(QPointF(14, 24), QPointF(13, 27));
    p.drawLine(QPointF(18, 24), QPointF(19, 27));
}

const QColor kAmarillo(250, 210, 30);

void parejas(QPainter& p)
{
    // Two birds facing each other on one perch.
    p.setPen(QPen(QColor(120, 80, 40), 2));
    // The shared perch sits at y 28, below both shrunken birds.
    p.drawLine(QPointF(1, 28), QPointF(31, 28));
    // save and restore keep each bird's transform from reaching the second bird and the heart.
    p.save();
    p.translate(-1, 8);
    // Each unit point (x, y) of the bird lands at (-1 + 0.6x, 8 + 0.6y): the tail tip at x 2 moves
    // to 0.2, so the bird fills the left part.
    p.scale(0.6, 0.6);
    pajaro(p, kAmarillo, false);
    p.restore();
    p.save();
    p.translate(33, 8);
    // The negative x scale mirrors the bird: x goes to 33 - 0.6x, so the tail at 2 lands at 31.8
    // and this bird faces the first one.
    p.scale(-0.6, 0.6);
    pajaro(p, QColor(240, 150, 40), false);
    p.restore();
    // A small red heart between them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 50));
    QPainterPath corazon;
    // The four curves are mirror images about x 16 (12 against 20, 14.5 against 17.5), meeting at
    // the point (16, 10) below.
    corazon.moveTo(16, 10);
    corazon.cubicTo(12, 6, 12, 2, 14.5, 2);
    corazon.cubicTo(15.5, 2, 16, 3, 16, 4);
    corazon.cubicTo(16, 3, 16.5, 2, 17.5, 2);
    corazon.cubicTo(20, 2, 20, 6, 16, 10);
    p.drawPath(corazon);
}

void aviarios(QPainter& p)
{
    // A wire aviary under a red roof, with a bird inside.
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(235, 235, 225));
    // The cage is filled before the bird so the bird stays visible over it; the wires come after
    // the bird so they stand in front of it.
    p.drawRect(QRectF(4, 12, 24, 17));
    p.save();
    p.translate(7, 14);
    // At half size the bird's perch (y 27) lands at 27.5, just above the cage floor at 29.
    p.scale(0.5, 0.5);
    pajaro(p, kAmarillo, true);
    p.restore();
    p.setPen(QPen(QColor(110, 110, 110), 1));
    // Five wires, at x 8, 12, 16, 20 and 24.
    for (int x = 8; x <= 24; x += 4)
        p.drawLine(QPointF(x, 12), QPointF(x, 29));
    p.setPen(QPen(QColor(120, 20, 20), 1.5));
    p.setBrush(QColor(200, 40, 40));
    QPolygonF tejado;
    // The roof comes last, its base at y 13 over the cage's top edge at y 12.
    tejado << QPointF(1, 13) << QPointF(16, 2) << QPointF(31, 13);
    p.drawPolygon(tejado);
}

void criadores(QPainter& p)
{
    // A breeder's licence card: a portrait and lines of text.
    p.setPen(QPen(QColor(60, 80, 120), 1.5));
    p.setBrush(QColor(225, 235, 250));
    p.drawRoundedRect(QRectF(2, 6, 28, 21), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 90, 150));
    p.drawEllipse(QRectF(6, 9, 8, 8));
    QPainterPath hombros;
    hombros.moveTo(4.5, 25);
    hombros.cubicTo(4.5, 18, 15.5, 18, 15.5, 25);
    // closeSubpath joins the curve's ends with a straight line, giving a dome of shoulders under
    // the head circle.
    hombros.closeSubpath();
    p.drawPath(hombros);
    p.setPen(QPen(QColor(90, 100, 120), 1.5));
    // Three text lines beside the portrait, at y 12, 17 and 22.
    for (int y : {12, 17, 22})
        p.drawLine(QPointF(18, y), QPointF(27, y));
}

void pluma(QPainter& p, const QColor& color, double angulo)
{
    p.save();
    // Rotation is about (16, 29), the bottom centre, so all feathers fan out from one base; the
    // angle is in degrees, and Qt turns positive angles clockwise.
    p.translate(16, 29);
    p.rotate(angulo);
    QPainterPath vane;
    vane.moveTo(0, -4);
    vane.cubicTo(-6, -10, -5, -22, 0, -27);
    vane.cubicTo(5, -22, 6, -10, 0, -4);
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    p.drawPath(vane);
    p.setPen(QPen(QColor(80, 60, 40), 1.2));
    p.drawLine(QPointF(0, 0), QPointF(0, -25));
    p.restore();
}

void variedades(QPainter& p)
{
    // Three feathers of three colours, fanned out.
    pluma(p, QColor(60, 170, 60), -30);
    pluma(p, QColor(220, 70, 40), 30);
    pluma(p, kAmarillo, 0);
}

void programa(QPainter& p, Sibling which)
{
    // There is no default, so a value outside the five cases paints nothing and leaves the image
    // transparent.
    switch (which) {
    case Sibling::Parejas: parejas(p); break;
    case Sibling::Pajaros: pajaro(p, kAmarillo); break;
    case Sibling::Aviarios: aviarios(p); break;
    case Sibling::Criadores: criadores(p); break;
    case Sibling::Variedades: variedades(p); break;
    }
}

QImage image(const std::function<void(QPainter&)>& paint, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The fill matters because a new QImage's pixels are not initialised.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 32-unit drawing is fitted to the pixel size: 0.5 at 16 pixels, 1.5 at 48.
    p.scale(size / 32.0, size / 32.0);
    paint(p);
    // Painting is ended before the image is returned, so the painter no longer works on it.
    p.end();
    return image;
}

} // namespace

QIcon draw(const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    // QIcon chooses among these pixmaps by the size asked for, so each size is drawn directly, not
    // scaled from another.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(QPixmap::fromImage(image(paint, size)));
    return icon;
}

QIcon newRecord()
{
    return draw([](QPainter& p) {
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
        // These two lines draw the fold of the top right corner.
        p.drawLine(QPointF(19, 3), QPointF(19, 9));
        p.drawLine(QPointF(19, 9), QPointF(25, 9));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // Four ruled lines, at y 13, 17, 21 and 25.
        for (int y = 13; y <= 25; y += 4)
            p.drawLine(QPointF(9, y), QPointF(20, y));
        // The pencil across it.
        p.save();
        p.translate(22, 20);
        // The pencil turns 45° about (22, 20); in its own frame the body spans y -12 to 4, the
        // point 4 to 10 and the eraser -15 to -12.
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

QIcon deleteRecord()
{
    return draw([](QPainter& p) {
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

QIcon refresh()
{
    return draw([](QPainter& p) {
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

QIcon search()
{
    return draw([](QPainter& p) {
        // The drawer with its cards sticking out.
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(Qt::white);
        // Each card sits 1.5 units right of and 2.5 lower than the one before; the drawer drawn
        // afterwards covers their lower parts.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(7 + i * 1.5, 4 + i * 2.5, 18, 10));
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(4, 14, 24, 15));
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(12, 19, 8, 4));
    });
}

QIcon help()
{
    return draw([](QPainter& p) {
        QFont font = p.font();
        font.setBold(true);
        // The pixel size is in logical units, so the painter's scale lets the question mark fill
        // the square at every icon size.
        font.setPixelSize(28);
        p.setFont(font);
        p.setPen(QColor(0, 150, 0));
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon web()
{
    return draw([](QPainter& p) {
        // A blue globe with its meridians and parallels.
        p.setPen(QPen(QColor(20, 70, 150), 1.5));
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 3, 12, 26));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        // The two parallels start and end at 5.5 and 26.5 so they stay near the circle's edge at
        // those heights.
        p.drawLine(QPointF(5.5, 9.5), QPointF(26.5, 9.5));
        p.drawLine(QPointF(5.5, 22.5), QPointF(26.5, 22.5));
    });
}

QIcon mail()
{
    return draw([](QPainter& p) {
        // A closed envelope.
        p.setPen(QPen(QColor(90, 90, 90), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(250, 245, 225));
        p.drawRect(QRectF(3, 8, 26, 17));
        p.setBrush(Qt::NoBrush);
        QPolygonF solapa;
        solapa << QPointF(3, 8) << QPointF(16, 18) << QPointF(29, 8);
        p.drawPolyline(solapa);
        p.drawLine(QPointF(3, 25), QPointF(13, 16));
        p.drawLine(QPointF(29, 25), QPointF(19, 16));
    });
}

QIcon program(Sibling which)
{
    QIcon icon = draw([which](QPainter& p) { programa(p, which); });
    // A 64-pixel image is added to the four sizes of draw for places that ask for a larger program
    // icon.
    icon.addPixmap(QPixmap::fromImage(programImage(which, 64)));
    return icon;
}

QImage programImage(Sibling which, int size)
{
    return image([which](QPainter& p) { programa(p, which); }, size);
}

} // namespace torvel::Icons
