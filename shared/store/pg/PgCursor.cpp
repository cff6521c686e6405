/*
 * Runs one statement on a shared PgConnection and reads its rows one at a time. The SQL's ?
 * placeholders are renumbered to $1, $2 and so on; an insert into a schema table gains a RETURNING
 * of the row key; and the text is prepared at construction. step() sends the statement in
 * single-row mode and walks its results. If another statement needs the connection meanwhile,
 * takeRest moves the unread results into memory and reading continues from there. Values travel as
 * text, and server types map back to integer, real or text.
 */
#include "store/pg/PgCursor.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/StoredValue.h"
#include "store/pg/PgConnection.h"
#include "store/pg/PgFlavour.h"

#include <QRegularExpression>
#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace torvel {

namespace {

// The server's type numbers (pg_type) of the columns the suite reads.
constexpr Oid boolOid = 16;
constexpr Oid int8Oid = 20;
constexpr Oid int2Oid = 21;
constexpr Oid int4Oid = 23;
constexpr Oid oidOid = 26;
constexpr Oid float4Oid = 700;
constexpr Oid float8Oid = 701;
constexpr Oid numericOid = 1700;

QByteArray textOf(const QVariant& value, bool* null)
{
    *null = false;
    // Integers are sent in decimal (true as -1), reals with 17 significant digits so that a double
    // reads back unchanged, and nulls are flagged rather than sent.
    switch (StoredValue::kindOf(value)) {
    case StoredValue::Kind::Null:
        *null = true;
        return QByteArray();
    case StoredValue::Kind::Integer:
        return QByteArray::number(StoredValue::integer(value));
    case StoredValue::Kind::Real:
        return QByteArray::number(value.toDouble(), 'g', 17);
    case StoredValue::Kind::Text:
        break;
    }
    return value.toString().toUtf8();
}

// A number of a numeric column as the files keep it: whole where it is.
bool isWhole(const char* digits, double* value)
{
    *value = std::strtod(digits, nullptr);
    // Digits without a point are whole; with a point, the value is whole only when it has no
    // fraction and is below 9.2e18 in size, so it still fits in qint64. For example, 3.00 is whole
    // and 3.50 is real.
    return std::strchr(digits, '.') == nullptr
        || (*value == std::trunc(*value) && std::fabs(*value) < 9.2e18);
}

} // namespace

QByteArray PgCursor::valueText(const QVariant& value, bool* null)
{
    return textOf(value, null);
}

// Quoted texts, quoted names and dollar-quoted bodies are left as they are.
QByteArray PgCursor::numbered(const QString& sql, int* parameters)
{
    QString out;
    out.reserve(sql.size() + 16);
    int count = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A quoted text or name is copied up to its closing quote; for a doubled quote such as
        // 'a''b', the scan closes and reopens, copying the same characters.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = sql.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            out += QStringView(sql).mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char('$') && i + 1 < n && (sql[i + 1] == QLatin1Char('$') || sql[i + 1].isLetter())) {
            const qsizetype tagEnd = sql.indexOf(QLatin1Char('$'), i + 1);
            if (tagEnd < 0) {
                out += c;
                continue;
            }
            const QString tag = sql.mid(i, tagEnd - i + 1);
            const qsizetype close = sql.indexOf(tag, tagEnd + 1);
            const qsizetype end = close < 0 ? n : close + tag.size();
            out += QStringView(sql).mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char('?')) {
            // For example, WHERE a = ? AND b = ? becomes WHERE a = $1 AND b = $2, with a count of
            // 2.
            out += QLatin1Char('$') + QString::number(++count);
        } else {
            out += c;
        }
    }
    *parameters = count;
    return out.toUtf8();
}

PgCursor::PgCursor(std::shared_ptr<PgConnection> connection, const QString& sql) : connection_(std::move(connection))
{
    sql_ = numbered(sql, &parameterCount_);
    // An insert into a table of the suite returns the key of its row.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\"(?:[^\"]|\"\")*\"|\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    // Statements that already contain RETURNING, and tables the schema does not know, are sent
    // unchanged.
    if (m.hasMatch() && !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)) {
        QString table = m.captured(1);
        if (table.startsWith(QLatin1Char('"')))
            table = table.mid(1, table.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        if (const TableDef* def = Schema::findTable(table)) {
            sql_ += " RETURNING " + PgFlavour().rowKey(*def).toUtf8();
            returnsKey_ = true;
        }
    }
    // The text is checked now, as a file's statement is when it is made.
    name_ = connection_->prepared(sql_, parameterCount_);
    // Records the generation the name was prepared under; start() compares it to tell whether the
    // name still exists on the server.
    generation_ = connection_->generation();
}

