/*
 * Makes text typed by the user showable inside a message. visible() walks the UTF-16 text, joins
 * each high and low surrogate pair into one code point and passes every code point to append(),
 * which writes a picture or a <U+XXXX> code in place of the characters that act instead of
 * showing. excerpt() first cuts a long text to a window around a position, moving each cut with
 * boundary(), then makes the window visible.
 */
#include "domain/UserText.h"

namespace torvel::UserText {

namespace {

constexpr qsizetype shortText = 160; // shown whole up to this length
constexpr qsizetype context = 60;    // characters kept on each side otherwise

// Only reached after append() has handled C0 and DEL, so this catches C1 controls, format marks,
// separators and lone surrogate halves.
bool shownAsCode(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

void append(QString& out, char32_t c)
{
    // C0 maps straight into the Control Pictures block: a tab, U+0009, becomes U+2409.
    if (c < 0x20) {
        out += QChar(char16_t(0x2400 + c));
    } else if (c == 0x7f) {
        out += QChar(char16_t(0x2421));
    } else if (shownAsCode(c)) {
        // Padded to at least four upper-case hex digits: U+85 gives <U+0085> and U+200E gives
        // <U+200E>.
        out += QLatin1String("<U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))
            + QLatin1Char('>');
    } else if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// A cut never falls between the two halves of a surrogate pair.
qsizetype boundary(const QString& text, qsizetype i)
{
    if (i > 0 && i < text.size() && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
        return i - 1;
    return i;
}

} // namespace

QString visible(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A high half with no low half after it, or a low half on its own, goes to append() alone,
        // where its surrogate category makes it a code.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            append(out, QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            append(out, c.unicode());
        }
    }
    return out;
}

QString excerpt(const QString& text, qsizetype position)
{
    if (text.size() <= shortText)
        return visible(text);
    // A position beyond either end is clamped, so the window then sits at the start or the end of
    // the text.
    const qsizetype at = qBound(qsizetype(0), position, text.size());
    // For a 300-character text and position 100 the window runs from 40 to 160, giving "…", 120
    // visible characters and "…"; a cut that lands inside a pair moves back one unit.
    const qsizetype from = boundary(text, qMax(qsizetype(0), at - context));
    const qsizetype to = boundary(text, qMin(text.size(), at + context));
    QString out;
    if (from > 0)
        out += QChar(0x2026);
    out += visible(text.mid(from, to - from));
    if (to < text.size())
        out += QChar(0x2026);
    return out;
}

} // namespace torvel::UserText
