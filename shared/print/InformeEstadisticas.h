#pragma once

#include "domain/Sesion.h"
#include "domain/TablaEstadistica.h"
#include "print/Document.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <functional>

class QPainter;

namespace torvel {

// The statistics of a breeder's season on paper: each table as the window
// shows it (the grade on its colour, the totals under the rows), starting
// on a page of its own and going on over as many as it needs with its
// heads repeated; then the charts, two a page. Landscape A4, "Página N de
// M" at the foot of every page.
class InformeEstadisticas : public Document {
public:
    // A chart, drawn by whoever owns it into an area of the page given in
    // the device's pixels.
    struct Grafico {
        QString titulo;
        std::function<void(QPainter& painter, const QRectF& area)> dibujar;
    };

    // The pieces of the document, page by page: rows [primera, primera +
    // filas) of a table (and its total when `total`), or charts.
    struct Pagina {
        int tabla = -1; // -1: a page of charts
        int primera = 0;
        int filas = 0;
        bool total = false;
        QList<int> graficos;
    };

    InformeEstadisticas(Sesion sesion, QList<TablaEstadistica> tablas, QList<Grafico> graficos, QDate emitida);

    QString title() const override;
    // estadisticas-<licencia>-<año>.pdf
    QString fileName() const override;
    QPageLayout::Orientation orientation() const override { return QPageLayout::Landscape; }
    bool render(QPagedPaintDevice& device) const override;

    // How the tables and charts fall on pages whose paint area is this tall.
    QList<Pagina> paginas(double altoMm) const;

    static constexpr double alturaFila = 5.6;

private:
    void dibujarPagina(class PageCanvas& canvas, const Pagina& pagina, int numero, int total) const;
    double cabecera(PageCanvas& canvas, const QString& subtitulo) const;

    Sesion sesion_;
    QList<TablaEstadistica> tablas_;
    QList<Grafico> graficos_;
    QDate emitida_;
};

} // namespace torvel
