/*
 * Builds one parameterised INSERT from schema names and reuses it for every row.
 */
#include "TableWriter.h"

#include "store/DataError.h"
#include "store/Database.h"
#include "store/SqlFlavour.h"

namespace torvel::datos {

TableWriter::TableWriter(Database& db, const QString& table, const QStringList& fields)
    : insert_(db, statement(db, table, fields))
{
}

QString TableWriter::statement(Database& db, const QString& table, const QStringList& fields)
{
    // Each requested field is looked up in the schema and written in the schema's own spelling,
    // quoted by the database's flavour. An unknown table or field throws DataError before anything
    // is prepared. Fields A and B of table T give INSERT INTO T (A,B) VALUES (?,?), with the names
    // in their quoted form.
    const TableDef* def = Schema::findTable(table);
    if (!def)
        throw DataError(DataError::ObjectNotFound, QStringLiteral("No existe la tabla '%1'.").arg(table));
    QStringList names;
    QStringList marks;
    for (const QString& field : fields) {
        const FieldDef* f = def->field(field);
        if (!f)
            throw DataError(DataError::FieldNotFound,
                            QStringLiteral("La tabla '%1' no tiene el campo '%2'.").arg(def->name, field));
        names << db.flavour().name(f->name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db.flavour().name(def->name), names.join(u','), marks.join(u','));
}

qint64 TableWriter::insert(const QVariantList& values)
{
    return insert_.insert(values);
}

} // namespace torvel::datos
