#pragma once

#include <QString>

namespace torvel {

// How a text that came from the user (a criterion, a statement, a file
// name, a typed value) is shown inside a message: as it was typed, except
// for the characters that would act instead of showing.
namespace UserText {

// C0 control characters and DEL become their control pictures (␀ … ␟, ␡);
// every other control or format character (C1 controls, direction
// overrides and isolates, zero-width marks, line and paragraph separators,
// a lone surrogate) becomes <U+XXXX>. Everything else stays as it is.
QString visible(const QString& text);

// The part of a long text around a position (0-based), made visible: the
// whole text when it is short, otherwise some characters on either side
// of the position with "…" where the text was cut.
QString excerpt(const QString& text, qsizetype position);

} // namespace UserText
} // namespace torvel
