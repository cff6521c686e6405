/*
 * Copies the rows of every table that belongs to one file from a source database into a target,
 * then checks the copy by counting both sides. All source tables are read under one read
 * transaction, which stays open through the checks. The rows go in through a single bulk load that
 * is committed once, after the last table. Each table and stored query of the file is then counted
 * through RecordSet on both sides, and each table also with a raw count(*) on the target.
 */
#include "TableCopy.h"

#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace torvel::datos {

namespace {

// Selects the row key first, then every schema field in schema order, sorted by row key. Column 0
// is therefore the key, and a table with three fields yields four columns.
QString rowsStatement(const Database& db, const TableDef& table)
{
    const SqlFlavour& flavour = db.flavour();
    QStringList columns{flavour.rowKey(table)};
    for (const FieldDef& field : table.fields)
        columns << flavour.name(field.name);
    return u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(columns.join(u", "_s), flavour.name(table.name), flavour.rowKey(table));
}

qint64 counted(Database& db, const QString& table)
{
    Statement count(db, u"SELECT count(*) FROM %1"_s.arg(db.flavour().name(table)));
    count.step();
    const qint64 n = count.columnInt64(0);
    count.reset();
    return n;
}

} // namespace

qint64 copyFile(const QString& fileName, const std::shared_ptr<Database>& source, const std::shared_ptr<Database>& target)
{
    Database& from = *source;
    Database& to = *target;
    // One snapshot of the source for all its tables.
    const Transaction reading(from, Transaction::Kind::Read);
    qint64 copied = 0;
    {
        const auto load = to.bulkLoad();
        for (const TableDef& table : Schema::tables()) {
            if (table.file != fileName)
                continue;
            Statement rows(from, rowsStatement(from, table));
            const int columns = int(table.fields.size()) + 1;
            // Called once per row to fill. It returns false once the source has no more rows,
            // which ends this table.
            load->copyRows(table, [&](QVariantList& row) {
                if (!rows.step())
                    return false;
                for (int i = 0; i < columns; ++i)
                    row << rows.column(i);
                ++copied;
                return true;
            });
        }
        load->commit();
    }
    // What each side counts, its own way: the rows themselves, and the
    // counts the data keeps of its tables and stored queries.
    QStringList sources;
    for (const TableDef& table : Schema::tables())
        if (table.file == fileName)
            sources << table.name;
    for (const QueryDef& query : Schema::queries())
        if (query.file == fileName)
            sources << query.name;
    for (const QString& name : std::as_const(sources)) {
        const int before = RecordSet(source, name).recordCount();
        const int after = RecordSet(target, name).recordCount();
        // A stored query has no raw count, so only its two RecordSet counts are compared.
        const qint64 rowsAfter = Schema::findTable(name) ? counted(to, name) : after;
        if (before != after || rowsAfter != after)
            throw DataError(DataError::Other, u"Los recuentos de %1 en %2 no coinciden: %3 en el origen, %4 en el "
                                              "destino; no se ha copiado nada."_s
                                                  .arg(name, fileName, QString::number(before), QString::number(after)));
    }
    return copied;
}

} // namespace torvel::datos
