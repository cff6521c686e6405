/*
 * Lays a table out over as many pages as it needs. The owner sets the columns, adds rows and
 * totals, and sets the heading, closing and foot note. render then splits the rows with pages and
 * starts a new device page before each page after the first. Each page gets the heading, the
 * column heads, its slice of rows and a numbered foot; the last one also gets the totals and the
 * closing.
 */
#include "print/PagedTable.h"

#include "print/PageCanvas.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace torvel {

namespace {

const QColor rule(90, 90, 90);
const QColor lightRule(200, 200, 200);
const QColor headFill(232, 232, 232);
const QColor grey(95, 95, 95);
constexpr double padding = 1.2;
constexpr double oneLine = 5.6;
constexpr double twoLines = 8.4;
constexpr double totalsRule = 1.5;

} // namespace

PagedTable::PagedTable(QList<Column> columns) : columns_(std::move(columns)) {}

void PagedTable::setHeading(double heightMm, Part draw)
{
    headingHeight_ = heightMm;
    heading_ = std::move(draw);
}

void PagedTable::setFootNote(const QString& note)
{
    footNote_ = note;
}

void PagedTable::addRow(const Row& row)
{
    rows_ << row;
}

void PagedTable::addTotal(const Row& row)
{
    totals_ << row;
}

void PagedTable::setClosing(double heightMm, Part draw)
{
    closingHeight_ = heightMm;
    closing_ = std::move(draw);
}

// All rows share one height: two lines as soon as any cell of any row or total has a detail,
// otherwise one.
double PagedTable::rowHeight() const
{
    for (const QList<Row>* list : {&rows_, &totals_})
        for (const Row& row : *list)
            for (const Cell& cell : row)
                if (!cell.detail.isEmpty())
                    return twoLines;
    return oneLine;
}

// The space needed under the last rows: a 1.5 mm gap and the total rows (only when there are
// totals), plus the closing.
double PagedTable::tailHeight() const
{
    return (totals_.isEmpty() ? 0 : totalsRule + totals_.size() * rowHeight()) + closingHeight_;
}

QList<PagedTable::Page> PagedTable::pages(double areaHeightMm) const
{
    const double room = areaHeightMm - headingHeight_ - headsHeight - footHeight;
    // With 150 mm of room and 8.4 mm rows, floor(17.86) = 17 rows fit a page. The 1e-9 stops an
    // exact multiple from losing a row, and each page takes at least one row.
    const int perPage = qMax(1, int(std::floor(room / rowHeight() + 1e-9)));
    QList<Page> list;
    int first = 0;
    while (first < rows_.size()) {
        const int count = qMin(perPage, int(rows_.size()) - first);
        list << Page{first, count, false};
        first += count;
    }
    // The totals and the closing go under the last rows when they fit there.
    if (!list.isEmpty() && list.last().count * rowHeight() + tailHeight() <= room + 1e-9)
        list.last().end = true;
    else
        list << Page{first, 0, true};
    return list;
}

QList<QPair<double, double>> PagedTable::columnSpans(double width) const
{
    double weights = 0;
    for (const Column& c : columns_)
        weights += c.weight;
    QList<QPair<double, double>> spans;
    double left = 0;
    for (const Column& c : columns_) {
        // Widths follow the weights, and each column starts where the previous one ends. All
        // widths are zero when the weights sum to zero.
        const double w = weights > 0 ? width * c.weight / weights : 0;
        spans << qMakePair(left, w);
        left += w;
    }
    return spans;
}

bool PagedTable::render(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageCanvas canvas(painter, device);
    const QList<Page> list = pages(canvas.size().height());
    for (int i = 0; i < list.size(); ++i) {
        // The device starts on its first page. A new page that cannot be had fails the whole
        // render.
        if (i > 0 && !device.newPage())
            return false;
        drawPage(canvas, list.at(i), i + 1, int(list.size()));
    }
    return painter.end();
}

