#pragma once

#include <QString>
#include <memory>

struct sqlite3;

namespace torvel {

// One open SQLite file of the suite. Opened shared (WAL, busy timeout) and
// read-write, or read-only. Registers on its connection the comparisons the
// dialect renders: torvel_fold(text) folds letter case across Unicode and
// torvel_like(pattern, text) matches the "*" "?" "#" patterns ignoring case.
// Nothing of these is stored inside the file.
class Database {
public:
    // Throws DataError: FileNotFound when the file is missing, PathNotValid
    // when its folder is, NotADatabase or NotSuiteDatabase when the file is
    // not one of the suite's (such a file is left untouched).
    // A missing file name is looked up in any letter case in its folder.
    static std::shared_ptr<Database> open(const QString& path, bool readOnly = false);
    static QString resolveCase(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    QString path() const { return path_; }
    bool isReadOnly() const { return readOnly_; }

    // Runs statements that return no rows; throws DataError on failure.
    void exec(const QString& sql);

    // Throws a DataError that describes the connection's last error.
    [[noreturn]] void fail(int rc, const QString& what) const;

    // Registers the suite's comparison functions on a raw connection.
    static void registerFunctions(sqlite3* db);

private:
    Database(sqlite3* db, const QString& path, bool readOnly);
    sqlite3* db_;
    QString path_;
    bool readOnly_;
};

} // namespace torvel
