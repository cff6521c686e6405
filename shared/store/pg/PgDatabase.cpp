/*
 * Implements the Database interface on a PgConnection that may be shared with others. open()
 * checks that the file's schema exists, recognises its tables, and keeps what it found on the
 * connection so later opens copy it instead of asking the server again. Catalogue questions read
 * pg_class, pg_attribute and pg_indexes, limited to current_schema(). Transactions go straight to
 * the connection. The change token joins a hash of the server's current snapshot with the
 * connection's own count of writes.
 */
#include "store/pg/PgDatabase.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/pg/PgBulkLoad.h"
#include "store/pg/PgConnection.h"
#include "store/pg/PgCursor.h"
#include "store/pg/PgFlavour.h"

#include <QCryptographicHash>

#include <cstring>

namespace torvel {

PgDatabase::PgDatabase(std::shared_ptr<PgConnection> connection, const QString& fileName, bool readOnly)
    : Database(fileName, readOnly), connection_(std::move(connection))
{
}

// What recognition finds is kept with the connection: the windows open
// their sources again and again, the tables stay.
std::shared_ptr<PgDatabase> PgDatabase::open(std::shared_ptr<PgConnection> connection, const QString& fileName,
                                             bool readOnly)
{
    std::shared_ptr<PgDatabase> db(new PgDatabase(std::move(connection), fileName, readOnly));
    PgConnection& conn = *db->connection_;
    // A connection that has already been recognised also skips the schema check: the copy alone
    // stands for both.
    if (conn.recognised) {
        db->tables_ = *conn.recognised;
        return db;
    }
    {
        Statement schema(*db, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
        schema.bind({conn.schema()});
        const bool there = schema.step();
        // Ends this statement's reading before recognise() runs other statements on the same
        // connection.
        schema.reset();
        if (!there)
            throw DataError(DataError::NotSuiteDatabase,
                            QStringLiteral("La base de datos del servidor (%1) no tiene los datos de %2 (falta el "
                                           "esquema %3); cárguelos con «torvel-datos subir» o cree unos vacíos con "
                                           "«torvel-datos crear --servidor».")
                                .arg(conn.address().shown(), fileName, conn.schema()));
    }
    db->recognise();
    // Cached only after recognise() returns, so a recognition that throws leaves nothing on the
    // connection and the next open tries again.
    conn.recognised = db->tables_;
    return db;
}

std::shared_ptr<PgDatabase> PgDatabase::make(std::shared_ptr<PgConnection> connection, const QString& fileName)
{
    return std::shared_ptr<PgDatabase>(new PgDatabase(std::move(connection), fileName, false));
}

const SqlFlavour& PgDatabase::flavour() const
{
    static const PgFlavour pg;
    return pg;
}

QStringList PgDatabase::tableNames()
{
    Statement tables(*this, QStringLiteral("SELECT c.relname FROM pg_class c WHERE c.relnamespace = "
                                           "current_schema()::regnamespace AND c.relkind IN ('r', 'p')"));
    QStringList names;
    while (tables.step())
        names << tables.column(0).toString();
    return names;
}

QStringList PgDatabase::columnNames(const TableDef& table)
{
    Statement columns(*this, QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                            "WHERE c.relnamespace = current_schema()::regnamespace AND c.relname = ? "
                                            "AND a.attnum > 0 AND NOT a.attisdropped"));
    QString relation = flavour().name(table.name);
    // The flavour's name is treated as a double-quoted identifier: the outer quotes are cut and
    // doubled quotes undone, giving the bare relname the catalogue holds, e.g. "parejas" with its
    // quotes becomes parejas.
    relation = relation.mid(1, relation.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    columns.bind({relation});
    QStringList names;
    while (columns.step())
        names << columns.column(0).toString();
    return names;
}

bool PgDatabase::hasIndex(const QString& name)
{
    Statement index(*this, QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"));
    // Lower-cased to match the small-letter names the flavour writes.
    index.bind({name.toLower()});
    const bool found = index.step();
    index.reset();
    return found;
}

std::unique_ptr<Cursor> PgDatabase::prepare(const QString& sql)
{
    return std::make_unique<PgCursor>(connection_, sql);
}

bool PgDatabase::inTransaction() const
{
    return connection_->inTransaction();
}

void PgDatabase::begin(TransactionKind kind)
{
    // A write transaction takes the server's default level; a read one asks for REPEATABLE READ so
    // every read sees one snapshot.
    connection_->begin(kind == TransactionKind::Write ? QByteArray("BEGIN")
                                                      : QByteArray("BEGIN ISOLATION LEVEL REPEATABLE READ"));
}

void PgDatabase::commit()
{
    connection_->commit();
}

void PgDatabase::rollback() noexcept
{
    connection_->rollback();
}

Database::ChangeToken PgDatabase::changeToken()
{
    // Prepared on first use and kept for every later token.
    if (!snapshot_)
        snapshot_ = prepare(QStringLiteral("SELECT pg_current_snapshot()::text"));
    ChangeToken token;
    snapshot_->bind({});
    if (snapshot_->step()) {
        const QByteArray hash = QCryptographicHash::hash(snapshot_->columnUtf8(0).toByteArray(), QCryptographicHash::Sha1);
        // Fills theirs from the first bytes of the 20-byte SHA-1 digest; if no row comes back,
        // theirs keeps its default.
        std::memcpy(&token.theirs, hash.constData(), sizeof token.theirs);
        snapshot_->reset();
    }
    // Taken from the connection's own write count.
    token.ours = connection_->writes();
    return token;
}

std::unique_ptr<BulkLoad> PgDatabase::bulkLoad()
{
    return std::make_unique<PgBulkLoad>(*this);
}

} // namespace torvel
