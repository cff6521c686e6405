/*
 * Fills tables on the server with COPY inside one write transaction, which is begun here only when
 * none is open. Each copyRows call streams one table's rows as COPY text lines and records the
 * table. commit then runs ANALYZE on this file's tables, moves each copied table's key sequence
 * past its highest key, and commits if this object began the transaction. Dropped before commit,
 * it rolls back its own transaction.
 */
#include "store/pg/PgBulkLoad.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/pg/PgConnection.h"
#include "store/pg/PgCursor.h"
#include "store/pg/PgDatabase.h"
#include "store/pg/PgFlavour.h"

#include <libpq-fe.h>

namespace torvel {

namespace {

// A value as COPY's text format reads it.
void appendValue(QByteArray& line, const QVariant& value)
{
    bool null = false;
    const QByteArray text = PgCursor::valueText(value, &null);
    if (null) {
        // The two characters backslash-N are COPY's null marker; a real backslash is doubled
        // below, so no text can read as null.
        line += "\\N";
        return;
    }
    // These four characters are escaped because COPY's text format uses them as its escape, column
    // separator and row separators.
    for (const char c : text) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

} // namespace

PgBulkLoad::PgBulkLoad(PgDatabase& db) : db_(db)
{
    if (!db_.inTransaction()) {
        db_.begin(Database::TransactionKind::Write);
        own_ = true;
    }
}

PgBulkLoad::~PgBulkLoad()
{
    if (own_ && !committed_)
        db_.rollback();
}

void PgBulkLoad::copyRows(const TableDef& table, const std::function<bool(QVariantList& row)>& next)
{
    const PgFlavour& flavour = static_cast<const PgFlavour&>(db_.flavour());
    const bool keyed = !table.keyField.isEmpty();
    QStringList columns;
    // For a table without a key field, the row key column leads the list and every value of the
    // row is sent; for a keyed table, the first value of each row is skipped.
    if (!keyed)
        columns << flavour.name(PgFlavour::rowKeyName());
    for (const FieldDef& field : table.fields)
        columns << flavour.name(field.name);
    PgConnection& connection = db_.connection();
    const QByteArray sql = QStringLiteral("COPY %1 (%2) FROM STDIN")
                               .arg(flavour.name(table.name), columns.join(QStringLiteral(", ")))
                               .toUtf8();
    PGconn* conn = connection.ready();
    PGresult* started = PQexec(conn, sql.constData());
    if (PQresultStatus(started) != PGRES_COPY_IN)
        connection.fail(started);
    PQclear(started);

    QByteArray block;
    QVariantList row;
    bool sent = true;
    while (sent && next(row)) {
        for (int i = keyed ? 1 : 0; i < row.size(); ++i) {
            if (i > (keyed ? 1 : 0))
                block += '\t';
            appendValue(block, row.at(i));
        }
        block += '\n';
        row.clear();
        // Rows are sent in blocks of at least 262144 bytes (1 << 18), so the buffer stays bounded
        // however large the table is.
        if (block.size() >= (1 << 18)) {
            sent = PQputCopyData(conn, block.constData(), int(block.size())) == 1;
            block.clear();
        }
    }
    if (sent && !block.isEmpty())
        sent = PQputCopyData(conn, block.constData(), int(block.size())) == 1;
    // Passing an error text ends the COPY as failed, so a refused send writes none of the table's
    // rows.
    PQputCopyEnd(conn, sent ? nullptr : "torvel: copia interrumpida");
    PGresult* result = PQgetResult(conn);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        // The remaining results are drained before fail throws, so the connection is free for the
        // next statement.
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
        connection.fail(result);
    }
    connection.wrote(std::atoll(PQcmdTuples(result)));
    PQclear(result);
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    copied_ << &table;
}

// The server plans by what it knows of the rows: the tables just filled
// are looked over at once (ANALYZE), so that the first look-ups go through
// the indexes instead of waiting for the server's own round.
void PgBulkLoad::commit()
{
    // Every table the schema places in this database's file is analysed, whether it was copied or
    // not.
    for (const TableDef& table : Schema::tables())
        if (table.file == db_.path())
            db_.exec(QStringLiteral("ANALYZE ") + db_.flavour().name(table.name));
    for (const TableDef* table : std::as_const(copied_)) {
        const QString key = table->keyField.isEmpty() ? PgFlavour::rowKeyName() : table->keyField.toLower();
        const QString name = db_.flavour().name(table->name);
        // Moves the serial sequence so that new inserts continue past the highest copied key; for
        // example, keys up to 57 make the next key 58. An empty table has a NULL max, returns no
        // row and is left as it is.
        Statement restart(db_, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), m) FROM "
                                              "(SELECT max(%1) AS m FROM %2) AS highest WHERE m IS NOT NULL")
                                   .arg(db_.flavour().name(key), name));
        restart.execute({name, key});
    }
    if (own_)
        db_.commit();
    committed_ = true;
}

} // namespace torvel
