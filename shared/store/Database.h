#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace torvel {

class BulkLoad;
class Cursor;
class SqlFlavour;
struct TableDef;

// One open connection to one data file of the suite, whatever keeps it.
// Everything above the store reaches the data through this interface and
// Statement: what SQL is written goes through flavour(), and nothing above
// the store knows which implementation is in use. The SQLite files are one
// implementation (store/sqlite), made by the static functions below.
class Database {
public:
    // The suite's SQLite files. Throws DataError: FileNotFound when the file
    // is missing, PathNotValid when its folder is (or the name is a folder),
    // NotADatabase when it is no SQLite file (a pipe or a device among
    // them), NotSuiteDatabase, FieldNotFound or ObjectNotFound when it is
    // not one of the suite's whole, Locked when another program keeps it
    // locked. Nothing is written into a file that is refused.
    // A missing file name is looked up in any letter case in its folder.
    // Opening leaves no -wal or -shm file behind once the database is
    // closed, and reads a file or a folder that cannot be written.
    static std::shared_ptr<Database> open(const QString& path, bool readOnly = false);
    // Makes a new, empty database file; refuses (DataError) when something
    // of that name exists already.
    static std::shared_ptr<Database> create(const QString& path);
    // An empty database in memory.
    static std::shared_ptr<Database> createInMemory();
    // The path of an existing file of the same name in any letter case,
    // where exactly one file of its folder carries it; else path.
    static QString resolveCase(const QString& path);

    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Where the data is, as messages name it: a file's path.
    QString path() const { return path_; }
    bool isReadOnly() const { return readOnly_; }
    // How SQL is written for this database.
    virtual const SqlFlavour& flavour() const = 0;

    // True when the data holds this table of the suite, with all its fields.
    bool hasTable(const TableDef& table) const;
    // True when the data holds an index of this name.
    virtual bool hasIndex(const QString& name) = 0;

    // Throws DataError when nothing may be written: ReadOnly when the
    // database was opened read-only, NotWritable when the data cannot be
    // written (the message says why).
    virtual void checkWritable() const;

    // A prepared statement (see Statement, which is what callers use).
    virtual std::unique_ptr<Cursor> prepare(const QString& sql) = 0;
    // Runs one statement to its end; throws DataError on failure.
    void exec(const QString& sql);

    // Transactions (see Transaction, which is what callers use). A write
    // transaction keeps every other writer out from its start.
    enum class TransactionKind { Read, Write };
    virtual bool inTransaction() const = 0;
    virtual void begin(TransactionKind kind) = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0; // no-op when no transaction is open

    // Changes whenever anything has been committed to the data, by this
    // connection or any other, since it was last read.
    struct ChangeToken {
        qint64 theirs = -1;
        qint64 ours = -1;
        bool operator==(const ChangeToken&) const = default;
    };
    virtual ChangeToken changeToken() = 0;

    // Filling a whole file at once (torvel-datos): the fastest safe way the
    // implementation has, all or nothing.
    virtual std::unique_ptr<BulkLoad> bulkLoad() = 0;

    // Copies the whole data, as one snapshot, into a new file at path (a
    // file of the suite, as Database::open reads it): a copy taken while
    // other programs write is whole and consistent. Refuses a path that
    // exists; leaves nothing there when it fails. Throws DataError; a
    // server's data is copied by the server itself, and this store refuses.
    virtual void backupTo(const QString& path);
    // What the engine's own check of the data's integrity finds wrong, one
    // text per problem; empty when the data is sound (and where the keeper
    // of the data checks it itself, as a server does).
    virtual QStringList integrityProblems();

protected:
    Database(const QString& path, bool readOnly);

    // Reads the names of the tables and their fields, nothing else, and
    // throws DataError (NotSuiteDatabase, FieldNotFound, ObjectNotFound)
    // unless every table of the suite that the data holds has all its
    // fields and it holds all the tables of at least one of the suite's
    // files.
    void recognise();
    virtual QStringList tableNames() = 0;
    virtual QStringList columnNames(const TableDef& table) = 0;

    QString path_;
    bool readOnly_;
    QSet<QString> tables_; // the suite's tables the data holds, once recognised
};

// The load of a whole file: begun by Database::bulkLoad(), undone unless
// committed.
class BulkLoad {
public:
    virtual ~BulkLoad() = default;
    // Writes the rows next() hands over, until it returns false, into a
    // table of the file: each row is its row key then the values of the
    // table's fields in the schema's order. Keys are kept as given, and
    // new rows get keys past the highest.
    virtual void copyRows(const TableDef& table, const std::function<bool(QVariantList& row)>& next) = 0;
    virtual void commit() = 0;
};

} // namespace torvel
