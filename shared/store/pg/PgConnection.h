#pragma once

#include "store/pg/ServerAddress.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace torvel {

class PgCursor;

// One connection to the server, whose search path is one schema (the data
// of one file), shared by every database of this process opened on that
// schema: a window's record sources, its look-ups and its dialogs take no
// connection of their own. A lost connection is made again by the next
// statement, and the statements are prepared again on it.
//
// Only one statement reads rows from the server at a time: when another
// is run, the rows left of the one reading are taken into memory first.
class PgConnection {
public:
    // schema empty: the connection chooses its schema itself (see setSchema).
    PgConnection(const ServerAddress& address, const QString& schema);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // The connection of this process to that schema, made when none is open.
    static std::shared_ptr<PgConnection> shared(const ServerAddress& address, const QString& schema);

    const ServerAddress& address() const { return address_; }
    const QString& schema() const { return schema_; }

    // Connected, reconnecting when the connection was lost, and with no
    // statement reading rows but reader (which may be null). Throws DataError.
    PGconn* ready(PgCursor* reader = nullptr);
    // Counts the connections made: a statement prepared under another
    // count is prepared again.
    quint64 generation() const { return generation_; }
    // The name of sql prepared on this connection, and how many parameters it takes.
    QByteArray prepared(const QByteArray& sql, int parameters);

    // The connection as it stands, for reading the results of the reader.
    PGconn* raw() const { return conn_; }
    void setReader(PgCursor* reader) { reader_ = reader; }
    void forget(PgCursor* cursor);

    // Runs one command without parameters; throws DataError.
    void exec(const QByteArray& sql);

    // Transactions, followed here so that one whose connection was lost is
    // never taken for committed: until it is rolled back, every statement
    // is refused as lost, and then the next one connects again.
    void begin(const QByteArray& sql);
    void commit();
    void rollback() noexcept;
    bool inTransaction() const;
    // Throws the DataError that describes a failed result, in Spanish, and
    // clears it; a connection found lost gives DataError::ConnectionLost.
    [[noreturn]] void fail(PGresult* result);
    [[noreturn]] void lost();

    // Rows this connection has changed, for the change token.
    qint64 writes() const { return writes_; }
    void wrote(qint64 rows) { writes_ += rows; }

    // What recognition found, kept while the connection lives.
    std::optional<QSet<QString>> recognised;

private:
    void connect();

    ServerAddress address_;
    QString schema_;
    PGconn* conn_ = nullptr;
    quint64 generation_ = 0;
    QHash<QByteArray, QByteArray> statements_;
    quint64 named_ = 0;
    PgCursor* reader_ = nullptr;
    qint64 writes_ = 0;
    bool transaction_ = false;
    bool brokenTransaction_ = false;
};

} // namespace torvel
