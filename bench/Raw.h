#pragma once

// The yardsticks of the benchmarks: the same work written by hand against
// the sqlite3 C API, with nothing of the suite in between.

#include <cstdio>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace torvel::bench {

// One connection opened as the programs open a file: shared, with a busy
// timeout, read-write or read-only.
class RawDb {
public:
    explicit RawDb(const std::string& path, bool readOnly = true);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement; text parameters are bound as text, the rest as
// integers. Throws std::runtime_error on any failure.
class RawQuery {
public:
    RawQuery(const RawDb& db, const std::string& sql);
    ~RawQuery();
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;

    void bindText(int index, const std::string& value);
    void bindInt(int index, long long value);
    bool step(); // true while a row is ready; resets at the end
    void reset();
    int columns() const;
    long long integer(int column) const;
    // The column's value as UTF-8 text; NULL reads as an empty text.
    std::string text(int column) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Writes a query's rows as the data tool writes CSV: a header of the column
// names, then one line per row; a field with a comma, a double quote or a
// line break goes between double quotes with its double quotes doubled,
// NULL is an empty field. Output goes to `file`, or into `memory` when file
// is null. Returns the number of rows.
long long writeCsv(RawQuery& query, std::FILE* file, std::string* memory);

// Every value of one row read into `row`, as a program reads a record.
void readRow(const RawQuery& query, std::vector<std::string>& row);

} // namespace torvel::bench
