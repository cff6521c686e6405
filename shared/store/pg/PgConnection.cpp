/*
 * Keeps one libpq connection per server address and schema, shared through a process-wide registry
 * of weak pointers, so the connection closes when its last user lets go. Every statement calls
 * ready() first, which reconnects after a loss and makes any other cursor still reading rows
 * buffer them. Prepared statement names are cached by SQL text and dropped on reconnect, and
 * generation tells cursors to prepare again. Transactions are tracked so that one cut by a lost
 * connection fails every statement until it is rolled back. Server errors become DataError
 * messages in Spanish.
 */
#include "store/pg/PgConnection.h"

#include "store/DataError.h"
#include "domain/UserText.h"
#include "store/pg/PgCursor.h"

#include <QMutex>
#include <libpq-fe.h>

#include <vector>

namespace torvel {

namespace {

// The server's notices (a COMMIT without a transaction...) are not the user's business.
void quiet(void*, const char*)
{
}

constexpr int maxStatements = 2000;

QByteArray quotedName(const QString& name)
{
    QString inner = name;
    // Inner double quotes are doubled; for example, a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return (QLatin1Char('"') + inner + QLatin1Char('"')).toUtf8();
}

// The first line of a message of libpq or of the server.
QString firstLine(const char* message)
{
    const QString text = QString::fromUtf8(message ? message : "").trimmed();
    // Only the first line is kept, and it passes through UserText::visible before it reaches a
    // message.
    return UserText::visible(text.section(QLatin1Char('\n'), 0, 0));
}

} // namespace

PgConnection::PgConnection(const ServerAddress& address, const QString& schema) : address_(address), schema_(schema)
{
}

PgConnection::~PgConnection()
{
    // A cursor still reading takes its rows into memory before the connection closes under it.
    if (reader_)
        reader_->takeRest();
    if (conn_)
        PQfinish(conn_);
}

std::shared_ptr<PgConnection> PgConnection::shared(const ServerAddress& address, const QString& schema)
{
    // The registry holds weak pointers, so it never keeps a connection open by itself, and an
    // expired entry is simply replaced.
    static QHash<QByteArray, std::weak_ptr<PgConnection>> open;
    // The key joins the connection string and the schema with a newline, so the same server under
    // two schemas gives two connections.
    const QByteArray key = address.connectionString() + '\n' + schema.toUtf8();
    if (std::shared_ptr<PgConnection> existing = open.value(key).lock())
        return existing;
    auto made = std::make_shared<PgConnection>(address, schema);
    open.insert(key, made);
    return made;
}

// Defaults first, so that the setting may change them; the encoding last.
void PgConnection::connect()
{
    // The old connection is about to be closed, so whichever cursor was reading keeps its
    // remaining rows in memory.
    if (reader_) {
        PgCursor* reader = reader_;
        reader_ = nullptr;
        reader->takeRest();
    }
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    // Prepared names belong to the closed connection, so the cache is emptied and the numbering
    // starts again.
    statements_.clear();
    named_ = 0;
    if (!address_.problem().isEmpty())
        throw DataError(DataError::ConnectionLost, address_.problem());
    const std::vector<const char*> keywords{"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
    // The final argument 1 makes dbname a full connection string, whose settings override the
    // keywords before it but not client_encoding after it.
    const std::vector<const char*> values{"10", "Torvel98", address_.connectionString().constData(), "UTF8", nullptr};
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const QString why = conn_ ? address_.concealing(firstLine(PQerrorMessage(conn_))) : QString();
        if (conn_)
            PQfinish(conn_);
        conn_ = nullptr;
        throw DataError(DataError::ConnectionLost,
                        QStringLiteral("No se puede conectar con el servidor de datos (%1): %2")
                            .arg(address_.shown(), why));
    }
    PQsetNoticeProcessor(conn_, quiet, nullptr);
    // Each successful connect raises generation_, which makes every cursor prepare its statement
    // again.
    ++generation_;
    // A lock another program holds is waited for as long as on the files.
    QByteArray setup = "SET lock_timeout = 5000";
    if (!schema_.isEmpty())
        setup += "; SET search_path TO " + quotedName(schema_);
    PGresult* result = PQexec(conn_, setup.constData());
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        fail(result);
    PQclear(result);
}

PGconn* PgConnection::ready(PgCursor* reader)
{
    if (reader_ && reader_ != reader) {
        PgCursor* other = reader_;
        reader_ = nullptr;
        other->takeRest();
    }
    // Until a lost transaction has been rolled back, lost() throws for every statement.
    if (brokenTransaction_)
        lost();
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        connect();
    return conn_;
}

QByteArray PgConnection::prepared(const QByteArray& sql, int parameters)
{
    const auto it = statements_.constFind(sql);
    if (it != statements_.constEnd())
        return *it;
    PGconn* conn = ready();
    // Criteria typed over a long session make ever new statements: past a
    // bound the server forgets them all, and each is prepared again when
    // next run.
    if (statements_.size() >= maxStatements) {
        // generation_ is raised so that cursors holding the deallocated names prepare them again.
        exec("DEALLOCATE ALL");
        statements_.clear();
        ++generation_;
    }
    const QByteArray name = "torvel_" + QByteArray::number(++named_);
    PGresult* result = PQprepare(conn, name.constData(), sql.constData(), parameters, nullptr);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        fail(result);
    PQclear(result);
    statements_.insert(sql, name);
    return name;
}

void PgConnection::forget(PgCursor* cursor)
{
    if (reader_ == cursor)
        reader_ = nullptr;
}

void PgConnection::exec(const QByteArray& sql)
{
    PGresult* result = PQexec(ready(), sql.constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result);
    PQclear(result);
}

void PgConnection::begin(const QByteArray& sql)
{
    exec(sql);
    // Set only after the BEGIN has succeeded; a failed begin throws from exec and leaves no
    // transaction marked.
    transaction_ = true;
}

// A transaction whose connection was lost is over on the server: it is
// reported lost, never taken for committed.
void PgConnection::commit()
{
    if (brokenTransaction_)
        lost();
    // Cleared before COMMIT is sent, so a failing commit leaves no transaction marked open and a
    // later rollback sends nothing.
    transaction_ = false;
    exec("COMMIT");
}

void PgConnection::rollback() noexcept
{
    const bool open = transaction_;
    transaction_ = false;
    // A lost transaction ends here by clearing the flag alone, since the server has already
    // dropped it; the next statement then reconnects.
    if (brokenTransaction_) {
        brokenTransaction_ = false;
        return;
    }
    if (!open || !conn_ || PQstatus(conn_) != CONNECTION_OK)
        return;
    // A reading cursor buffers its rows first, because libpq cannot send ROLLBACK while results
    // are still pending.
    if (reader_) {
        PgCursor* reader = reader_;
        reader_ = nullptr;
        reader->takeRest();
    }
    PQclear(PQexec(conn_, "ROLLBACK"));
}

bool PgConnection::inTransaction() const
{
    return transaction_ || brokenTransaction_;
}

void PgConnection::lost()
{
    if (transaction_) {
        transaction_ = false;
        brokenTransaction_ = true;
    }
    // Closed here, so the next statement connects again.
    if (reader_) {
        PgCursor* reader = reader_;
        reader_ = nullptr;
        reader->takeRest();
    }
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    throw DataError(DataError::ConnectionLost,
                    QStringLiteral("Se ha perdido la conexión con el servidor de datos (%1) y la operación no se ha "
                                   "completado; lo que ha escrito se conserva. Vuelva a intentarlo cuando el servidor "
                                   "esté disponible.")
                        .arg(address_.shown()));
}

// The user reads these descriptions: in Spanish, what went wrong and what
// may mend it, with the server's code for whoever looks into it.
void PgConnection::fail(PGresult* result)
{
    // Both fields are copied out before PQclear frees the result.
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    const QString detail =
        result ? address_.concealing(firstLine(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))) : QString();
    PQclear(result);
    // An error without the server's code is libpq's own: the server is out
    // of reach (or was never reached).
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK || state.isEmpty() || state.startsWith("08")
        || state.startsWith("57P"))
        lost();
    const QString where = QStringLiteral("el servidor de datos (%1)").arg(address_.shown());
    const QString code = QString::fromLatin1(state);
    // These three codes share the Locked kind and a message asking the user to try again.
    if (state == "55P03" || state == "40P01" || state == "40001")
        throw DataError(DataError::Locked,
                        QStringLiteral("Los datos están bloqueados por otro programa en %1; inténtelo de nuevo.").arg(where));
    if (state == "25006")
        throw DataError(DataError::NotWritable,
                        QStringLiteral("No se puede escribir en %1; los cambios no se han guardado.").arg(where));
    if (state == "42P01")
        throw DataError(DataError::ObjectNotFound, QStringLiteral("Falta una tabla en %1: %2").arg(where, detail));
    if (state == "42703")
        throw DataError(DataError::FieldNotFound, QStringLiteral("Falta un campo en %1: %2").arg(where, detail));
    // A state beginning with 22, such as 22P02, gives TypeMismatch with the server's first line
    // and the code.
    if (state.startsWith("22"))
        throw DataError(DataError::TypeMismatch,
                        QStringLiteral("%1 no acepta el valor: %2 (código %3).").arg(where, detail, code));
    if (state.startsWith("23"))
        throw DataError(DataError::Other,
                        QStringLiteral("Los datos de %1 no aceptan este cambio: va contra una de sus reglas (código %2).")
                            .arg(where, code));
    if (state == "42501" || state.startsWith("28"))
        throw DataError(DataError::Other,
                        QStringLiteral("No tiene permiso para hacer esto en %1: %2").arg(where, detail));
    if (state.startsWith("53"))
        throw DataError(DataError::Other,
                        QStringLiteral("Al servidor de datos (%1) le faltan recursos (disco o memoria) para completar "
                                       "la operación (código %2).")
                            .arg(address_.shown(), code));
    // Any other state falls through to DataError::Other, with the detail and the code.
    throw DataError(DataError::Other, QStringLiteral("%1 no ha podido completar la operación: %2 (código %3).")
                                          .arg(where, detail, code));
}

} // namespace torvel
