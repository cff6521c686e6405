#include "TableWriter.h"

#include "store/DataError.h"
#include "store/Statement.h"

#include <sqlite3.h>

namespace torvel::datos {

namespace {

QString quotedName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

[[noreturn]] void failWith(sqlite3* db, const QString& what)
{
    throw DataError(DataError::Other,
                    QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

TableWriter::TableWriter(sqlite3* db, const QString& table, const QStringList& fields)
    : db_(db), columns_(static_cast<int>(fields.size()))
{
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
        names << quotedName(f->name);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedName(def->name), names.join(u','), marks.join(u','));
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
        failWith(db_, QStringLiteral("No se puede preparar la inserción en '%1'").arg(def->name));
}

TableWriter::~TableWriter()
{
    sqlite3_finalize(stmt_);
}

qint64 TableWriter::insert(const QVariantList& values)
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (int i = 0; i < columns_ && i < values.size(); ++i)
        bindValue(stmt_, i + 1, values.at(i));
    if (sqlite3_step(stmt_) != SQLITE_DONE)
        failWith(db_, QStringLiteral("No se puede guardar el registro"));
    return sqlite3_last_insert_rowid(db_);
}

} // namespace torvel::datos
