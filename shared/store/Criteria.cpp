/*
 * Builds Condition values from a table's fields: equal checks that the field exists, and all joins
 * conditions under And.
 */
#include "store/Criteria.h"

#include "store/DataError.h"
#include "store/Schema.h"

namespace torvel::Criteria {

Condition equal(const TableDef& table, const QString& field, const QVariant& value)
{
    Condition c;
    c.kind = Condition::Compare;
    c.field = table.field(field);
    if (!c.field)
        throw DataError(DataError::FieldNotFound,
                        QStringLiteral("No se encuentra el campo '%1' en la tabla '%2'.").arg(field, table.name));
    c.op = Condition::Equal;
    // For a text field an invalid or null value becomes "", so it compares as empty text rather
    // than NULL.
    c.value = c.field->isText() ? QVariant(value.toString().isNull() ? QStringLiteral("") : value.toString()) : value;
    return c;
}

Condition all(std::vector<Condition> conditions)
{
    // A single condition comes back as itself, without an And around it.
    if (conditions.size() == 1)
        return std::move(conditions.front());
    Condition c;
    c.kind = Condition::And;
    c.operands = std::move(conditions);
    return c;
}

} // namespace torvel::Criteria
