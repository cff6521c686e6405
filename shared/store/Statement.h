#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

namespace torvel {

class Database;

// Binds one value as parameter index (from 1) of a raw statement: an invalid
// variant or a null QString is NULL, whole numbers are integers, True and
// False are -1 and 0, everything else is text. Returns SQLite's code.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// One prepared SQLite statement. Values are bound as parameters, never
// pasted into the text. step() returns true while a row is ready; the
// statement is reset when it is bound again, when it reaches its end and
// when it is destroyed, so no read transaction stays open between calls.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& params);
    bool step();
    void reset();
    int columnCount() const;
    QVariant column(int index) const;
    qint64 columnInt64(int index) const;

    // Runs to the end and returns the number of rows it changed.
    int execute(const QVariantList& params = {});

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace torvel
