#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace torvel {

class SqlFlavour;
struct TableDef;

// Reading the rows of the suite's tables into the domain's records.
namespace RowValues {

// Every field of a table, in its order, as a SELECT lists them.
QString columns(const SqlFlavour& flavour, const TableDef& table);

// A text field's value; NULL as "".
QString text(const QVariant& value);
// A number field as the windows read its text: the number the text begins
// with, 0 for NULL or a text that begins with none.
qint64 leadingNumber(const QVariant& value);
// A number field that holds a whole number; nothing for NULL or anything else.
std::optional<qint64> wholeNumber(const QVariant& value);

} // namespace RowValues
} // namespace torvel
