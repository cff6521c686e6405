#pragma once

#include <QVariant>

namespace torvel {

// How every store keeps a value given to a statement: whole numbers and
// True/False as integers (True is -1, as the suite's files have it),
// fractions as reals, a null or invalid value (a null text too) as NULL,
// anything else as its text.
namespace StoredValue {

enum class Kind { Null, Integer, Real, Text };

Kind kindOf(const QVariant& value);
// The integer of an Integer value.
qint64 integer(const QVariant& value);

} // namespace StoredValue

} // namespace torvel
