/*
 * Wraps sqlite3 for the benchmarks. RawDb owns one connection and RawQuery one statement prepared
 * on it, and both turn any failure into runtime_error carrying sqlite's message. A query is bound,
 * then stepped until step() returns false, which also resets it for another run. writeCsv and
 * readRow read the current row's columns through the query's handle.
 */
#include "Raw.h"

#include <sqlite3.h>
#include <stdexcept>

namespace torvel::bench {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

} // namespace

RawDb::RawDb(const std::string& path, bool readOnly)
{
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // On failure the error text is read from the handle open_v2 filled in.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        fail(db_, "open " + path);
    // Waits up to 5000 ms on a locked file before a call gives SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
}

RawDb::~RawDb()
{
    sqlite3_close_v2(db_);
}

RawQuery::RawQuery(const RawDb& db, const std::string& sql) : db_(db.handle())
{
    // Only the first statement in sql is prepared; any text after it is ignored.
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db_, sql);
}

RawQuery::~RawQuery()
{
    sqlite3_finalize(stmt_);
}

void RawQuery::bindText(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes sqlite copy the bytes, so value may go away after the call; indexes
    // start at 1.
    if (sqlite3_bind_text(stmt_, index, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "bind");
}

void RawQuery::bindInt(int index, long long value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        fail(db_, "bind");
}

bool RawQuery::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    // Reset on SQLITE_DONE and on error alike, so the statement can be stepped again from the
    // start.
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE)
        fail(db_, sqlite3_sql(stmt_));
    return false;
}

void RawQuery::reset()
{
    sqlite3_reset(stmt_);
}

int RawQuery::columns() const
{
    return sqlite3_column_count(stmt_);
}

long long RawQuery::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

std::string RawQuery::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // column_bytes is read after column_text, so it gives the length of that text; a NULL gives a
    // null pointer and an empty string.
    return bytes ? std::string(bytes, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

namespace {

void appendField(std::string& out, const char* bytes, size_t size)
{
    bool quote = false;
    // Stops at the first comma, quote or line break found.
    for (size_t i = 0; i < size && !quote; ++i)
        quote = bytes[i] == ',' || bytes[i] == '"' || bytes[i] == '\n' || bytes[i] == '\r';
    if (!quote) {
        out.append(bytes, size);
        return;
    }
    // For example, a"b is written as "a""b", while abc is written unchanged.
    out += '"';
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == '"')
            out += '"';
        out += bytes[i];
    }
    out += '"';
}

} // namespace

long long writeCsv(RawQuery& query, std::FILE* file, std::string* memory)
{
    std::string buffer;
    // With memory given, rows go into it; with both file and memory null, the text is built and
    // dropped, and only the count comes back.
    std::string& out = memory ? *memory : buffer;
    const auto flush = [&] {
        // Only a file is flushed to, which also empties memory when both are given.
        if (file && !out.empty()) {
            std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    };
    sqlite3_stmt* stmt = query.handle();
    const int n = query.columns();
    for (int c = 0; c < n; ++c) {
        if (c > 0)
            out += ',';
        const char* name = sqlite3_column_name(stmt, c);
        appendField(out, name, std::char_traits<char>::length(name));
    }
    out += '\n';
    long long rows = 0;
    while (query.step()) {
        for (int c = 0; c < n; ++c) {
            if (c > 0)
                out += ',';
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // A NULL appends nothing, leaving an empty field between the commas.
            if (bytes)
                appendField(out, bytes, size_t(sqlite3_column_bytes(stmt, c)));
        }
        out += '\n';
        ++rows;
        // Flushes once more than 65536 bytes are buffered, so the buffer stays near that size.
        if (out.size() > (1 << 16))
            flush();
    }
    flush();
    return rows;
}

void readRow(const RawQuery& query, std::vector<std::string>& row)
{
    const int n = query.columns();
    // Resizing keeps the strings of the previous row, so their storage is reused.
    row.resize(size_t(n));
    for (int c = 0; c < n; ++c)
        row[size_t(c)] = query.text(c);
}

} // namespace torvel::bench
