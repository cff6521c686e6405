/*
 * Writes SQLite's form of names, row keys, comparisons, ordering, literals, column types and
 * indexes. Text is compared and sorted without regard to case: with the NOCASE collation where
 * that folds enough, and through the torvel_fold and torvel_like functions otherwise. Indexes on
 * text columns carry NOCASE too, so those comparisons and orderings can use them.
 */
#include "store/SqliteFlavour.h"

#include "store/Schema.h"
#include "store/SqlValues.h"

#include <QStringList>

namespace torvel {

namespace {

// True when every UTF-16 unit is at most 0x7f, and also for an empty string.
bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

} // namespace

QString SqliteFlavour::name(const QString& identifier) const
{
    QString inner = identifier;
    // Doubling each inner double quote keeps any identifier a single name, so a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString SqliteFlavour::rowKey(const TableDef& table) const
{
    // Without a named key field, the table is addressed by SQLite's implicit rowid.
    return table.keyField.isEmpty() ? QStringLiteral("rowid") : name(table.keyField);
}

QString SqliteFlavour::rowKeyColumn(const TableDef&) const
{
    return QString(); // rowid
}

QString SqliteFlavour::foldedComparison(const QString& column, const QString& op, const QString& text,
                                        SqlValues& values) const
{
    // NOCASE folds A-Z alone: enough for equality with a value of plain
    // letters, and the indexes serve it.
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && isAscii(text))
        return column + QLatin1Char(' ') + op + QLatin1Char(' ') + values.add(text) + QStringLiteral(" COLLATE NOCASE");
    // Ordering operators and non-ASCII text take this path, with both sides folded. For example
    // "Ñu" with = gives torvel_fold("col") = torvel_fold(?).
    return QStringLiteral("torvel_fold(") + column + QStringLiteral(") ") + op + QStringLiteral(" torvel_fold(")
        + values.add(text) + QLatin1Char(')');
}

QString SqliteFlavour::like(const QString& column, const QString& pattern, SqlValues& values) const
{
    // The pattern is the first argument and the column the second.
    return QStringLiteral("torvel_like(") + values.add(pattern) + QStringLiteral(", ") + column + QLatin1Char(')');
}

QString SqliteFlavour::textOrder(const QString& column) const
{
    return column + QStringLiteral(" COLLATE NOCASE");
}

QString SqliteFlavour::literal(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::Bool:
        // Booleans are written as -1 for true and 0 for false.
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        break;
    }
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString SqliteFlavour::columnType(const TableDef& table, const FieldDef& field) const
{
    // The key never takes the number of a deleted row again, so young that
    // named a deleted bird keep pointing at nothing.
    if (Schema::sameName(field.name, table.keyField))
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // A non-key field of Number kind becomes INTEGER, and a field of any other kind becomes TEXT.
    return field.kind == FieldKind::Number ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

QString SqliteFlavour::index(const TableDef& table, const IndexDef& index) const
{
    QStringList columns;
    for (const QString& fieldName : index.fields) {
        const FieldDef* field = table.field(fieldName);
        // A field the table does not define is named as listed and gets no collation.
        const QString column = name(field ? field->name : fieldName);
        // NOCASE on text columns matches the collation of the comparisons and ordering above, so
        // the index can serve them.
        columns << (field && field->isText() ? column + QStringLiteral(" COLLATE NOCASE") : column);
    }
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(name(index.name), name(table.name), columns.join(QStringLiteral(", ")));
}

} // namespace torvel
