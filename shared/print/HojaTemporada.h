#pragma once

#include "domain/Temporada.h"
#include "print/Document.h"
#include "print/PagedTable.h"

#include <QDate>

namespace torvel {

// The sheet of a season: a table of every pair of the session with its
// cage and pair numbers, its male and female, the inbreeding of their
// young, the totals of its clutches and its grade on the grade's colour,
// over as many landscape pages as it needs with the heading on each; then
// the season's totals, as the register adds them up, and how many pairs
// earned each grade.
class HojaTemporada : public Document {
public:
    HojaTemporada(Temporada temporada, QDate emitida);

    QString title() const override;
    // temporada-<año>.pdf
    QString fileName() const override;
    QPageLayout::Orientation orientation() const override { return QPageLayout::Landscape; }
    bool render(QPagedPaintDevice& device) const override;

    // The table as it is laid out on the pages.
    const PagedTable& tabla() const { return tabla_; }

private:
    void llenar();

    Temporada temporada_;
    QDate emitida_;
    PagedTable tabla_;
};

} // namespace torvel
