/*
 * Holds what every data connection shares: the read-only refusal, the check that an opened file is
 * one of the suite's, and the default answers for backup and integrity checking. recognise() reads
 * table and column names through the implementation's tableNames() and columnNames() and fills
 * tables_, which is what hasTable() answers from. exec() builds one Statement and runs it to its
 * end.
 */
#include "store/Database.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "domain/UserText.h"

#include <QFileInfo>

#include <algorithm>

namespace torvel {

Database::Database(const QString& path, bool readOnly) : path_(path), readOnly_(readOnly)
{
}

Database::~Database() = default;

bool Database::hasTable(const TableDef& table) const
{
    // Only tables that recognise() found with every field are put into tables_, so this is false
    // for any table until recognise() has accepted it.
    return tables_.contains(table.name);
}

void Database::checkWritable() const
{
    // This base version checks only the flag given when the connection was made.
    if (readOnly_)
        throw DataError(DataError::ReadOnly,
                        QStringLiteral("La base de datos '%1' está abierta solo para lectura.")
                            .arg(UserText::visible(QFileInfo(path_).fileName())));
}

// Reads the names of the tables and their fields, nothing else. The file
// is the suite's when every table of the suite that it holds has all its
// fields and it holds all the tables of at least one of the suite's files.
void Database::recognise()
{
    // found keeps only the names the schema knows, in the order tableNames() gives them; tables
    // foreign to the suite are passed over, not refused.
    QList<const TableDef*> found;
    for (const QString& name : tableNames())
        if (const TableDef* table = Schema::findTable(name))
            found << table;
    // A file with no table of the suite at all, such as an empty database, is refused before any
    // field is read.
    if (found.isEmpty())
        throw DataError(DataError::NotSuiteDatabase,
                        QStringLiteral("El archivo '%1' no contiene las tablas de Torvel98.").arg(UserText::visible(QFileInfo(path_).fileName())));

    for (const TableDef* table : found) {
        const QStringList present = columnNames(*table);
        for (const FieldDef& field : table->fields) {
            // The loop runs over the schema's fields, not the file's columns, so extra columns
            // pass; names are matched with Schema::sameName, not plain equality.
            const bool there = std::any_of(present.cbegin(), present.cend(),
                                           [&](const QString& name) { return Schema::sameName(name, field.name); });
            if (!there)
                throw DataError(DataError::FieldNotFound,
                                QStringLiteral("Falta el campo '%1' en la tabla '%2' del archivo '%3'.")
                                    .arg(field.name, table->name, UserText::visible(QFileInfo(path_).fileName())));
        }
        // A table is added only after all its fields were found; the first missing field throws
        // with tables_ partly filled.
        tables_ << table->name;
    }

    // whole stays true for a suite file when every schema table belonging to it is in tables_; a
    // file holding all of one suite file's tables plus a table of another passes.
    for (const QString& suiteFile : Schema::fileNames()) {
        bool whole = true;
        for (const TableDef& table : Schema::tables())
            whole = whole && (table.file != suiteFile || tables_.contains(table.name));
        if (whole)
            return;
    }
    // No suite file is complete, so the error names the first missing table of the file that the
    // first recognised table belongs to; which table that is follows the order of tableNames().
    for (const TableDef& table : Schema::tables()) {
        if (table.file == found.first()->file && !tables_.contains(table.name))
            throw DataError(DataError::ObjectNotFound, QStringLiteral("Falta la tabla '%1' en el archivo '%2'.")
                                                           .arg(table.name, UserText::visible(QFileInfo(path_).fileName())));
    }
}

void Database::backupTo(const QString&)
{
    // This default refuses every time with Other and names where the data is; nothing is written
    // at the target path.
    throw DataError(DataError::Other, QStringLiteral("Los datos de %1 no se copian a un archivo: las copias de un "
                                                     "servidor las hace el propio servidor.")
                                          .arg(UserText::visible(path_)));
}

QStringList Database::integrityProblems()
{
    // The default reports no problems, which callers read as sound data.
    return {};
}

void Database::exec(const QString& sql)
{
    // The Statement is a temporary, destroyed at the end of this expression.
    Statement(*this, sql).execute();
}

} // namespace torvel