void PagedTable::drawPage(PageCanvas& canvas, const Page& page, int number, int total) const
{
    const QSizeF size = canvas.size();
    // The heading is drawn in a strip its set height tall. The column heads start under that strip
    // even when no drawing was set.
    if (heading_)
        heading_(canvas, QRectF(0, 0, size.width(), headingHeight_));

    // The column heads.
    const QList<QPair<double, double>> spans = columnSpans(size.width());
    double top = headingHeight_;
    canvas.box(QRectF(0, top, size.width(), headsHeight), QColor(), 0, headFill);
    const QFont headFont = PageCanvas::font(7.5, true);
    for (int c = 0; c < columns_.size(); ++c)
        canvas.text(QRectF(spans[c].first + padding, top, spans[c].second - 2 * padding, headsHeight),
                    columns_[c].title, headFont, columns_[c].align | Qt::AlignVCenter);
    canvas.line(QPointF(0, top + headsHeight), QPointF(size.width(), top + headsHeight), rule, 0.3);
    top += headsHeight;

    for (int r = page.first; r < page.first + page.count; ++r)
        top = drawRow(canvas, rows_.at(r), top, false);
    if (page.end) {
        if (!totals_.isEmpty()) {
            // A gap before the totals, as tailHeight counts it, with a heavier rule across its
            // middle.
            top += totalsRule;
            canvas.line(QPointF(0, top - totalsRule / 2), QPointF(size.width(), top - totalsRule / 2), rule, 0.4);
            for (const Row& row : totals_)
                top = drawRow(canvas, row, top, true);
        }
        // The closing starts right under the last total, in the height given to setClosing.
        if (closing_)
            closing_(canvas, QRectF(0, top, size.width(), closingHeight_));
    }

    // The foot.
    const double foot = size.height() - footHeight;
    canvas.line(QPointF(0, foot + 1), QPointF(size.width(), foot + 1), lightRule, 0.2);
    const QFont footFont = PageCanvas::font(7.5);
    canvas.text(QRectF(0, foot + 1, size.width() * 0.7, footHeight - 1), footNote_, footFont,
                Qt::AlignLeft | Qt::AlignVCenter, grey);
    canvas.text(QRectF(size.width() * 0.6, foot + 1, size.width() * 0.4, footHeight - 1),
                QStringLiteral("Página %1 de %2").arg(number).arg(total), footFont, Qt::AlignRight | Qt::AlignVCenter);
}

double PagedTable::drawRow(PageCanvas& canvas, const Row& row, double top, bool total) const
{
    const double height = rowHeight();
    const QList<QPair<double, double>> spans = columnSpans(canvas.size().width());
    const QFont detailFont = PageCanvas::font(7, false);
    // A row shorter than the columns leaves its last columns blank, and cells beyond the columns
    // are ignored.
    for (int c = 0; c < columns_.size() && c < row.size(); ++c) {
        const Cell& cell = row.at(c);
        const QRectF area(spans[c].first, top, spans[c].second, height);
        if (cell.fill.isValid())
            canvas.box(area.adjusted(0.15, 0.15, -0.15, -0.15), QColor(), 0, cell.fill);
        // Total rows are bold in every cell; other rows are bold only where the cell asks for it.
        const QFont textFont = PageCanvas::font(8.5, total || cell.bold);
        const QRectF inner = area.adjusted(padding, 0, -padding, 0);
        const Qt::Alignment align = columns_[c].align;
        if (cell.detail.isEmpty()) {
            canvas.text(inner, cell.text, textFont, align | Qt::AlignVCenter);
        } else {
            // A two-line cell puts its text above its detail. At 8.4 mm the text band runs from
            // 0.6 to 4.5 mm, bottom-aligned, and the grey 7 pt detail runs from 4.2 to 7.8 mm.
            const double half = height / 2;
            canvas.text(QRectF(inner.left(), top + 0.6, inner.width(), half - 0.3), cell.text, textFont,
                        align | Qt::AlignBottom);
            canvas.text(QRectF(inner.left(), top + half, inner.width(), half - 0.6), cell.detail, detailFont,
                        align | Qt::AlignVCenter, grey);
        }
    }
    canvas.line(QPointF(0, top + height), QPointF(canvas.size().width(), top + height), lightRule, 0.15);
    return top + height;
}

} // namespace torvel
