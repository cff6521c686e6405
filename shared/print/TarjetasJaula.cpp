/*
 * Lays out the cage cards, four to a sheet in a 2 by 2 grid, and draws them with a PageCanvas in
 * millimetres. The sheets come from hojas(), and tarjeta() places each pair's card by its index.
 * On each sheet the cut lines go down first and then each card of that sheet. A card is drawn from
 * top to bottom with a running y: the number boxes, the aviary and breeder, the two birds, the
 * young's inbreeding, and then the clutch grid, which takes whatever height is left.
 */
#include "print/TarjetasJaula.h"

#include "domain/Consanguinidad.h"
#include "print/PageCanvas.h"
#include "print/SexSign.h"
#include "print/Textos.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace torvel {

namespace {

const QColor gris(95, 95, 95);
const QColor rayas(170, 170, 170);
const QColor cabecera(232, 232, 232);
// In millimetres, taken off each side of the card's cell.
constexpr double borde = 4.5; // the blank inside a card's cut lines

// The clutch grid: its columns' titles and widths (the last takes the rest).
struct Columna {
    const char* titulo;
    double ancho;
};
// Widths in millimetres. A width of 0 marks the last column, which stretches to the card's right
// edge.
const Columna kColumnas[] = {{"Nº", 5.5}, {"Puesta", 16.5}, {"Eclosión", 16.5}, {"Huevos", 11.5},
                             {"Hueros", 11.5}, {"Bajas", 10}, {"Anillas", 0}};
constexpr int kCuantasColumnas = int(sizeof(kColumnas) / sizeof(kColumnas[0]));

// Blank when there is no value, so the card shows an empty box, unlike the dash that
// Textos::numero gives.
QString numero(const std::optional<qint64>& n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

TarjetasJaula::TarjetasJaula(Temporada temporada) : temporada_(std::move(temporada)) {}

QString TarjetasJaula::title() const
{
    return QStringLiteral("Tarjetas de jaula, temporada %1 (%2, %3)")
        .arg(temporada_.sesion.anyo, temporada_.sesion.aviario, temporada_.sesion.criador);
}

QString TarjetasJaula::fileName() const
{
    return QStringLiteral("jaulas-") + fileNamePart(temporada_.sesion.anyo) + QStringLiteral(".pdf");
}

int TarjetasJaula::hojas() const
{
    // Rounds up and never gives less than 1. With 5 pairs, (5 + 3) / 4 gives 2 sheets. With none,
    // one sheet still carries the notice.
    return qMax(1, int((temporada_.parejas.size() + porHoja - 1) / porHoja));
}

QRectF TarjetasJaula::tarjeta(int i, const QSizeF& area)
{
    // For example, i = 6 in an area of 198 × 285 gives w = 99 and h = 142.5. Then i % 4 = 2, so
    // fila = 1 and columna = 0, and the card is (0, 142.5, 99, 142.5): bottom left.
    const double w = area.width() / columnas;
    const double h = area.height() / filas;
    const int fila = (i % porHoja) / columnas;
    const int columna = i % columnas;
    return QRectF(columna * w, fila * h, w, h);
}

bool TarjetasJaula::render(QPagedPaintDevice& device) const
{
    QPainter painter;
    // A device that some other painter has already begun refuses this one, and nothing is drawn.
    if (!painter.begin(&device))
        return false;
    PageCanvas c(painter, device);
    const int n = int(temporada_.parejas.size());
    for (int hoja = 0; hoja < hojas(); ++hoja) {
        // Each sheet after the first needs a new page. A refusal stops the rendering with false.
        if (hoja > 0 && !device.newPage())
            return false;
        dibujarCortes(c);
        for (int i = hoja * porHoja; i < qMin(n, (hoja + 1) * porHoja); ++i)
            dibujarTarjeta(c, tarjeta(i, c.size()), temporada_.parejas.at(i));
        if (n == 0)
            c.text(QRectF(0, 0, c.size().width(), 20), QStringLiteral("No hay parejas en el ejercicio"),
                   PageCanvas::font(12), Qt::AlignCenter);
    }
    return painter.end();
}

// Dashed lines around and between the cards, with a pair of scissors where
// the cutting starts.
void TarjetasJaula::dibujarCortes(PageCanvas& c) const
{
    const QSizeF a = c.size();
    // filas + 1 lines, so the page edges are dashed as well as the inner cut.
    for (int f = 0; f <= filas; ++f) {
        const double y = a.height() * f / filas;
        c.line(QPointF(0, y), QPointF(a.width(), y), rayas, 0.25, Qt::DashLine);
    }
    for (int k = 0; k <= columnas; ++k) {
        const double x = a.width() * k / columnas;
        c.line(QPointF(x, 0), QPointF(x, a.height()), rayas, 0.25, Qt::DashLine);
    }
    const QFont tijeras = PageCanvas::font(9);
    // Only the inner horizontal cuts get scissors, at the left edge.
    for (int f = 1; f < filas; ++f)
        c.text(QRectF(1.5, a.height() * f / filas - 2.5, 5, 4), QStringLiteral("✂"), tijeras,
               Qt::AlignCenter, gris);
}

void TarjetasJaula::dibujarTarjeta(PageCanvas& c, const QRectF& r, const ParejaDeTemporada& p) const
{
    const QRectF in = r.adjusted(borde, borde, -borde, -borde);
    const double w = in.width();
    double y = in.top();

    // Cage, pair and year in large type.
    const QFont etiqueta = PageCanvas::font(7.5, true);
    const QFont grande = PageCanvas::font(30, true);
    // Three equal blocks. The first two are 2 mm narrower, which leaves the gaps between the
    // boxes.
    const double bloque = w / 3;
    const struct {
        const char* titulo;
        QString valor;
        double puntos;
    } cifras[] = {{"JAULA", numero(p.pareja.jaula), 30}, {"PAREJA", numero(p.pareja.pareja), 30},
                  {"TEMPORADA", temporada_.sesion.anyo, 17}};
    for (int i = 0; i < 3; ++i) {
        const QRectF celda(in.left() + i * bloque, y, bloque - (i < 2 ? 2 : 0), 20);
        c.box(celda, QColor(60, 60, 60), 0.3);
        c.text(QRectF(celda.left(), celda.top() + 0.6, celda.width(), 4), QString::fromUtf8(cifras[i].titulo),
               etiqueta, Qt::AlignHCenter | Qt::AlignVCenter, gris);
        // Whatever is chosen here is only the starting size. The text below is fitted again from
        // it, down to 8 points, so a long number or year shrinks instead of spilling out.
        const QFont f = cifras[i].puntos == 30 ? grande
                                               : c.fitting(cifras[i].valor, celda.width() - 2, cifras[i].puntos, 8, true);
        c.text(QRectF(celda.left() + 1, celda.top() + 4.5, celda.width() - 2, 15), cifras[i].valor,
               c.fitting(cifras[i].valor, celda.width() - 2, f.pointSizeF(), 8, true), Qt::AlignCenter);
    }
    // The 20 mm boxes plus a 2 mm gap.
    y += 22;

    // Aviary and breeder.
    const QFont texto = PageCanvas::font(9);
    const QFont negrita = PageCanvas::font(9, true);
    // The label takes about 20 mm and the value starts 19 mm in. The value shrinks to fit, down to
    // 7 points, and each field moves y down 5 mm.
    const auto campo = [&](const QString& nombre, const QString& valor) {
        c.text(QRectF(in.left(), y, 20, 5), nombre, negrita);
        c.text(QRectF(in.left() + 19, y, w - 19, 5), valor, c.fitting(valor, w - 19, texto.pointSizeF(), 7));
        y += 5;
    };
    campo(QStringLiteral("Aviario:"), temporada_.sesion.aviario);
    campo(QStringLiteral("Criador:"), Textos::criador(temporada_.criador, temporada_.sesion.criador));
    y += 1.5;

    // The male and the female.
    const double mitad = (w - 3) / 2;
    // The side fixes the sex: index 0 is the male and 1 is the female, whatever the bird's record
    // says.
    const Pareja::Ave* aves[2] = {&p.pareja.macho, &p.pareja.hembra};
    for (int lado = 0; lado < 2; ++lado) {
        const Pareja::Ave& a = *aves[lado];
        const Pajaro::Sexo sexo = lado == 0 ? Pajaro::Sexo::Macho : Pajaro::Sexo::Hembra;
        const QRectF caja(in.left() + lado * (mitad + 3), y, mitad, 19);
        c.box(caja, SexSign::colour(sexo), 0.45);
        // A 5 mm square 1 mm inside the box's top right corner, which the ring's text below leaves
        // free.
        SexSign::draw(c.painter(), c.px(QRectF(caja.right() - 6, caja.top() + 1, 5, 5)), sexo);
        c.text(QRectF(caja.left() + 1.5, caja.top() + 0.8, 30, 4), lado == 0 ? QStringLiteral("MACHO")
                                                                            : QStringLiteral("HEMBRA"),
               etiqueta, Qt::AlignLeft | Qt::AlignVCenter, gris);
        const double x = caja.left() + 1.5;
        const double ancho = caja.width() - 3;
        // Kept 5 mm short of the box's inner width so that it does not run under the sign.
        c.text(QRectF(x, caja.top() + 4.6, ancho - 5, 5.5), a.anilla, c.fitting(a.anilla, ancho - 5, 12, 7, true));
        c.text(QRectF(x, caja.top() + 10, ancho, 4), QStringLiteral("Criador %1 · Año %2").arg(a.criador, a.anyo),
               PageCanvas::font(8));
        c.text(QRectF(x, caja.top() + 14, ancho, 4), a.variedad, PageCanvas::font(8), Qt::AlignLeft | Qt::AlignVCenter,
               gris);
    }
    // The 19 mm boxes plus 1.5 mm.
    y += 20.5;

    // The inbreeding of the young.
    QString f;
    // A figure comes first. Without one, a loop in the pedigree gives its reason. Otherwise the
    // text is "sin calcular", with the stored reason after it when there is one.
    if (const std::optional<double> coef = p.cria.coeficiente())
        f = Consanguinidad::percentText(*coef);
    else if (p.cria.pareja && p.cria.pareja->loop)
        f = Consanguinidad::loopReason(*p.cria.pareja->loop);
    else
        f = QStringLiteral("sin calcular") + (p.cria.motivo.isEmpty() ? QString() : QStringLiteral(", ") + p.cria.motivo);
    // On one line, smaller when it must be; a long reason why there is no
    // figure takes a second.
    const QString cria = QStringLiteral("Consanguinidad de la cría: ") + f;
    const QFont unaLinea = c.fitting(cria, w, 8.5, 7);
    // fitting stops at 7 points, so the text can still be too wide. In that case it is wrapped at
    // 7 points, and y moves down by the paragraph's height plus 2, never less than 6.5.
    if (c.width(cria, unaLinea) <= w) {
        c.text(QRectF(in.left(), y, w, 5), cria, unaLinea);
        y += 6.5;
    } else {
        y += qMax(6.5, c.paragraph(QRectF(in.left(), y + 0.5, w, 7.5), cria, PageCanvas::font(7)) + 2);
    }

    // The seven clutches.
    // Rows as tall as the card allows, for writing by hand.
    const double alto = qMin(10.0, (in.bottom() - y - 5.5) / Puestas::cuantas);
    // Column edges. From a left edge of 0 they fall at 5.5, 22, 38.5, 50, 61.5 and 71.5, and the
    // last is the card's right edge.
    double x[kCuantasColumnas + 1];
    x[0] = in.left();
    for (int k = 0; k < kCuantasColumnas; ++k)
        x[k + 1] = kColumnas[k].ancho > 0 ? x[k] + kColumnas[k].ancho : in.right();
    c.box(QRectF(in.left(), y, w, 5.5), QColor(), 0, cabecera);
    const QFont titulo = PageCanvas::font(6.5, true);
    for (int k = 0; k < kCuantasColumnas; ++k)
        c.text(QRectF(x[k], y, x[k + 1] - x[k], 5.5), QString::fromUtf8(kColumnas[k].titulo), titulo, Qt::AlignCenter);
    // The grid's top, kept for the frame drawn after the rows.
    const double arriba = y;
    y += 5.5;
    for (int k = 0; k < Puestas::cuantas; ++k) {
        const Puestas::PuestaLeida& pl = p.puestas[k];
        const Puestas::Puesta& t = pl.textos;
        // One value for each of the first six columns. The rings go in the last column, drawn
        // separately.
        const QString valores[] = {
            QString::number(k + 1),
            t.fecha.trimmed(),
            pl.fechaEclosion ? Textos::fecha(*pl.fechaEclosion) : QString(),
            t.huevos.trimmed(),
            t.hueros.trimmed(),
            t.bajas.trimmed(),
        };
        // The clutch number is bold at a fixed size. The other values shrink to fit, down to 6
        // points.
        for (int col = 0; col < 6; ++col) {
            const double ancho = x[col + 1] - x[col] - 1;
            c.text(QRectF(x[col] + 0.5, y, ancho, alto), valores[col],
                   col == 0 ? PageCanvas::font(8.5, true) : c.fitting(valores[col], ancho, 8.5, 6),
                   Qt::AlignCenter);
        }
        const QString anillas = pl.anillas.join(QStringLiteral(", "));
        if (!anillas.isEmpty()) {
            const QRectF celda(x[6] + 0.8, y + 0.4, x[7] - x[6] - 1.6, alto - 0.8);
            // The same fit-then-check as the inbreeding line: a joined list too wide even at 6.5
            // points is wrapped at 6 points inside the cell.
            QFont pequena = c.fitting(anillas, celda.width(), 7.5, 6.5);
            if (c.width(anillas, pequena) <= celda.width())
                c.text(celda, anillas, pequena, Qt::AlignCenter);
            else
                c.paragraph(celda, anillas, PageCanvas::font(6));
        }
        y += alto;
        c.line(QPointF(in.left(), y), QPointF(in.right(), y), QColor(150, 150, 150), 0.2);
    }
    // The grid's frame and columns.
    c.box(QRectF(in.left(), arriba, w, y - arriba), QColor(60, 60, 60), 0.3);
    // Only the inner dividers. The outer edges come from the frame just drawn.
    for (int k = 1; k < kCuantasColumnas; ++k)
        c.line(QPointF(x[k], arriba), QPointF(x[k], y), QColor(150, 150, 150), 0.2);
}

} // namespace torvel
