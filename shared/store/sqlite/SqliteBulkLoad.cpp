#include "store/sqlite/SqliteBulkLoad.h"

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
        Statement list(db_, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (list.step()) {
            names << list.column(0).toString();
            indexes_ << list.column(1).toString();
        }
    }
    for (const QString& name : std::as_const(names))
        db_.exec(QStringLiteral("DROP INDEX ") + db_.flavour().name(name));
}

SqliteBulkLoad::~SqliteBulkLoad()
{
    if (!committed_)
        db_.rollback();
    const QByteArray restore = "PRAGMA synchronous=" + QByteArray::number(synchronous_);
    sqlite3_exec(db_.handle(), restore.constData(), nullptr, nullptr, nullptr);
}

void SqliteBulkLoad::commit()
{
    for (const QString& index : std::as_const(indexes_))
        db_.exec(index);
    db_.exec(QStringLiteral("COMMIT"));
    committed_ = true;
}

} // namespace torvel
