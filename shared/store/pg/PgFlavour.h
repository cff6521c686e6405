#pragma once

#include "store/SqlFlavour.h"

namespace torvel {

// SQL as the suite's data on a PostgreSQL server reads it. Names are
// written in small letters, as the server folds the names written bare, so
// that its own tools read the tables as they are. A table without a key
// field keeps its row key in a column of its own (row_key). Text columns
// keep byte order ("C"); a text compares with its letter case folded by
// the server's ICU (lower() under "und-x-icu"), which the indexes on text
// fields are made of, and the suite's "like" is a regular expression over
// the same folded text. The counts of rows are kept by statement triggers,
// one update of row_counts for a whole statement however many rows it
// writes.
class PgFlavour final : public SqlFlavour {
public:
    QString name(const QString& identifier) const override;
    QString rowKey(const TableDef& table) const override;
    QString rowKeyColumn(const TableDef& table) const override;
    QString foldedComparison(const QString& column, const QString& op, const QString& text,
                             SqlValues& values) const override;
    QString numberComparison(const QString& column, const QString& op, const QVariant& value,
                             SqlValues& values) const override;
    QString like(const QString& column, const QString& pattern, SqlValues& values) const override;
    QString textOrder(const QString& column) const override;
    QString columnType(const TableDef& table, const FieldDef& field) const override;
    QString index(const TableDef& table, const IndexDef& index) const override;
    QString lockedRead() const override;
    QStringList rowCounting(const QStringList& tables, const QList<RowCounts::CountedQuery>& queries) const override;

    // The column that keeps the row key of a table without a key field.
    static QString rowKeyName();
    // A pattern of the suite's "like" as a regular expression of the
    // server, anchored at both ends; empty when no text can match it (a
    // set such as [z-a]).
    static QString likeExpression(const QString& pattern);
};

} // namespace torvel
