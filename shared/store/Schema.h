#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvel {

class Database;
class SqlFlavour;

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

// An index of a table, for what the windows look up.
struct IndexDef {
    QString name;
    QString table;
    QStringList fields;
};

// A stored query, defined once by its statement in the suite's own
// dialect: the programs read its rows through it, and the file keeps a
// view made from it, with the same rows, for outside tools.
struct QueryDef {
    QString name;
    QString file;
    QString statement;
};

namespace Schema {

inline const QString criadoresFile = QStringLiteral("criadores.mdb");
inline const QString variedadFile = QStringLiteral("variedad.mdb");
inline const QString parejasFile = QStringLiteral("parejas.mdb");

const QList<TableDef>& tables();
const QList<QueryDef>& queries();
const QList<IndexDef>& indexes();
QStringList fileNames();

// Case-insensitive across Unicode ("aviarios" finds Aviarios).
const TableDef* findTable(const QString& name);
const QueryDef* findQuery(const QString& name);

// True when two names of tables, queries or fields are the same name.
bool sameName(const QString& a, const QString& b);

// The tables, indexes and stored queries of fileName (one of fileNames())
// as SQL statements of a flavour, in the order they are made.
QStringList definitions(const QString& fileName, const SqlFlavour& flavour);

// Makes the tables, indexes and stored queries of fileName in db.
void create(Database& db, const QString& fileName);

// Creates fileName in dir with its tables, indexes and stored queries, in
// one transaction. Refuses (DataError) when the file exists already.
void createFile(const QString& dir, const QString& fileName);

// Creates the three files; refuses when any of them exists.
void createDataDirectory(const QString& dir);

} // namespace Schema
} // namespace torvel
