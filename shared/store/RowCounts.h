#pragma once

#include <QString>
#include <QStringList>

namespace torvel {

// The number of rows of every table of a file, kept inside the file by
// triggers in plain SQLite (table row_counts), so a whole table is counted
// without reading it, whichever program or tool adds or deletes its rows.
// Files made before the counts were kept have none; their tables are then
// counted by SQLite.
namespace RowCounts {

// The statements that make a new file keep the counts of these tables,
// to run after the tables are made and before any row goes in.
QStringList creation(const QStringList& tables);

// A statement that reads, in one go, the highest value of a table's key
// and its kept count (NULL when not kept).
QString keyAndCount(const QString& table, const QString& key);

} // namespace RowCounts
} // namespace torvel
