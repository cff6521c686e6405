#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvel {

class Database;

// How a field is kept. Text, Memo, Date and Count are stored as the text
// typed (a date "dd/mm/aaaa", a count such as "7x" shown back unchanged);
// Number is an integer column, so pairs and cages order numerically.
enum class FieldKind { Text, Memo, Date, Count, Number };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    int maxLength = 0; // longest text an entry box accepts; 0 for no limit
    bool isText() const { return kind != FieldKind::Number; }
};

struct TableDef {
    QString name;
    QString file;
    QList<FieldDef> fields;
    QString keyField; // the field that aliases the row key, empty for none

    const FieldDef* field(const QString& name) const; // any letter case
    int fieldIndex(const QString& name) const;        // -1 when absent
};

// A stored query: read by the programs through its statement in the
// suite's own dialect, and kept in the file as a view with the same rows in
// plain SQLite, for outside tools.
struct QueryDef {
    QString name;
    QString file;
    QString statement; // the suite's dialect
    QString view;      // plain SQLite: the SELECT of the view
    // The file keeps the count of its rows: those of countedTable whose
    // countedField holds countedValue.
    QString countedTable;
    QString countedField;
    QString countedValue;
};

namespace Schema {

inline const QString criadoresFile = QStringLiteral("criadores.mdb");
inline const QString variedadFile = QStringLiteral("variedad.mdb");
inline const QString parejasFile = QStringLiteral("parejas.mdb");

const QList<TableDef>& tables();
const QList<QueryDef>& queries();
QStringList fileNames();

// Case-insensitive across Unicode ("aviarios" finds Aviarios).
const TableDef* findTable(const QString& name);
const QueryDef* findQuery(const QString& name);

// True when two names of tables, queries or fields are the same name.
bool sameName(const QString& a, const QString& b);

// The tables, indexes and stored queries of fileName (one of fileNames())
// as SQL statements, in the order they are made.
QStringList definitions(const QString& fileName);

// Makes the tables, indexes and stored queries of fileName in db.
void create(Database& db, const QString& fileName);

// Creates fileName in dir with its tables, indexes and stored queries, in
// one transaction. Refuses (DataError) when the file exists already.
void createFile(const QString& dir, const QString& fileName);

// Creates the three files; refuses when any of them exists.
void createDataDirectory(const QString& dir);

} // namespace Schema
} // namespace torvel
