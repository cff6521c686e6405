#pragma once

#include "domain/FichaPajaro.h"
#include "print/Document.h"

#include <QDate>
#include <QRectF>

namespace torvel {

class PageCanvas;

// The pedigree certificate of a bird, one A4 page: a heading with its
// breeder's full name and licence and the bird's ring, year, variety and
// sex; its ancestors over four generations as a chart, each in a box with
// breeder, ring, year and variety, males and females told apart by the
// signs and colours of the genealogy tab, a bird met more than once marked
// as the tab marks it, an unknown ancestor an empty box; its coefficient of
// inbreeding with the ancestors that make it; its notes; the date of issue
// and a line for the breeder's signature.
class CertificadoPedigri : public Document {
public:
    CertificadoPedigri(FichaPajaro ficha, QDate emitido);

    QString title() const override;
    // pedigri-<licencia>-<anilla>-<año>.pdf
    QString fileName() const override;
    bool render(QPagedPaintDevice& device) const override;

    // The box of a place of the pedigree (0 the bird, then heap order, up
    // to 30) on a page whose paint area has this size, in mm.
    static QRectF casilla(int posicion, const QSizeF& area);
    // The generation of a place: 0 the bird, 1 its parents ... 4.
    static int generacion(int posicion);

private:
    void cabecera(PageCanvas& c) const;
    void cuadro(PageCanvas& c) const;
    void antepasado(PageCanvas& c, int posicion) const;
    void pie(PageCanvas& c) const;

    FichaPajaro ficha_;
    QDate emitido_;
};

} // namespace torvel