PgCursor::~PgCursor()
{
    // Pending results are drained and the cursor is unregistered as reader, so the connection is
    // not left pointing at it.
    reset();
    connection_->forget(this);
}

void PgCursor::bind(const QVariantList& params)
{
    // Binding drops any rows still pending, so the next step() runs the statement anew.
    reset();
    params_.clear();
    nulls_.clear();
    for (const QVariant& value : params) {
        bool null = false;
        params_ << textOf(value, &null);
        nulls_ << null;
    }
}

void PgCursor::start()
{
    PGconn* conn = connection_->ready(this);
    // A reconnect or a DEALLOCATE ALL makes the stored name stale, so the statement is prepared
    // again; ready(this) is called once more because preparing may itself have reconnected.
    if (generation_ != connection_->generation()) {
        name_ = connection_->prepared(sql_, parameterCount_);
        generation_ = connection_->generation();
        conn = connection_->ready(this);
    }
    std::vector<const char*> values(parameterCount_, nullptr);
    // Missing parameters are sent as NULL, and any beyond the statement's count are ignored.
    for (int i = 0; i < parameterCount_ && i < params_.size(); ++i)
        values[i] = nulls_.at(i) ? nullptr : params_.at(i).constData();
    if (!PQsendQueryPrepared(conn, name_.constData(), parameterCount_, values.data(), nullptr, nullptr, 0))
        connection_->fail(nullptr);
    // Single-row mode makes rows arrive as separate results, so a large result is never held in
    // memory all at once.
    PQsetSingleRowMode(conn);
    state_ = State::Reading;
    // Registered as the connection's reader, so the next other statement makes this cursor buffer
    // the rest of its results.
    connection_->setReader(this);
}

PGresult* PgCursor::nextResult()
{
    PGresult* result = nullptr;
    // Reading pulls from the connection, Buffered pulls from rest_ after takeRest, and Idle gives
    // nothing; a null result marks the end and returns the cursor to Idle.
    if (state_ == State::Reading) {
        result = PQgetResult(connection_->raw());
        if (!result) {
            state_ = State::Idle;
            connection_->forget(this);
        }
    } else if (state_ == State::Buffered) {
        if (rest_.empty()) {
            state_ = State::Idle;
        } else {
            result = rest_.front();
            rest_.pop_front();
        }
    }
    return result;
}

void PgCursor::clearRow()
{
    if (current_)
        PQclear(current_);
    current_ = nullptr;
    row_ = 0;
}

bool PgCursor::step()
{
    // A result holding several rows is walked row by row before the next result is fetched.
    if (current_ && row_ + 1 < PQntuples(current_)) {
        ++row_;
        if (returnsKey_)
            insertedKey_ = std::strtoll(PQgetvalue(current_, row_, 0), nullptr, 10);
        return true;
    }
    clearRow();
    if (state_ == State::Idle)
        start();
    for (;;) {
        PGresult* result = nextResult();
        if (!result)
            return false;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            columns_ = PQnfields(result);
            // The final result of a statement carries its affected-row count; counts from commands
            // other than SELECT are added to the connection's writes.
            if (status != PGRES_SINGLE_TUPLE) {
                changes_ = std::atoi(PQcmdTuples(result));
                const QByteArray command(PQcmdStatus(result));
                if (changes_ > 0 && !command.startsWith("SELECT"))
                    connection_->wrote(changes_);
            }
            // A result with no rows, such as an INSERT without RETURNING or the closing result of
            // single-row mode, is freed and the loop goes on; when the results run out, step
            // returns false.
            if (PQntuples(result) > 0) {
                current_ = result;
                row_ = 0;
                if (returnsKey_)
                    insertedKey_ = std::strtoll(PQgetvalue(current_, 0, 0), nullptr, 10);
                return true;
            }
            PQclear(result);
            continue;
        }
        // The rest of the statement's results are read before the error
        // goes up, so the connection is free for the next one.
        for (PGresult* rest = nextResult(); rest; rest = nextResult())
            PQclear(rest);
        // Marked idle before fail throws, so a later step sends the statement again.
        state_ = State::Idle;
        connection_->fail(result);
    }
}

