/*
 * Wraps one prepared SQLite statement. The constructor compiles the text and refuses anything but
 * a single statement. bind resets the statement and binds the parameters afresh. step moves to the
 * next row, and when the statement is done it records the change count and the last rowid before
 * resetting. The column accessors read the current row. SQLite errors become DataError through the
 * database's fail, which always throws. bindValue is static, so raw statements elsewhere use the
 * same mapping from value kind to SQLite type.
 */
#include "store/sqlite/SqliteCursor.h"

#include "store/DataError.h"
#include "store/StoredValue.h"
#include "store/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

namespace torvel {

int SqliteCursor::bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    switch (StoredValue::kindOf(value)) {
    case StoredValue::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    case StoredValue::Kind::Integer:
        return sqlite3_bind_int64(stmt, index, StoredValue::integer(value));
    case StoredValue::Kind::Real:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case StoredValue::Kind::Text:
        break;
    }
    // The Text kind ends up here and is bound as UTF-8. SQLITE_TRANSIENT makes SQLite take its own
    // copy, since text is destroyed on return.
    const QByteArray text = value.toString().toUtf8();
    return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

SqliteCursor::SqliteCursor(SqliteDatabase& db, const QString& sql) : db_(db)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_.handle(), text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        db_.fail(rc);
    // Exactly one statement: none would step nothing, a second would never run.
    const bool rest = tail && !QByteArray(tail).trimmed().isEmpty();
    // stmt_ is null with SQLITE_OK when the text holds only whitespace or comments; finalizing a
    // null statement does nothing.
    if (!stmt_ || rest) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DataError(DataError::Other, QStringLiteral("Se esperaba una sola instrucción SQL: %1").arg(sql.left(80)));
    }
}

SqliteCursor::~SqliteCursor()
{
    sqlite3_finalize(stmt_);
}

void SqliteCursor::bind(const QVariantList& params)
{
    // Parameters cannot be bound mid-step, so the statement is reset first. Clearing leaves
    // unlisted parameters NULL: bind({a}) after bind({a, b}) makes parameter 2 NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (int i = 0; i < params.size(); ++i)
        if (bindValue(stmt_, i + 1, params.at(i)) != SQLITE_OK)
            db_.fail(sqlite3_errcode(db_.handle()));
}

bool SqliteCursor::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    // Counts are taken only on completion. After an INSERT, changes() is 1 and insertedKey() is
    // the new rowid.
    if (rc == SQLITE_DONE) {
        changes_ = sqlite3_changes(db_.handle());
        insertedKey_ = sqlite3_last_insert_rowid(db_.handle());
    }
    // The reset covers both completion and error, so the next step runs the statement again from
    // the start.
    sqlite3_reset(stmt_);
    if (rc == SQLITE_DONE)
        return false;
    db_.fail(rc);
}

void SqliteCursor::reset()
{
    sqlite3_reset(stmt_);
}

int SqliteCursor::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString SqliteCursor::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, index));
}

Cursor::Type SqliteCursor::columnType(int index) const
{
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_NULL:
        return Type::Null;
    default:
        // BLOB columns are reported as Text as well.
        return Type::Text;
    }
}

QVariant SqliteCursor::column(int index) const
{
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_NULL:
        return QVariant();
    default: {
        // The text is fetched before the byte count, so the count is that of the UTF-8 form SQLite
        // has just produced.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)));
    }
    }
}

qint64 SqliteCursor::columnInt64(int index) const
{
    return sqlite3_column_int64(stmt_, index);
}

double SqliteCursor::columnDouble(int index) const
{
    return sqlite3_column_double(stmt_, index);
}

QByteArrayView SqliteCursor::columnUtf8(int index) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // The view points into SQLite's memory and holds only until the next step, reset or finalize.
    return QByteArrayView(bytes, sqlite3_column_bytes(stmt_, index));
}

int SqliteCursor::changes() const
{
    return changes_;
}

qint64 SqliteCursor::insertedKey() const
{
    return insertedKey_;
}

} // namespace torvel
