#pragma once

#include "store/Database.h"

#include <QStringList>

namespace torvel {

class PgDatabase;

// The whole fill of one schema in one transaction (or in the one already
// open, which then decides), its rows copied in bulk (COPY); at the end the
// keys the server hands out go on past the highest key copied, and the
// server looks its tables over for planning.
class PgBulkLoad final : public BulkLoad {
public:
    explicit PgBulkLoad(PgDatabase& db);
    ~PgBulkLoad() override;

    void copyRows(const TableDef& table, const std::function<bool(QVariantList& row)>& next) override;
    void commit() override;

private:
    PgDatabase& db_;
    bool own_ = false;
    bool committed_ = false;
    QList<const TableDef*> copied_;
};

} // namespace torvel
