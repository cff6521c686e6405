#pragma once

#include "store/Schema.h"
#include "store/SqlPart.h"

namespace torvel {

// A record source rendered as SQL for one flavour: the rows of one table
// that meet a condition, in an order.
struct SourceQuery {
    const TableDef* table = nullptr;
    SqlPart where;   // empty: every row
    QString orderBy; // SQL after ORDER BY; always ends with the row key
};

} // namespace torvel
