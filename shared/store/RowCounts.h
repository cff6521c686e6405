#pragma once

#include <QString>
#include <QList>
#include <QStringList>

namespace torvel {

class SqlFlavour;

// The number of rows of every table of a file, kept inside the file by the
// engine itself (table row_counts, kept by triggers), so a whole table is
// counted without reading it, whichever program or tool adds or deletes
// its rows. Files made before the counts were kept have none; their tables
// are then counted by the engine.
namespace RowCounts {

// A stored query whose rows are counted too: the rows of a table whose
// field holds a value.
struct CountedQuery {
    QString name;
    QString table;
    QString field;
    QString value; // the query's rows are those whose field IS this value
};

// A statement that reads, in one go, the highest value of a table's key
// and the count kept under a name (NULL when not kept). How a file keeps
// its counts is its flavour's business (SqlFlavour::rowCounting).
QString keyAndCount(const SqlFlavour& flavour, const QString& table, const QString& key, const QString& countName);

} // namespace RowCounts
} // namespace torvel
