#pragma once

#include "store/DataLocation.h"
#include "store/pg/ServerAddress.h"

#include <QHash>

namespace torvel {

class PgConnection;

// The suite's data in one database of a PostgreSQL server: each file of
// the suite is one schema of it (criadores.mdb the schema criadores,
// variedad.mdb variedad, parejas.mdb parejas), with the same tables,
// fields, stored queries (as views) and keys. The programs of one process
// share one connection per schema (see PgConnection).
class ServerLocation final : public DataLocation {
public:
    // The setting Servidor=; a text that cannot be used (one holding a
    // password among them) is refused by open() and create().
    explicit ServerLocation(const QString& connection);
    ~ServerLocation() override;

    std::shared_ptr<Database> open(const QString& fileName, bool readOnly) const override;
    // The file and the server, never its password: "parejas.mdb en el
    // servidor host=club dbname=torvel".
    QString describe(const QString& fileName) const override;
    // Makes the three schemas and hands each to fill, all in one
    // transaction: nothing stays of a creation that fails. Refuses a
    // database that holds any of the schemas.
    void create(const Fill& fill) const override;

    // The database itself on a connection of its own, outside every schema,
    // for what is done to a whole database (made, dropped, looked into).
    std::shared_ptr<Database> openAdmin() const;

    const ServerAddress& address() const { return address_; }
    // The schema that keeps a file of the suite.
    static QString schemaOf(const QString& fileName);

private:
    ServerAddress address_;
    mutable QHash<QString, std::shared_ptr<PgConnection>> connections_;
};

} // namespace torvel
