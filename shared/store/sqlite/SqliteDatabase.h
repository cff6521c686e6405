#pragma once

#include "store/Database.h"

#include <QByteArray>

struct sqlite3;

namespace torvel {

// One connection to one of the suite's SQLite files: shared (WAL, a busy
// timeout), read-write or read-only, with the comparison functions of its
// flavour registered (SqliteFunctions). The file is only ever opened
// through SQLite (see open()).
class SqliteDatabase final : public Database {
public:
    // Database::open, create and createInMemory.
    static std::shared_ptr<SqliteDatabase> open(const QString& path, bool readOnly);
    static std::shared_ptr<SqliteDatabase> create(const QString& path);
    static std::shared_ptr<SqliteDatabase> createInMemory();

    ~SqliteDatabase() override;

    const SqlFlavour& flavour() const override;
    bool hasIndex(const QString& name) override;
    void checkWritable() const override;
    std::unique_ptr<Cursor> prepare(const QString& sql) override;
    bool inTransaction() const override;
    void begin(TransactionKind kind) override;
    void commit() override;
    void rollback() noexcept override;
    ChangeToken changeToken() override;
    std::unique_ptr<BulkLoad> bulkLoad() override;
    void backupTo(const QString& path) override;
    QStringList integrityProblems() override;

    sqlite3* handle() const { return db_; }
    // Throws the DataError that describes an SQLite result code, in Spanish.
    [[noreturn]] void fail(int rc) const;

protected:
    QStringList tableNames() override;
    QStringList columnNames(const TableDef& table) override;

private:
    enum class WriteBlock { None, File, Folder };

    SqliteDatabase(sqlite3* db, const QString& path, bool readOnly);
    static std::shared_ptr<SqliteDatabase> connect(const QString& path, const QByteArray& target, int flags,
                                                   bool readOnly);
    QByteArray readHeader() const;
    void notWritable(WriteBlock block) const;
    // Notes in SavedFiles each committed transaction that changed rows.
    void noteSaves();

    sqlite3* db_;
    WriteBlock block_ = WriteBlock::None;
    std::unique_ptr<Cursor> dataVersion_;
    bool rowsChanged_ = false; // in the transaction under way
};

} // namespace torvel