void PgCursor::reset()
{
    clearRow();
    // Unread results of a statement still streaming are discarded, so the connection can take
    // another statement.
    if (state_ == State::Reading) {
        if (PGconn* conn = connection_->raw())
            while (PGresult* result = PQgetResult(conn))
                PQclear(result);
        connection_->forget(this);
    }
    for (PGresult* result : rest_)
        PQclear(result);
    rest_.clear();
    state_ = State::Idle;
}

void PgCursor::takeRest()
{
    if (state_ != State::Reading)
        return;
    if (PGconn* conn = connection_->raw())
        while (PGresult* result = PQgetResult(conn))
            rest_.push_back(result);
    state_ = State::Buffered;
}

int PgCursor::columnCount() const
{
    if (current_)
        return PQnfields(current_);
    // Before any row is read, the count comes from describing the prepared statement, once; a
    // negative columns_ means the count is not known yet.
    if (columns_ < 0) {
        auto* self = const_cast<PgCursor*>(this);
        PGconn* conn = connection_->ready(self);
        if (generation_ != connection_->generation()) {
            self->name_ = connection_->prepared(sql_, parameterCount_);
            self->generation_ = connection_->generation();
        }
        PGresult* description = PQdescribePrepared(conn, name_.constData());
        if (PQresultStatus(description) != PGRES_COMMAND_OK)
            connection_->fail(description);
        columns_ = PQnfields(description);
        PQclear(description);
    }
    return columns_;
}

QString PgCursor::columnName(int index) const
{
    if (current_)
        return QString::fromUtf8(PQfname(current_, index));
    // columnCount makes sure the statement is prepared under the current generation before it is
    // described.
    columnCount(); // described once prepared
    auto* self = const_cast<PgCursor*>(this);
    PGresult* description = PQdescribePrepared(connection_->ready(self), name_.constData());
    const QString name = PQresultStatus(description) == PGRES_COMMAND_OK ? QString::fromUtf8(PQfname(description, index)) : QString();
    PQclear(description);
    return name;
}

Cursor::Type PgCursor::columnType(int index) const
{
    if (!current_ || PQgetisnull(current_, row_, index))
        return Type::Null;
    switch (PQftype(current_, index)) {
    case boolOid:
    case int8Oid:
    case int2Oid:
    case int4Oid:
    case oidOid:
        return Type::Integer;
    case float4Oid:
    case float8Oid:
        return Type::Real;
    // A numeric value counts as Integer when isWhole says so; for example, 12.00 gives Integer and
    // 12.5 gives Real.
    case numericOid: {
        double value = 0;
        return isWhole(PQgetvalue(current_, row_, index), &value) ? Type::Integer : Type::Real;
    }
    default:
        return Type::Text;
    }
}

QVariant PgCursor::column(int index) const
{
    switch (columnType(index)) {
    case Type::Null:
        return QVariant();
    case Type::Integer:
        return QVariant(columnInt64(index));
    case Type::Real:
        return QVariant(columnDouble(index));
    case Type::Text:
        break;
    }
    return QVariant(QString::fromUtf8(PQgetvalue(current_, row_, index), PQgetlength(current_, row_, index)));
}

qint64 PgCursor::columnInt64(int index) const
{
    if (!current_ || PQgetisnull(current_, row_, index))
        return 0;
    const char* value = PQgetvalue(current_, row_, index);
    switch (PQftype(current_, index)) {
    case boolOid:
        // A boolean reads 't' as -1 and anything else as 0, matching how StoredValue writes true.
        return value[0] == 't' ? -1 : 0;
    case numericOid:
    case float4Oid:
    case float8Oid:
        // Fractional types are truncated toward zero; for example, 2.9 gives 2.
        return qint64(std::strtod(value, nullptr));
    default:
        return std::strtoll(value, nullptr, 10);
    }
}

double PgCursor::columnDouble(int index) const
{
    if (!current_ || PQgetisnull(current_, row_, index))
        return 0;
    return std::strtod(PQgetvalue(current_, row_, index), nullptr);
}

QByteArrayView PgCursor::columnUtf8(int index) const
{
    // The view points into the current result, which is freed once step moves to another result or
    // reset runs, so a caller must copy what it keeps.
    if (!current_ || PQgetisnull(current_, row_, index))
        return QByteArrayView();
    return QByteArrayView(PQgetvalue(current_, row_, index), PQgetlength(current_, row_, index));
}

int PgCursor::changes() const
{
    return changes_;
}

qint64 PgCursor::insertedKey() const
{
    // Set by step from the first column of each row when the constructor added RETURNING.
    return insertedKey_;
}

} // namespace torvel
