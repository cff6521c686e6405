/*
 * Builds a one-row statement that reads a table's highest key and the row count the file keeps
 * under a name, NULL when none is kept.
 */
#include "store/RowCounts.h"

#include "store/SqlFlavour.h"

namespace torvel::RowCounts {


QString keyAndCount(const SqlFlavour& flavour, const QString& table, const QString& key, const QString& countName)
{
    return QStringLiteral("SELECT (SELECT max(%1) FROM %2), "
                          "(SELECT row_count FROM row_counts WHERE table_name = %3)")
        .arg(key, flavour.name(table), flavour.literal(countName));
}

} // namespace torvel::RowCounts
