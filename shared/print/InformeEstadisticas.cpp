/*
 * Lays out and draws a season's statistics. paginas splits each table into pages of fixed-height
 * rows that fit below the heading and column heads and above the foot. It puts the table's total
 * under its last rows or on a page of its own, then groups the charts two to a page. render builds
 * that list once and starts a new device page before each entry after the first. dibujarPagina
 * draws either a slice of a table or a page of charts, each with the heading and a numbered foot.
 */
#include "print/InformeEstadisticas.h"

#include "print/PageCanvas.h"
#include "print/Textos.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace torvel {

namespace {

using Tipo = TablaEstadistica::Tipo;

const QColor regla(90, 90, 90);
const QColor reglaClara(200, 200, 200);
const QColor fondoCabeza(232, 232, 232);
const QColor gris(95, 95, 95);
constexpr double margen = 1.2;
constexpr double alturaCabecera = 16; // the document's heading and the table's title
constexpr double alturaCabezas = 8;   // the column heads
constexpr double alturaPie = 7;
constexpr double separacionTotal = 1.5;
constexpr int graficosPorPagina = 2;

// A column's relative width by its type. The final return covers a value outside the enum.
double peso(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Texto:
        return 1.8;
    case Tipo::Entero:
        return 1;
    case Tipo::Tasa:
        return 1.3;
    case Tipo::Calificacion:
        return 1.5;
    }
    return 1;
}

Qt::Alignment alineacion(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Entero:
    case Tipo::Tasa:
        return Qt::AlignRight;
    case Tipo::Calificacion:
        return Qt::AlignHCenter;
    case Tipo::Texto:
        break;
    }
    return Qt::AlignLeft;
}

// Left edge and width of each column, in millimetres.
QList<QPair<double, double>> columnas(const TablaEstadistica& t, double ancho)
{
    // Widths follow the weights, and each column starts where the previous one ends. Texto, Entero
    // and Tasa weigh 4.1 together, so across 273 mm they get about 119.9, 66.6 and 86.6 mm. With
    // no columns the list is empty.
    double total = 0;
    for (const TablaEstadistica::Columna& c : t.columnas)
        total += peso(c.tipo);
    QList<QPair<double, double>> spans;
    double izquierda = 0;
    for (const TablaEstadistica::Columna& c : t.columnas) {
        const double w = total > 0 ? ancho * peso(c.tipo) / total : 0;
        spans << qMakePair(izquierda, w);
        izquierda += w;
    }
    return spans;
}

// Draws one row at top and returns its bottom edge, where the next row starts. Total rows are
// bold.
double fila(PageCanvas& canvas, const TablaEstadistica& t, const TablaEstadistica::Fila& f, double top, bool total)
{
    const QList<QPair<double, double>> spans = columnas(t, canvas.size().width());
    const QFont letra = PageCanvas::font(8, total);
    for (int c = 0; c < t.columnas.size(); ++c) {
        const Tipo tipo = t.columnas.at(c).tipo;
        const QRectF area(spans[c].first, top, spans[c].second, InformeEstadisticas::alturaFila);
        // Only a grade column whose row carries a colour gets a fill, inset 0.15 mm within the
        // cell.
        if (tipo == Tipo::Calificacion && f.fondo)
            canvas.box(area.adjusted(0.15, 0.15, -0.15, -0.15), QColor(), 0,
                       QColor(f.fondo->red, f.fondo->green, f.fondo->blue));
        // If a row has fewer cells than columns, value(c) gives a default cell for the rest,
        // formatted by the column's type.
        canvas.text(area.adjusted(margen, 0, -margen, 0), TablaEstadistica::texto(f.celdas.value(c), tipo), letra,
                    alineacion(tipo) | Qt::AlignVCenter);
    }
    const double abajo = top + InformeEstadisticas::alturaFila;
    canvas.line(QPointF(0, abajo), QPointF(canvas.size().width(), abajo), reglaClara, 0.15);
    return abajo;
}

} // namespace

InformeEstadisticas::InformeEstadisticas(Sesion sesion, QList<TablaEstadistica> tablas, QList<Grafico> graficos,
                                         QDate emitida)
    : sesion_(std::move(sesion)), tablas_(std::move(tablas)), graficos_(std::move(graficos)), emitida_(emitida)
{
}

QString InformeEstadisticas::title() const
{
    return QStringLiteral("Estadísticas de la temporada %1").arg(sesion_.anyo);
}

QString InformeEstadisticas::fileName() const
{
    return QStringLiteral("estadisticas-%1-%2.pdf")
        .arg(fileNamePart(sesion_.criador), fileNamePart(sesion_.anyo));
}

QList<InformeEstadisticas::Pagina> InformeEstadisticas::paginas(double altoMm) const
{
    // Room for rows on a page. A landscape A4 area with 12 mm margins is 186 mm tall, which leaves
    // 155 mm, so floor(155 / 5.6) = 27 rows fit a page. The 1e-9 stops an exact multiple from
    // losing a row to rounding, and each page takes at least one row.
    const double sitio = altoMm - alturaCabecera - alturaCabezas - alturaPie;
    const int porPagina = qMax(1, int(std::floor(sitio / alturaFila + 1e-9)));
    QList<Pagina> lista;
    for (int t = 0; t < tablas_.size(); ++t) {
        const TablaEstadistica& tabla = tablas_.at(t);
        const int filas = int(tabla.filas.size());
        int primera = 0;
        // The do-while gives a table with no rows a page too, with its title and heads.
        do {
            const int cuantas = qMin(porPagina, filas - primera);
            lista << Pagina{t, primera, cuantas, false, {}};
            primera += cuantas;
        } while (primera < filas);
        if (tabla.total) {
            // Under the last rows when it fits there.
            if (lista.last().filas * alturaFila + separacionTotal + alturaFila <= sitio + 1e-9)
                lista.last().total = true;
            else
                lista << Pagina{t, filas, 0, true, {}};
        }
    }
    // Charts follow every table, two to a page in their order. An odd count leaves one chart alone
    // on the last page.
    for (int g = 0; g < graficos_.size(); g += graficosPorPagina) {
        Pagina p;
        for (int i = g; i < qMin(g + graficosPorPagina, int(graficos_.size())); ++i)
            p.graficos << i;
        lista << p;
    }
    return lista;
}

