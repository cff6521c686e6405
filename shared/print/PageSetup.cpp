/*
 * Gives the device A4 paper in the document's orientation with the document's margin on all four
 * sides, in millimetres.
 */
#include "print/PageSetup.h"

#include "print/Document.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace torvel::PageSetup {

void apply(QPagedPaintDevice& device, const Document& document)
{
    const double m = document.marginMm();
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.orientation(), QMarginsF(m, m, m, m),
                                     QPageLayout::Millimeter));
}

} // namespace torvel::PageSetup
