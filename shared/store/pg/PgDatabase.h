#pragma once

#include "store/Database.h"

namespace torvel {

class PgConnection;

// The data of one file of the suite kept in one schema of a PostgreSQL
// database, on the connection this process shares for that schema (see
// PgConnection). A write transaction is the server's READ COMMITTED, and
// the row about to be written is read locked (SqlFlavour::lockedRead); a
// read transaction reads one snapshot (REPEATABLE READ).
class PgDatabase final : public Database {
public:
    // Throws DataError when the server cannot be reached, the schema is
    // missing or it does not hold the suite's tables. shown names the data
    // in messages.
    static std::shared_ptr<PgDatabase> open(std::shared_ptr<PgConnection> connection, const QString& fileName,
                                            bool readOnly);

    // The data of a file on a connection whose schema is being made: not
    // recognised until recogniseNow().
    static std::shared_ptr<PgDatabase> make(std::shared_ptr<PgConnection> connection, const QString& fileName);
    void recogniseNow() { recognise(); }

    const SqlFlavour& flavour() const override;
    bool hasIndex(const QString& name) override;
    std::unique_ptr<Cursor> prepare(const QString& sql) override;
    bool inTransaction() const override;
    void begin(TransactionKind kind) override;
    void commit() override;
    void rollback() noexcept override;
    // Changes whenever a transaction that writes anywhere on the server
    // starts or ends (the server's current snapshot): more often than the
    // data changes, never less.
    ChangeToken changeToken() override;
    std::unique_ptr<BulkLoad> bulkLoad() override;

    PgConnection& connection() const { return *connection_; }

protected:
    QStringList tableNames() override;
    QStringList columnNames(const TableDef& table) override;

private:
    PgDatabase(std::shared_ptr<PgConnection> connection, const QString& fileName, bool readOnly);

    std::shared_ptr<PgConnection> connection_;
    std::unique_ptr<Cursor> snapshot_;
};

} // namespace torvel
