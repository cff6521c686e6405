#pragma once

#include "store/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace torvel::datos {

// Inserts rows into one table through a single prepared statement, for
// filling a file quickly. The fields are named as in the schema, in any
// letter case; values go in that order (an invalid QVariant stores NULL).
class TableWriter {
public:
    TableWriter(sqlite3* db, const QString& table, const QStringList& fields);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Returns the new row's key.
    qint64 insert(const QVariantList& values);

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int columns_ = 0;
};

} // namespace torvel::datos
