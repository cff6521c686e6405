/*
 * Writes the SQLite dialect of the store's SQL as text that callers splice into statements. Names
 * are quoted by name(), and each value is handed to SqlValues::add, whose returned text takes its
 * place. Text comparisons use NOCASE where ASCII equality allows it and torvel_fold or torvel_like
 * otherwise. index() gives text columns the same NOCASE, so those comparisons and textOrder can
 * use the indexes.
 */
#include "store/sqlite/SqliteFlavour.h"

#include "store/Schema.h"
#include "store/SqlValues.h"

#include <QStringList>

namespace torvel {

namespace {

// A single unit above 0x7f, as in "Ñ", is enough to send foldedComparison to torvel_fold.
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
    // Doubling each embedded quote keeps the identifier one token: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString SqliteFlavour::rowKey(const TableDef& table) const
{
    // With no key field the key is SQLite's implicit rowid, written unquoted.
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
    // Any other operator, such as <, and any non-ASCII value fold both sides: column x with op <
    // gives torvel_fold(x) < torvel_fold(the added value), which no NOCASE index serves.
    return QStringLiteral("torvel_fold(") + column + QStringLiteral(") ") + op + QStringLiteral(" torvel_fold(")
        + values.add(text) + QLatin1Char(')');
}

QString SqliteFlavour::like(const QString& column, const QString& pattern, SqlValues& values) const
{
    // The pattern goes first because torvel_like reads it from its first argument and keeps it
    // folded between rows.
    return QStringLiteral("torvel_like(") + values.add(pattern) + QStringLiteral(", ") + column + QLatin1Char(')');
}

QString SqliteFlavour::textOrder(const QString& column) const
{
    return column + QStringLiteral(" COLLATE NOCASE");
}

QString SqliteFlavour::columnType(const TableDef& table, const FieldDef& field) const
{
    // The key never takes the number of a deleted row again, so young that
    // named a deleted bird keep pointing at nothing.
    if (Schema::sameName(field.name, table.keyField))
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    return field.kind == FieldKind::Number ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

QString SqliteFlavour::index(const TableDef& table, const IndexDef& index) const
{
    QStringList columns;
    for (const QString& fieldName : index.fields) {
        // A field the table knows is written with its declared name, plus NOCASE when it is text.
        // An unknown name is kept as given, with no collation.
        const FieldDef* field = table.field(fieldName);
        const QString column = name(field ? field->name : fieldName);
        columns << (field && field->isText() ? column + QStringLiteral(" COLLATE NOCASE") : column);
    }
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(name(index.name), name(table.name), columns.join(QStringLiteral(", ")));
}

QString SqliteFlavour::indexedBy(const QString& index) const
{
    return QStringLiteral(" INDEXED BY ") + name(index);
}

// Plain SQLite triggers: other tools that write into a file keep its
// counts right too.
QStringList SqliteFlavour::rowCounting(const QStringList& tables, const QList<RowCounts::CountedQuery>& queries) const
{
    // The counting table opens the script, since every INSERT and trigger after it names
    // row_counts.
    QStringList script{QStringLiteral("CREATE TABLE row_counts (table_name TEXT PRIMARY KEY, row_count INTEGER NOT NULL)")};
    for (const QString& table : tables) {
        const QString quoted = name(table);
        // Each table starts at 0, and its two triggers add or subtract one per inserted or deleted
        // row.
        script << QStringLiteral("INSERT INTO row_counts VALUES (%1, 0)").arg(literal(QVariant(table)));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN "
                                 "UPDATE row_counts SET row_count = row_count + 1 WHERE table_name = %3; END")
                      .arg(name(QStringLiteral("row_counts_%1_insert").arg(table)), quoted, literal(QVariant(table)));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN "
                                 "UPDATE row_counts SET row_count = row_count - 1 WHERE table_name = %3; END")
                      .arg(name(QStringLiteral("row_counts_%1_delete").arg(table)), quoted, literal(QVariant(table)));
    }
    // A query's count follows the rows that come into it or leave it,
    // by insertion, deletion or a change of the field it looks at.
    for (const RowCounts::CountedQuery& q : queries) {
        const QString field = name(q.field);
        const QString trigger = QStringLiteral("row_counts_%1_%2").arg(q.name);
        // %1 is put back as a placeholder so the same text serves +1 and -1 below; %2 becomes the
        // query's name as a literal.
        const QString update = QStringLiteral("UPDATE row_counts SET row_count = row_count + %1 WHERE table_name = %2;")
                                   .arg(QStringLiteral("%1"), literal(QVariant(q.name)));
        script << QStringLiteral("INSERT INTO row_counts VALUES (%1, 0)").arg(literal(QVariant(q.name)));
        // q.value goes in as written, as an SQL expression; IS rather than = lets a NULL value
        // match NULL.
        script << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS %4 BEGIN %5 END")
                      .arg(name(trigger.arg(QStringLiteral("insert"))), name(q.table), field,
                           q.value, update.arg(1));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN OLD.%3 IS %4 BEGIN %5 END")
                      .arg(name(trigger.arg(QStringLiteral("delete"))), name(q.table), field,
                           q.value, update.arg(-1));
        // Fires only when the row's match flips. With value 'M', a change from 'H' to 'M' gives
        // (0) <> (1), so CASE adds 1. 'M' to 'H' subtracts 1, and 'H' to 'X' leaves the count
        // alone.
        script << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %3 ON %2 WHEN (OLD.%3 IS %4) <> (NEW.%3 IS %4) "
                                 "BEGIN UPDATE row_counts SET row_count = row_count + "
                                 "CASE WHEN NEW.%3 IS %4 THEN 1 ELSE -1 END WHERE table_name = %5; END")
                      .arg(name(trigger.arg(QStringLiteral("update"))), name(q.table), field,
                           q.value, literal(QVariant(q.name)));
    }
    return script;
}

} // namespace torvel
