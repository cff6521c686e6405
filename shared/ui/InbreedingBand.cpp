#include "ui/InbreedingBand.h"

#include <cmath>

namespace torvel {

namespace {

// The sums behind a coefficient may leave a hair below a textbook value.
constexpr double tolerance = 1e-12;

} // namespace

InbreedingBand::InbreedingBand(const QString& caption, QWidget* parent) : QLabel(parent), caption_(caption)
{
    setAutoFillBackground(true);
    setWordWrap(true);
    setMargin(3);
    setTextFormat(Qt::PlainText);
    // Room for a reason of two lines, so the window never has to grow.
    setMinimumHeight(2 * fontMetrics().lineSpacing() + 2 * margin() + 2 * frameWidth());
    paint(Level::None, caption_, QString());
}

InbreedingBand::Level InbreedingBand::levelOf(double f)
{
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
    return QColor(224, 224, 224);
}

QString InbreedingBand::percent(double f)
{
    const double hundredths = f * 100;
    QString text = QString::number(hundredths, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("0") && hundredths > 0)
        return QStringLiteral("menos de 0,0001 %");
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

QString InbreedingBand::loopReason(const Consanguinidad::Loop& loop)
{
    return QStringLiteral("sin calcular, ") + loop.identity + QStringLiteral(" cierra un bucle en la genealogía");
}

QString InbreedingBand::loopDetail(const Consanguinidad::Loop& loop)
{
    if (loop.bird == loop.parent)
        return loop.identity + QStringLiteral(" figura como su propio padre o madre");
    return loop.identity + QStringLiteral(" tiene por padre o madre a ") + loop.parentIdentity
         + QStringLiteral(", que desciende de él");
}

void InbreedingBand::showPair(const Consanguinidad::Pair& pair)
{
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
    setToolTip(detail.isEmpty() ? text : detail);
}

} // namespace torvel
