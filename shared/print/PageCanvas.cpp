/*
 * Converts millimetres to device pixels and draws text, lines and boxes through the given painter.
 * Fonts are measured against the device itself, so the widths and line heights it reports match
 * what is printed. The scale is taken once from the device's logical resolution in the
 * constructor. Each drawing method converts its millimetre geometry with px and sets its own pen,
 * and its font where it writes text.
 */
#include "print/PageCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

namespace torvel {

namespace {

constexpr double mmPerInch = 25.4;

} // namespace

// Dots per mm come from the horizontal resolution (1200 dpi gives 47.24). The height uses the
// vertical resolution, so a device with unequal resolutions still gets its area right in mm.
PageCanvas::PageCanvas(QPainter& painter, const QPaintDevice& device)
    : painter_(painter), device_(device), dotsPerMm_(device.logicalDpiX() / mmPerInch),
      size_(device.width() / dotsPerMm_, device.height() / (device.logicalDpiY() / mmPerInch))
{
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QRectF PageCanvas::px(const QRectF& mm) const
{
    return QRectF(mm.topLeft() * dotsPerMm_, mm.size() * dotsPerMm_);
}

QFont PageCanvas::font(double points, bool bold, bool italic)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    // The same widths on every device: the preview, the printer and the PDF
    // break lines at the same places.
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a reader that copies or searches the text of the PDF
    // finds "fi" as two letters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double PageCanvas::lineHeight(const QFont& font) const
{
    return QFontMetricsF(font, &device_).lineSpacing() / dotsPerMm_;
}

double PageCanvas::width(const QString& text, const QFont& font) const
{
    return QFontMetricsF(font, &device_).horizontalAdvance(text) / dotsPerMm_;
}

// Tries the given size, then each half point below while still above smallest. From 7.5 down to
// 5.5 that is 7.5, 7, 6.5 and 6; 5.5 is then returned unchecked, so the text may still be too
// wide.
QFont PageCanvas::fitting(const QString& text, double widthMm, double points, double smallest, bool bold) const
{
    QFont f = font(points, bold);
    for (double p = points; p > smallest; p -= 0.5) {
        f.setPointSizeF(p);
        if (width(text, f) <= widthMm)
            return f;
    }
    f.setPointSizeF(smallest);
    return f;
}

void PageCanvas::text(const QRectF& mm, const QString& text, const QFont& font, Qt::Alignment align,
                      const QColor& colour)
{
    // Nothing is drawn for empty text or a rectangle with no width.
    if (text.isEmpty() || mm.width() <= 0)
        return;
    const QRectF r = px(mm);
    const QFontMetricsF metrics(font, &device_);
    painter_.setFont(font);
    painter_.setPen(colour);
    // Text too long ends in "…" at the rectangle's pixel width. TextSingleLine stops newlines in
    // it from breaking the line.
    painter_.drawText(r, int(align) | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, r.width()));
}

double PageCanvas::paragraph(const QRectF& mm, const QString& text, const QFont& font, const QColor& colour)
{
    if (text.trimmed().isEmpty() || mm.width() <= 0)
        return 0;
    const QRectF r = px(mm);
    const QFontMetricsF metrics(font, &device_);
    const double spacing = metrics.lineSpacing();
    // As many whole lines as the height holds, but never fewer than one.
    const int most = qMax(1, int(r.height() / spacing));

    // Lines as the text's own line breaks and the width make them.
    QStringList lines;
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = flat.split(QLatin1Char('\n'));
    // Collects at most one line more than fit, enough to know the text was cut without laying out
    // the rest.
    for (int p = 0; p < paragraphs.size() && lines.size() <= most; ++p) {
        QTextLayout layout(paragraphs.at(p), font, const_cast<QPaintDevice*>(&device_));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(r.width());
            lines << paragraphs.at(p).mid(l.textStart(), l.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        // An empty paragraph still takes a line, so blank lines in the text are kept.
        if (!any)
            lines << QString();
    }
    const bool cut = lines.size() > most;
    while (lines.size() > most)
        lines.removeLast();
    // With room for 4 lines and 6 laid out, two are dropped. The fourth gets " …" added and is
    // then cut to the width again.
    if (cut)
        lines.last() = metrics.elidedText(lines.last() + QStringLiteral(" …"), Qt::ElideRight, r.width());

    painter_.setFont(font);
    painter_.setPen(colour);
    for (int i = 0; i < lines.size(); ++i)
        painter_.drawText(QRectF(r.left(), r.top() + i * spacing, r.width(), spacing),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines.at(i));
    // Returns the height of the lines drawn, in mm, so callers can place what comes next.
    return lines.size() * spacing / dotsPerMm_;
}

void PageCanvas::line(const QPointF& from, const QPointF& to, const QColor& colour, double widthMm,
                      Qt::PenStyle style)
{
    // Flat caps make a line end exactly at its end points.
    QPen pen(colour, px(widthMm), style, Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(px(from), px(to));
}

void PageCanvas::box(const QRectF& mm, const QColor& border, double widthMm, const QColor& fill, Qt::PenStyle style)
{
    painter_.setPen(border.isValid() ? QPen(border, px(widthMm), style, Qt::SquareCap, Qt::MiterJoin)
                                     : QPen(Qt::NoPen));
    painter_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter_.drawRect(px(mm));
    // The brush is cleared so later shapes drawn on the painter are not filled with it.
    painter_.setBrush(Qt::NoBrush);
}

} // namespace torvel
