#pragma once

#include <QString>

namespace torvel {

// The one place that sets typed text between single quotes in a statement
// or criterion: the quotes inside are doubled, so the text is matched as it
// stands and can never end the literal early. A text without an apostrophe
// gives 'text' exactly.
QString quoted(const QString& text);

// The same text without the surrounding quotes, for the pieces of a
// statement that open and close the quote themselves ("Criador = '" ... "'").
QString quotedInner(const QString& text);

} // namespace torvel
