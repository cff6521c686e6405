#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <Qt>
#include <functional>

class QPagedPaintDevice;

namespace torvel {

class PageCanvas;

// A table over as many pages as it needs: on every page the document's
// heading and the column heads, then rows of one height, and at the foot a
// note and "Página N de M"; after the last row its totals, and below them
// whatever closes the document, kept together on the last page.
class PagedTable {
public:
    struct Column {
        QString title;
        double weight = 1; // its share of the page's width
        Qt::Alignment align = Qt::AlignLeft;
    };
    struct Cell {
        Cell(QString text = QString(), QString detail = QString(), QColor fill = QColor(), bool bold = false)
            : text(std::move(text)), detail(std::move(detail)), fill(fill), bold(bold)
        {
        }
        QString text;
        QString detail; // a second, smaller line under the text
        QColor fill;    // its background; none when not valid
        bool bold = false;
    };
    using Row = QList<Cell>;
    // Draws what goes above the column heads, in an area of millimetres.
    using Part = std::function<void(PageCanvas& canvas, const QRectF& area)>;

    // The rows of one page: [first, first + count) of the rows, and whether
    // the totals and the closing come on it.
    struct Page {
        int first = 0;
        int count = 0;
        bool end = false;
    };

    explicit PagedTable(QList<Column> columns);

    void setHeading(double heightMm, Part draw);
    void setFootNote(const QString& note);
    void addRow(const Row& row);
    void addTotal(const Row& row);
    void setClosing(double heightMm, Part draw);

    int rowCount() const { return int(rows_.size()); }
    double rowHeight() const;
    // How the rows fall on pages whose paint area is this tall.
    QList<Page> pages(double areaHeightMm) const;
    // Every page, from the first, on a device no painter has begun.
    bool render(QPagedPaintDevice& device) const;

    static constexpr double headsHeight = 8;
    static constexpr double footHeight = 7;

private:
    double tailHeight() const;
    void drawPage(PageCanvas& canvas, const Page& page, int number, int total) const;
    double drawRow(PageCanvas& canvas, const Row& row, double top, bool total) const;
    QList<QPair<double, double>> columnSpans(double width) const; // left and width, mm

    QList<Column> columns_;
    QList<Row> rows_;
    QList<Row> totals_;
    double headingHeight_ = 0;
    Part heading_;
    double closingHeight_ = 0;
    Part closing_;
    QString footNote_;
};

} // namespace torvel
