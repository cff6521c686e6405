#pragma once

#include <QSet>
#include <QString>
#include <memory>

struct sqlite3;

namespace torvel {

class SqlFlavour;
struct TableDef;

// One open SQLite file of the suite. Opened shared (WAL, busy timeout) and
// read-write, or read-only. Registers on its connection the comparisons its
// SQL flavour writes: torvel_fold(text) folds letter case across Unicode and
// torvel_like(pattern, text) matches the "*" "?" "#" patterns ignoring case.
// Nothing of these is stored inside the file.
class Database {
public:
    // Throws DataError: FileNotFound when the file is missing, PathNotValid
    // when its folder is (or the name is a folder), NotADatabase when it is
    // no SQLite file (a pipe or a device among them), NotSuiteDatabase,
    // FieldNotFound or ObjectNotFound when it is not one of the suite's
    // whole, Locked when another program keeps it locked. Nothing is written
    // into a file that is refused.
    // A missing file name is looked up in any letter case in its folder.
    // Opening leaves no -wal or -shm file behind once the database is
    // closed, and reads a file or a folder that cannot be written.
    static std::shared_ptr<Database> open(const QString& path, bool readOnly = false);
    // Makes a new, empty database file in WAL mode; refuses (DataError)
    // when something of that name exists already.
    static std::shared_ptr<Database> create(const QString& path);
    // An empty database in memory, with the comparison functions.
    static std::shared_ptr<Database> createInMemory();
    static QString resolveCase(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    QString path() const { return path_; }
    bool isReadOnly() const { return readOnly_; }
    // How SQL is written for this database.
    const SqlFlavour& flavour() const;

    // True when the file holds this table of the suite, with all its fields.
    bool hasTable(const TableDef& table) const;

    // Throws DataError when nothing may be written: ReadOnly when the
    // database was opened read-only, NotWritable when the file or its folder
    // cannot be written (the message says which).
    void checkWritable() const;

    // Runs one statement to its end; throws DataError on failure.
    void exec(const QString& sql);

    // Throws a DataError that describes the connection's last error.
    [[noreturn]] void fail(int rc, const QString& what) const;

    // Registers the suite's comparison functions on a raw connection.
    static void registerFunctions(sqlite3* db);

private:
    enum class WriteBlock { None, File, Folder };

    Database(sqlite3* db, const QString& path, bool readOnly);
    static std::shared_ptr<Database> connect(const QString& path, const QByteArray& target, int flags, bool readOnly);
    QByteArray readHeader() const;
    void recognise();
    void notWritable(WriteBlock block) const;

    sqlite3* db_;
    QString path_;
    bool readOnly_;
    WriteBlock block_ = WriteBlock::None;
    QSet<QString> tables_; // the suite's tables the file holds
};

} // namespace torvel
