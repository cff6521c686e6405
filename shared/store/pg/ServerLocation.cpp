/*
 * Maps each file of the suite to a schema of one server database and opens it there. Connections
 * are created lazily, one per schema, and kept in a hash for as long as the location lives.
 * create() runs the whole build in a single transaction on a schema-less connection. For each file
 * it refuses an existing schema, creates it, points search_path at it, builds the tables,
 * recognises them and passes the database to fill. Any exception rolls all of it back.
 */
#include "store/pg/ServerLocation.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "domain/UserText.h"
#include "store/pg/PgConnection.h"
#include "store/pg/PgDatabase.h"
#include "store/pg/PgFlavour.h"

namespace torvel {

ServerLocation::ServerLocation(const QString& connection) : address_(connection)
{
}

ServerLocation::~ServerLocation() = default;

QString ServerLocation::schemaOf(const QString& fileName)
{
    // Example: "Parejas.MDB" becomes "parejas"; a name without .mdb is only lower-cased.
    QString name = fileName.toLower();
    if (name.endsWith(QLatin1String(".mdb")))
        name.chop(4);
    return name;
}

// The connection stays while this location lives, so that a record source
// that closes and opens again finds it open.
std::shared_ptr<Database> ServerLocation::open(const QString& fileName, bool readOnly) const
{
    const QString schema = schemaOf(fileName);
    // A reference into the hash: the first open of a schema inserts an empty entry and fills it
    // here, and later opens reuse it.
    std::shared_ptr<PgConnection>& connection = connections_[schema];
    if (!connection)
        connection = PgConnection::shared(address_, schema);
    return PgDatabase::open(connection, fileName, readOnly);
}

std::shared_ptr<Database> ServerLocation::openAdmin() const
{
    // A fresh connection with no schema, never cached.
    return PgDatabase::make(std::make_shared<PgConnection>(address_, QString()), QString());
}

QString ServerLocation::describe(const QString& fileName) const
{
    return QStringLiteral("%1 en el servidor %2").arg(fileName, address_.shown());
}

void ServerLocation::create(const Fill& fill) const
{
    const auto shared = std::make_shared<PgConnection>(address_, QString());
    PgConnection& connection = *shared;
    const PgFlavour flavour;
    // A database with no connection of its own: the statements below all
    // go through this one, in one transaction.
    connection.begin("BEGIN");
    try {
        for (const QString& file : Schema::fileNames()) {
            const QString schema = schemaOf(file);
            connection.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(flavour.name(schema)).toUtf8());
            {
                auto probe = PgDatabase::make(shared, file);
                Statement exists(*probe, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
                exists.bind({schema});
                if (exists.step()) {
                    // The throw reaches the catch below, so any schema created for an earlier file
                    // is rolled back too.
                    exists.reset();
                    throw DataError(DataError::AlreadyExists,
                                    QStringLiteral("La base de datos del servidor (%1) ya tiene datos de Torvel98 "
                                                   "(el esquema %2); no se modifica nada.")
                                        .arg(address_.shown(), schema));
                }
            }
            connection.exec(QStringLiteral("CREATE SCHEMA %1").arg(flavour.name(schema)).toUtf8());
            // SET LOCAL holds until the transaction ends; it sends Schema::create's unqualified
            // tables into the new schema.
            connection.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(flavour.name(schema)).toUtf8());
            auto db = PgDatabase::make(shared, file);
            Schema::create(*db, file);
            // Recognised only after the tables exist, so fill gets a database that knows them.
            db->recogniseNow();
            if (fill)
                fill(file, db);
        }
        connection.commit();
    } catch (...) {
        // Rolls back before rethrowing the same exception to the caller.
        connection.rollback();
        throw;
    }
}

} // namespace torvel
