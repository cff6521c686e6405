#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>

class QPainter;
class QPaintDevice;

namespace torvel {

// Drawing on a page in millimetres from the top left corner of its paint
// area (the page within its margins), whatever the device's resolution;
// type in points. The documents' one family of type is DejaVu Sans, whose
// glyphs cover Spanish and the signs they use; the PDF embeds it.
class PageCanvas {
public:
    PageCanvas(QPainter& painter, const QPaintDevice& device);

    QPainter& painter() { return painter_; }
    // The paint area, in millimetres.
    QSizeF size() const { return size_; }

    double px(double mm) const { return mm * dotsPerMm_; }
    QPointF px(const QPointF& mm) const { return mm * dotsPerMm_; }
    QRectF px(const QRectF& mm) const;

    static QFont font(double points, bool bold = false, bool italic = false);
    // Line height and text width, in millimetres.
    double lineHeight(const QFont& font) const;
    double width(const QString& text, const QFont& font) const;
    // The largest size up to `points` (down to `smallest`) at which text
    // takes at most `widthMm`.
    QFont fitting(const QString& text, double widthMm, double points, double smallest, bool bold = false) const;

    // One line of text in a rectangle, cut with "…" when it does not fit.
    void text(const QRectF& mm, const QString& text, const QFont& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QColor& colour = Qt::black);
    // Text wrapped to the rectangle's width, from its top, at most as many
    // lines as fit (the last one cut with "…"); the height it took, in mm.
    double paragraph(const QRectF& mm, const QString& text, const QFont& font, const QColor& colour = Qt::black);

    void line(const QPointF& from, const QPointF& to, const QColor& colour = Qt::black, double widthMm = 0.2,
              Qt::PenStyle style = Qt::SolidLine);
    // A rectangle's border (none when the colour is invalid) and filling
    // (none when invalid).
    void box(const QRectF& mm, const QColor& border, double widthMm = 0.2, const QColor& fill = QColor(),
             Qt::PenStyle style = Qt::SolidLine);

private:
    QPainter& painter_;
    const QPaintDevice& device_;
    double dotsPerMm_;
    QSizeF size_;
};

} // namespace torvel
