/*
 * A QLabel that paints its own text, so a long text wraps and shortens instead of widening the
 * window. Every show method ends in paint, which records the level, sets the background colour for
 * it with black text, and sets the label text and tooltip. paintEvent draws the frame, then the
 * text as fitted into as many lines as the present height holds. The size hints ask for two lines
 * and one average character of width, leaving the width to the layout.
 */
#include "ui/InbreedingBand.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <cmath>

namespace torvel {

namespace {

// The sums behind a coefficient may leave a hair below a textbook value.
constexpr double tolerance = 1e-12;

} // namespace

InbreedingBand::InbreedingBand(const QString& caption, QWidget* parent) : QLabel(parent), caption_(caption)
{
    setAutoFillBackground(true);
    setMargin(3);
    setTextFormat(Qt::PlainText);
    // A new band shows only its caption, in the grey of Level::None.
    paint(Level::None, caption_, QString());
}

// Room for a reason of two lines, so the window never has to grow, and a
// width that asks nothing of the window: the band takes the width it is given.
QSize InbreedingBand::minimumSizeHint() const
{
    const int marco = 2 * margin() + 2 * frameWidth();
    // Margin and frame are counted on both sides; the height holds two line spacings.
    return QSize(marco + fontMetrics().averageCharWidth(), marco + 2 * fontMetrics().lineSpacing());
}

QSize InbreedingBand::sizeHint() const
{
    return minimumSizeHint();
}

QRect InbreedingBand::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

int InbreedingBand::lines() const
{
    // Integer division floors the count (height 40 with spacing 16 gives 2), and at least one line
    // is always laid out even in a band shorter than one line.
    return qMax(1, textRect().height() / fontMetrics().lineSpacing());
}

QString InbreedingBand::shownText() const
{
    return fitted(text(), font(), textRect().width(), lines());
}

QString InbreedingBand::fitted(const QString& text, const QFont& font, int width, int lines)
{
    // No room at all gives an empty text rather than a layout into zero width.
    if (width <= 0 || lines <= 0)
        return QString();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (shown.size() == lines - 1) {
            // The last line takes the rest of the text, cut to fit.
            shown << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        QString piece = text.mid(line.textStart(), line.textLength());
        // A line broken between words keeps the blank at its end; it is dropped from the shown
        // text.
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        shown << piece;
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

void InbreedingBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(textRect(), int(alignment()), shownText());
}

InbreedingBand::Level InbreedingBand::levelOf(double f)
{
    // The thresholds are checked from the highest down, so the first match wins; a sum of
    // 0.12499999999999 still counts as Orange.
    if (f >= 0.25 - tolerance)
        return Level::Red;
    if (f >= 0.125 - tolerance)
        return Level::Orange;
    if (f >= 0.0625 - tolerance)
        return Level::Yellow;
    return Level::Green;
}

QColor InbreedingBand::colour(Level level)
{
    switch (level) {
    case Level::Green: return QColor(170, 222, 150);
    case Level::Yellow: return QColor(255, 236, 110);
    case Level::Orange: return QColor(255, 180, 90);
    case Level::Red: return QColor(240, 110, 100);
    case Level::None: break;
    }
    // Level::None gets plain grey.
    return QColor(224, 224, 224);
}

QString InbreedingBand::percent(double f)
{
    return Consanguinidad::percentText(f);
}

QString InbreedingBand::loopReason(const Consanguinidad::Loop& loop)
{
    return Consanguinidad::loopReason(loop);
}

QString InbreedingBand::loopDetail(const Consanguinidad::Loop& loop)
{
    return Consanguinidad::loopDetail(loop);
}

void InbreedingBand::showPair(const Consanguinidad::Pair& pair)
{
    // A coefficient is shown in preference to a loop when the pair has both.
    if (pair.coefficient)
        showCoefficient(*pair.coefficient);
    else if (pair.loop)
        showReason(loopReason(*pair.loop), loopDetail(*pair.loop));
    else
        showReason(QStringLiteral("sin calcular"));
}

void InbreedingBand::showCoefficient(double f)
{
    paint(levelOf(f), caption_ + percent(f), QString());
}

void InbreedingBand::showReason(const QString& reason, const QString& detail)
{
    paint(Level::None, caption_ + reason, detail);
}

void InbreedingBand::paint(Level level, const QString& text, const QString& detail)
{
    level_ = level;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour(level));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setText(text);
    // Without a detail the tooltip repeats the text, so it can still be read whole when the band
    // cuts it short.
    setToolTip(detail.isEmpty() ? text : detail);
}

} // namespace torvel
