#pragma once

#include "store/Schema.h"

#include <QString>
#include <QVariantList>

namespace torvel {

// An SQL fragment with its ? parameters, in order.
struct SqlPart {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};

// What a record source text (a table, a stored query or a select statement)
// asks for: the rows of one table that meet a condition, in an order.
struct SourceQuery {
    const TableDef* table = nullptr;
    SqlPart where;       // empty: every row
    QString orderBy;     // SQL after ORDER BY; always ends with the row key
};

// Parses the statement and criterion vocabulary of the suite and renders it
// as SQL in which every literal is a bound parameter. Names of tables and
// fields are checked against the schema in any letter case and rendered in
// their stored spelling. "=" and "like" on text ignore letter case across
// Unicode; "*" is any run, "?" one character, "#" one digit; True and False
// are -1 and 0. Throws DataError (SyntaxError, ObjectNotFound, FieldNotFound)
// with a Spanish description of what is wrong, which shows the user's text
// as typed (control characters made visible, a long text cut around the
// place in question).
//
// Parsing and rendering cost time in proportion to the text. Chains of
// "and" and "or" are rendered flat, and a text is refused when it nests
// brackets and "not" deeper than maxNesting, holds more than maxConditions
// comparisons or orders by more than maxOrderFields fields: within these
// bounds every accepted text prepares in SQLite as one read-only statement.
namespace Dialect {

inline constexpr int maxNesting = 20;
inline constexpr int maxConditions = 200;
inline constexpr int maxOrderFields = 16;

SourceQuery parseSource(const QString& text);
SqlPart parseCriterion(const QString& text, const TableDef& table);

// The statement that reads the row keys of a source, in its order; its
// parameters are query.where.params.
QString keysStatement(const SourceQuery& query);
// The statement that reads the row keys of the rows of a table that meet a
// condition; its parameters are condition.params.
QString matchesStatement(const TableDef& table, const SqlPart& condition);

// The SQL name of the row key of a table ("rowid" or its key field).
QString rowKey(const TableDef& table);
// A name set between double quotes for SQL.
QString sqlName(const QString& name);

} // namespace Dialect
} // namespace torvel
