#pragma once

#include "store/RowCounts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace torvel {

struct FieldDef;
struct IndexDef;
struct TableDef;
class SqlValues;

// How one database engine writes what the dialect's trees and the schema
// need beyond plain SQL. Every flavour must give the same rows for the same
// tree: text compares and matches ignoring letter case across Unicode (á
// and Á, ñ and Ñ are one letter; á and a are two), and a row key is a
// whole number that names a row for as long as it exists and grows with
// every row added.
class SqlFlavour {
public:
    virtual ~SqlFlavour() = default;

    // An identifier (table, field, view, index) as the engine reads it,
    // whatever it holds.
    virtual QString name(const QString& identifier) const = 0;

    // The row key of a table: its key field, or the engine's own.
    virtual QString rowKey(const TableDef& table) const = 0;
    // The definition of a column, made before the fields, that holds the
    // row key of a table without a key field; empty for a table with one,
    // and where the engine keeps a row key of its own.
    virtual QString rowKeyColumn(const TableDef& table) const = 0;

    // A text column compared with a text by op ("=", "<>", "<", ">", "<=",
    // ">="), both with their letter case folded. The text goes in through
    // values.
    virtual QString foldedComparison(const QString& column, const QString& op, const QString& text,
                                     SqlValues& values) const = 0;

    // A number column compared with a value by op (as foldedComparison).
    // The value is a number, or a text that the dialect could not read as
    // a whole number: as the files compare, a text that reads as a number
    // is that number, and any other text is greater than every number.
    virtual QString numberComparison(const QString& column, const QString& op, const QVariant& value,
                                     SqlValues& values) const;

    // True when a text column matches a pattern of the suite's "like": "*"
    // any run, "?" one character, "#" one digit, "[abc]", "[!abc]" and
    // "[a-z]" one character of a set, letter case folded on both sides, no
    // other character special. The pattern goes in through values.
    virtual QString like(const QString& column, const QString& pattern, SqlValues& values) const = 0;

    // What a text column is ordered by.
    virtual QString textOrder(const QString& column) const = 0;

    // A value written into a definition, which can have no parameters: SQL's
    // own literals (True and False as -1 and 0, a text between single
    // quotes with the quote written twice).
    virtual QString literal(const QVariant& value) const;

    // The type of a column in a table's definition (the key field's
    // included).
    virtual QString columnType(const TableDef& table, const FieldDef& field) const = 0;

    // The statement that makes an index; one on text fields serves the
    // folded comparisons.
    virtual QString index(const TableDef& table, const IndexDef& index) const = 0;

    // What follows a table's name in a FROM to have the engine read it
    // through this index; empty where the engine chooses alone.
    virtual QString indexedBy(const QString& index) const { Q_UNUSED(index); return QString(); }

    // What follows the SELECT of a row about to be written, inside a write
    // transaction, so that no other writer changes it before the write;
    // empty where the write transaction keeps other writers out already.
    virtual QString lockedRead() const { return QString(); }

    // The statements that make a new file keep the counts of rows of these
    // tables and stored queries in its table row_counts (see RowCounts),
    // whoever adds, deletes or changes rows; run after the tables are made
    // and before any row goes in.
    virtual QStringList rowCounting(const QStringList& tables, const QList<RowCounts::CountedQuery>& queries) const = 0;
};

} // namespace torvel
