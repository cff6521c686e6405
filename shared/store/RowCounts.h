#pragma once

#include <QString>
#include <QList>
#include <QStringList>

namespace torvel {

// The number of rows of every table of a file, kept inside the file by
// triggers in plain SQLite (table row_counts), so a whole table is counted
// without reading it, whichever program or tool adds or deletes its rows.
// Files made before the counts were kept have none; their tables are then
// counted by SQLite.
namespace RowCounts {

// A stored query whose rows are counted too: the rows of a table whose
// field holds a value.
struct CountedQuery {
    QString name;
    QString table;
    QString field;
    QString value; // the query's rows are those whose field IS this value
};

// The statements that make a new file keep the counts of these tables and
// queries, to run after the tables are made and before any row goes in.
QStringList creation(const QStringList& tables, const QList<CountedQuery>& queries = {});

// A statement that reads, in one go, the highest value of a table's key
// and the count kept under a name (NULL when not kept).
QString keyAndCount(const QString& table, const QString& key, const QString& countName);

} // namespace RowCounts
} // namespace torvel
