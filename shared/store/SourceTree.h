#pragma once

#include "store/Condition.h"
#include "store/Schema.h"

#include <QList>
#include <optional>

namespace torvel {

// What a record source text (a table, a stored query or a select
// statement) asks for, as the dialect reads it: the rows of one table that
// meet a condition, in an order of its fields. The row key comes after the
// fields of every order, so that rows of equal fields keep one order.
struct SourceTree {
    struct Order {
        const FieldDef* field = nullptr;
        bool descending = false;
    };

    const TableDef* table = nullptr;
    std::optional<Condition> where; // none: every row
    QList<Order> order;
};

} // namespace torvel
