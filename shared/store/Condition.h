#pragma once

#include "store/Schema.h"

#include <QVariant>
#include <vector>

namespace torvel {

// A criterion over the fields of one table as the dialect reads it: a field
// compared with a value, matched against a pattern of the suite's "like" or
// tested for no value, or "not", "and", "or" over other conditions. Fields
// are the schema's own; values are values, never SQL. A chain of "and" or
// "or" is one node with all its terms.
struct Condition {
    enum Kind { Compare, Like, IsNull, Not, And, Or };
    enum Operator { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

    Kind kind = Compare;
    const FieldDef* field = nullptr; // Compare, Like, IsNull
    Operator op = Equal;             // Compare
    bool negated = false;            // Like: "not like"; IsNull: "is not null"
    // Compare: on a text field a text, on a number field a whole number (or
    // a real, or the text given when it is no number); Like: the pattern.
    QVariant value;
    std::vector<Condition> operands; // Not: one; And, Or: two or more
};

} // namespace torvel
