#pragma once

#include "domain/Temporada.h"
#include "print/Document.h"

#include <QRectF>

namespace torvel {

class PageCanvas;

// The cards hung on the breeding cages, one per pair of the season given
// (every pair, or the one of the register), four to an A4 sheet with
// dashed lines to cut along: the cage and pair numbers in large type, the
// aviary, breeder and year, the male and the female, the inbreeding of
// their young, and a grid of the seven clutches with what is stored, left
// blank to be written by hand where nothing is.
class TarjetasJaula : public Document {
public:
    static constexpr int columnas = 2;
    static constexpr int filas = 2;
    static constexpr int porHoja = columnas * filas;

    explicit TarjetasJaula(Temporada temporada);

    QString title() const override;
    // jaulas-<año>.pdf
    QString fileName() const override;
    double marginMm() const override { return 6; }
    bool render(QPagedPaintDevice& device) const override;

    int hojas() const;
    // The place of card i of a sheet whose paint area has this size, in mm.
    static QRectF tarjeta(int i, const QSizeF& area);

private:
    void dibujarTarjeta(PageCanvas& c, const QRectF& r, const ParejaDeTemporada& p) const;
    void dibujarCortes(PageCanvas& c) const;

    Temporada temporada_;
};

} // namespace torvel
