#pragma once

#include "store/Condition.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace torvel {

struct TableDef;

// Conditions built from values, for the readers that need no parsed text:
// they render as the dialect's own (a text compared letter case ignored).
namespace Criteria {

// field = value; a text value is never NULL, so "" matches an empty text as
// the dialect's '' does.
Condition equal(const TableDef& table, const QString& field, const QVariant& value);
// Every one of the conditions.
Condition all(std::vector<Condition> conditions);

} // namespace Criteria
} // namespace torvel
