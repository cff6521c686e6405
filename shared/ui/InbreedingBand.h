#pragma once

#include "domain/Consanguinidad.h"

#include <QColor>
#include <QLabel>
#include <QString>

namespace torvel {

// How inbred a bird is, or the young of a pair would be, at a glance: a
// caption and the coefficient as a percentage ("Consanguinidad de la cría:
// 12,5 %") on a band whose colour rises with it: green below 6,25 %,
// yellow from 6,25 %, orange from 12,5 %, red from 25 %. Where there is no
// coefficient the band is plain and says why in words; a loop in the
// pedigree names the bird that closes it, and its tooltip tells the link.
// The text never widens the window: it wraps to the band's width, inside
// a word too when one is longer than a line (a breeder's licence can be),
// and what does not fit in the band's lines ends in "…"; text() and the
// tooltip keep it whole.
class InbreedingBand : public QLabel {
    Q_OBJECT
public:
    enum class Level { None, Green, Yellow, Orange, Red };

    // caption stands before the percentage, its own blank included.
    explicit InbreedingBand(const QString& caption, QWidget* parent = nullptr);

    // The coefficient of the pair, or the loop that leaves it undefined.
    void showPair(const Consanguinidad::Pair& pair);
    void showCoefficient(double f);
    // No coefficient: the caption, then the reason.
    void showReason(const QString& reason, const QString& detail = QString());

    Level level() const { return level_; }
    // The lines the band shows at its present size.
    QString shownText() const;
    // text laid out in lines of at most `width` pixels in `font`, broken
    // between words where it can and inside a word where it must; at most
    // `lines` lines, the last one cut with "…" when the text goes on.
    static QString fitted(const QString& text, const QFont& font, int width, int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static Level levelOf(double f);
    static QColor colour(Level level);
    // "12,5 %", "6,25 %", "59,375 %": to a ten-thousandth of a percent,
    // without trailing zeros, with a decimal comma.
    static QString percent(double f);
    // "sin calcular, T|B|2020 cierra un bucle en la genealogía"
    static QString loopReason(const Consanguinidad::Loop& loop);
    // What the link of a loop is, in full.
    static QString loopDetail(const Consanguinidad::Loop& loop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paint(Level level, const QString& text, const QString& detail);
    QRect textRect() const;
    int lines() const;

    QString caption_;
    Level level_ = Level::None;
};

} // namespace torvel
