/*
 * Loads a whole file quickly inside one transaction. The constructor saves the connection's
 * synchronous level, turns syncing off, enlarges the page cache, opens the transaction, and drops
 * every explicit index after keeping the statement that made it. copyRows then inserts each
 * table's rows through one prepared statement. commit remakes the indexes from the kept statements
 * before COMMIT. If commit was never reached, the destructor rolls back; in every case it puts
 * back the saved synchronous level.
 */
#include "store/sqlite/SqliteBulkLoad.h"

#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/Statement.h"
#include "store/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

namespace torvel {

SqliteBulkLoad::SqliteBulkLoad(SqliteDatabase& db) : db_(db)
{
    {
        Statement synchronous(db_, QStringLiteral("PRAGMA synchronous"));
        if (synchronous.step())
            synchronous_ = int(synchronous.columnInt64(0));
        synchronous.reset();
    }
    db_.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db_.exec(QStringLiteral("PRAGMA cache_size=-131072")); // room for sorting the indexes
    db_.exec(QStringLiteral("BEGIN"));
    QStringList names;
    {
        // "sql IS NOT NULL" leaves out the indexes SQLite makes itself for UNIQUE and PRIMARY KEY
        // constraints, which cannot be dropped.
        Statement list(db_, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (list.step()) {
            names << list.column(0).toString();
            indexes_ << list.column(1).toString();
        }
    }
    // Names are gathered first and dropped only after the listing statement has gone out of scope,
    // so sqlite_master is not changed while it is being read.
    for (const QString& name : std::as_const(names))
        db_.exec(QStringLiteral("DROP INDEX ") + db_.flavour().name(name));
}

SqliteBulkLoad::~SqliteBulkLoad()
{
    if (!committed_)
        db_.rollback();
    const QByteArray restore = "PRAGMA synchronous=" + QByteArray::number(synchronous_);
    // sqlite3_exec is called directly and its result ignored, so nothing can throw from the
    // destructor.
    sqlite3_exec(db_.handle(), restore.constData(), nullptr, nullptr, nullptr);
}

// A table without a key field keeps the row key as SQLite's rowid.
void SqliteBulkLoad::copyRows(const TableDef& table, const std::function<bool(QVariantList& row)>& next)
{
    const bool keyed = !table.keyField.isEmpty();
    QStringList columns;
    QStringList marks;
    if (!keyed) {
        columns << QStringLiteral("rowid");
        marks << QStringLiteral("?");
    }
    for (const FieldDef& field : table.fields) {
        columns << db_.flavour().name(field.name);
        marks << QStringLiteral("?");
    }
    Statement insert(db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(db_.flavour().name(table.name), columns.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", "))));
    QVariantList row;
    while (next(row)) {
        // In a keyed table the first value is the row key, which has no column here; an unkeyed
        // table keeps it as the rowid.
        if (keyed)
            row.removeFirst();
        insert.execute(row);
        row.clear();
    }
}

void SqliteBulkLoad::commit()
{
    // The indexes are remade before COMMIT and inside the same transaction. If one fails,
    // committed_ stays false and the destructor rolls back the whole load.
    for (const QString& index : std::as_const(indexes_))
        db_.exec(index);
    db_.exec(QStringLiteral("COMMIT"));
    committed_ = true;
}

} // namespace torvel
