#include "store/RowCounts.h"

#include "store/Dialect.h"

namespace torvel::RowCounts {

namespace {

// Table names are the schema's own, never typed text; quoted all the same.
QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QStringList creation(const QStringList& tables)
{
    QStringList script{QStringLiteral("CREATE TABLE row_counts (table_name TEXT PRIMARY KEY, row_count INTEGER NOT NULL)")};
    for (const QString& table : tables) {
        const QString name = Dialect::sqlName(table);
        script << QStringLiteral("INSERT INTO row_counts VALUES (%1, 0)").arg(literal(table));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN "
                                 "UPDATE row_counts SET row_count = row_count + 1 WHERE table_name = %3; END")
                      .arg(Dialect::sqlName(QStringLiteral("row_counts_%1_insert").arg(table)), name, literal(table));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN "
                                 "UPDATE row_counts SET row_count = row_count - 1 WHERE table_name = %3; END")
                      .arg(Dialect::sqlName(QStringLiteral("row_counts_%1_delete").arg(table)), name, literal(table));
    }
    return script;
}

QString keyAndCount(const QString& table, const QString& key)
{
    return QStringLiteral("SELECT (SELECT max(%1) FROM %2), "
                          "(SELECT row_count FROM row_counts WHERE table_name = %3)")
        .arg(key, Dialect::sqlName(table), literal(table));
}

} // namespace torvel::RowCounts
