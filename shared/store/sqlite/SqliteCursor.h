#pragma once

#include "store/Cursor.h"

#include <QString>

struct sqlite3_stmt;

namespace torvel {

class SqliteDatabase;

// One prepared SQLite statement.
class SqliteCursor final : public Cursor {
public:
    // Throws DataError when the text is not exactly one statement SQLite takes.
    SqliteCursor(SqliteDatabase& db, const QString& sql);
    ~SqliteCursor() override;

    void bind(const QVariantList& params) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int index) const override;
    Type columnType(int index) const override;
    QVariant column(int index) const override;
    qint64 columnInt64(int index) const override;
    double columnDouble(int index) const override;
    QByteArrayView columnUtf8(int index) const override;
    int changes() const override;
    qint64 insertedKey() const override;

    // Binds one value as parameter index (from 1) of a raw statement, as
    // Cursor describes; returns SQLite's code.
    static int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

private:
    SqliteDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
    int changes_ = 0;
    qint64 insertedKey_ = 0;
};

} // namespace torvel
