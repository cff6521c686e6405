#pragma once

#include "store/Schema.h"
#include "store/Statement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace torvel {
class Database;
}

namespace torvel::datos {

// Inserts rows into one table through a single prepared statement, for
// filling a file quickly. The fields are named as in the schema, in any
// letter case; values go in that order (an invalid QVariant stores NULL).
class TableWriter {
public:
    TableWriter(Database& db, const QString& table, const QStringList& fields);

    // Returns the new row's key.
    qint64 insert(const QVariantList& values);

private:
    static QString statement(Database& db, const QString& table, const QStringList& fields);

    Statement insert_;
};

} // namespace torvel::datos
