#pragma once

#include "store/Database.h"

#include <QStringList>

namespace torvel {

class SqliteDatabase;

// The whole fill of one file in one transaction, without waiting for the
// disk on every page; the connection's synchronous setting comes back after.
// The file's indexes are made again at the end, from their rows at once, as
// a database dump loads: much less writing than keeping them row by row.
class SqliteBulkLoad final : public BulkLoad {
public:
    explicit SqliteBulkLoad(SqliteDatabase& db);
    ~SqliteBulkLoad() override;

    void copyRows(const TableDef& table, const std::function<bool(QVariantList& row)>& next) override;
    void commit() override;

private:
    SqliteDatabase& db_;
    int synchronous_ = 2; // FULL, SQLite's own default
    bool committed_ = false;
    QStringList indexes_; // the statements that make them
};

} // namespace torvel
