#pragma once

#include "store/SqlFlavour.h"

namespace torvel {

// SQL as the suite's SQLite files read it. A table without a key field is
// keyed by SQLite's rowid. Text compares with NOCASE where that folds
// enough (= and <> with a value of ASCII characters alone), so that the
// indexes, which are NOCASE on every text field, serve it; otherwise
// through the functions Database registers on every connection
// (torvel_fold, torvel_like), which are never stored in a file.
class SqliteFlavour final : public SqlFlavour {
public:
    QString name(const QString& identifier) const override;
    QString rowKey(const TableDef& table) const override;
    QString rowKeyColumn(const TableDef& table) const override;
    QString foldedComparison(const QString& column, const QString& op, const QString& text,
                             SqlValues& values) const override;
    QString like(const QString& column, const QString& pattern, SqlValues& values) const override;
    QString textOrder(const QString& column) const override;
    QString columnType(const TableDef& table, const FieldDef& field) const override;
    QString index(const TableDef& table, const IndexDef& index) const override;
    QString indexedBy(const QString& index) const override;
    QStringList rowCounting(const QStringList& tables, const QList<RowCounts::CountedQuery>& queries) const override;
};

} // namespace torvel
