#pragma once

#include "store/Cursor.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace torvel {

class Database;

// One prepared statement on a connection of any store (see Cursor): step()
// returns true while a row is ready; the statement is reset when it is
// bound again, when it reaches its end and when it is destroyed, so no
// read transaction stays open between calls.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& params) { cursor_->bind(params); }
    bool step() { return cursor_->step(); }
    void reset() { cursor_->reset(); }
    int columnCount() const { return cursor_->columnCount(); }
    QString columnName(int index) const { return cursor_->columnName(index); }
    Cursor::Type columnType(int index) const { return cursor_->columnType(index); }
    QVariant column(int index) const { return cursor_->column(index); }
    qint64 columnInt64(int index) const { return cursor_->columnInt64(index); }
    double columnDouble(int index) const { return cursor_->columnDouble(index); }
    QByteArrayView columnUtf8(int index) const { return cursor_->columnUtf8(index); }

    // Runs to the end and returns the number of rows it changed.
    int execute(const QVariantList& params = {});
    // Runs an insert to its end and returns the key of the row it made.
    qint64 insert(const QVariantList& params = {});

private:
    std::unique_ptr<Cursor> cursor_;
};

} // namespace torvel
