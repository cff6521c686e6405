#pragma once

#include "store/Condition.h"
#include "store/Schema.h"
#include "store/SourceTree.h"

#include <QString>

namespace torvel {

// Reads the statement and criterion vocabulary of the suite into trees,
// which SqlRenderer writes as SQL for a flavour. Names of tables and fields
// are checked against the schema in any letter case and stand in the tree
// as the schema's own; literals stay values. "=" and "like" on text ignore
// letter case across Unicode; "*" is any run, "?" one character, "#" one
// digit; True and False are -1 and 0. Throws DataError (SyntaxError,
// ObjectNotFound, FieldNotFound) with a Spanish description of what is
// wrong, which shows the user's text as typed (control characters made
// visible, a long text cut around the place in question).
//
// Parsing costs time in proportion to the text. Chains of "and" and "or"
// are kept flat, and a text is refused when it nests brackets and "not"
// deeper than maxNesting, holds more than maxConditions comparisons or
// orders by more than maxOrderFields fields: within these bounds every
// accepted text renders as one read-only statement that prepares.
namespace Dialect {

inline constexpr int maxNesting = 20;
inline constexpr int maxConditions = 200;
inline constexpr int maxOrderFields = 16;

SourceTree parseSource(const QString& text);
Condition parseCriterion(const QString& text, const TableDef& table);

} // namespace Dialect
} // namespace torvel