bool InformeEstadisticas::render(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageCanvas canvas(painter, device);
    // Pages are counted before any is drawn, so each foot can give the total.
    const QList<Pagina> lista = paginas(canvas.size().height());
    for (int i = 0; i < lista.size(); ++i) {
        // The device starts on its first page, and each later entry needs a new one. A device that
        // cannot give it fails the whole render.
        if (i > 0 && !device.newPage())
            return false;
        dibujarPagina(canvas, lista.at(i), i + 1, int(lista.size()));
    }
    return painter.end();
}

// Returns the fixed heading height whatever it drew, so paginas and the drawing agree on where
// rows start.
double InformeEstadisticas::cabecera(PageCanvas& canvas, const QString& subtitulo) const
{
    const double w = canvas.size().width();
    canvas.text(QRectF(0, 0, w * 0.6, 8), title(), PageCanvas::font(14, true));
    canvas.text(QRectF(w * 0.4, 0, w * 0.6, 8),
                QStringLiteral("Criador: %1    Aviario: %2").arg(sesion_.criador, sesion_.aviario),
                PageCanvas::font(10, true), Qt::AlignRight | Qt::AlignVCenter);
    canvas.text(QRectF(0, 8.5, w, 6), subtitulo, PageCanvas::font(10.5, true), Qt::AlignLeft | Qt::AlignVCenter, gris);
    return alturaCabecera;
}

void InformeEstadisticas::dibujarPagina(PageCanvas& canvas, const Pagina& pagina, int numero, int total) const
{
    const QSizeF tamano = canvas.size();
    if (pagina.tabla >= 0) {
        const TablaEstadistica& t = tablas_.at(pagina.tabla);
        double top = cabecera(canvas, t.titulo);
        const QList<QPair<double, double>> spans = columnas(t, tamano.width());
        canvas.box(QRectF(0, top, tamano.width(), alturaCabezas), QColor(), 0, fondoCabeza);
        for (int c = 0; c < t.columnas.size(); ++c) {
            // Smaller type rather than a head cut short.
            const double ancho = spans[c].second - 2 * margen;
            const QString& titulo = t.columnas.at(c).titulo;
            // Each head shrinks in half-point steps from 7.5 to 5.5 pt to fit its column less both
            // paddings. At 5.5 pt it may still be cut with "…".
            canvas.text(QRectF(spans[c].first + margen, top, ancho, alturaCabezas), titulo,
                        canvas.fitting(titulo, ancho, 7.5, 5.5, true),
                        alineacion(t.columnas.at(c).tipo) | Qt::AlignVCenter);
        }
        top += alturaCabezas;
        canvas.line(QPointF(0, top), QPointF(tamano.width(), top), regla, 0.3);
        for (int r = pagina.primera; r < pagina.primera + pagina.filas; ++r)
            top = fila(canvas, t, t.filas.at(r), top, false);
        // A total is drawn only when the page is flagged for it and the table has one. It follows
        // a 1.5 mm gap with a heavier rule in the gap's middle.
        if (pagina.total && t.total) {
            top += separacionTotal;
            canvas.line(QPointF(0, top - separacionTotal / 2), QPointF(tamano.width(), top - separacionTotal / 2),
                        regla, 0.4);
            fila(canvas, t, *t.total, top, true);
        }
    } else {
        const double top = cabecera(canvas, QStringLiteral("Gráficos"));
        // The room between heading and foot is split evenly. On a 186 mm area each chart gets (186
        // − 16 − 7) / 2 = 81.5 mm and is drawn 79.5 mm tall, leaving a gap.
        const double alto = (tamano.height() - top - alturaPie) / graficosPorPagina;
        for (int i = 0; i < pagina.graficos.size(); ++i) {
            const Grafico& g = graficos_.at(pagina.graficos.at(i));
            const QRectF area(0, top + i * alto, tamano.width(), alto - 2);
            QPainter& painter = canvas.painter();
            // The chart draws directly on the painter in device pixels. save and restore keep its
            // pens, brushes and transforms off the foot drawn next.
            painter.save();
            g.dibujar(painter, canvas.px(area));
            painter.restore();
        }
    }

    // The foot.
    const double pie = tamano.height() - alturaPie;
    canvas.line(QPointF(0, pie + 1), QPointF(tamano.width(), pie + 1), reglaClara, 0.2);
    const QFont letraPie = PageCanvas::font(7.5);
    canvas.text(QRectF(0, pie + 1, tamano.width() * 0.7, alturaPie - 1),
                QStringLiteral("Torvel98 · Parejas · %1, %2, %3 · impresas el %4")
                    .arg(sesion_.aviario, sesion_.criador, sesion_.anyo, Textos::fecha(emitida_)),
                letraPie, Qt::AlignLeft | Qt::AlignVCenter, gris);
    canvas.text(QRectF(tamano.width() * 0.6, pie + 1, tamano.width() * 0.4, alturaPie - 1),
                QStringLiteral("Página %1 de %2").arg(numero).arg(total), letraPie, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace torvel
