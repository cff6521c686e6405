/*
 * Running helpers for Statement: execute binds, steps to the end and reports the rows changed,
 * while insert does the same and then reads the key of the new row.
 */
#include "store/Statement.h"

#include "store/Database.h"

namespace torvel {

Statement::Statement(Database& db, const QString& sql) : cursor_(db.prepare(sql))
{
}

Statement::~Statement() = default;

int Statement::execute(const QVariantList& params)
{
    bind(params);
    // Stepping until false consumes every result row, which brings the cursor to its end.
    while (step()) {
    }
    return cursor_->changes();
}

qint64 Statement::insert(const QVariantList& params)
{
    execute(params);
    return cursor_->insertedKey();
}

} // namespace torvel
