#include "store/RowCounts.h"

#include "store/SqliteFlavour.h"

namespace torvel::RowCounts {

namespace {

// The counts are kept by SQLite's triggers.
QString sqlName(const QString& name)
{
    return SqliteFlavour().name(name);
}

// Table names are the schema's own, never typed text; quoted all the same.
QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QStringList creation(const QStringList& tables, const QList<CountedQuery>& queries)
{
    QStringList script{QStringLiteral("CREATE TABLE row_counts (table_name TEXT PRIMARY KEY, row_count INTEGER NOT NULL)")};
    for (const QString& table : tables) {
        const QString name = sqlName(table);
        script << QStringLiteral("INSERT INTO row_counts VALUES (%1, 0)").arg(literal(table));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN "
                                 "UPDATE row_counts SET row_count = row_count + 1 WHERE table_name = %3; END")
                      .arg(sqlName(QStringLiteral("row_counts_%1_insert").arg(table)), name, literal(table));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN "
                                 "UPDATE row_counts SET row_count = row_count - 1 WHERE table_name = %3; END")
                      .arg(sqlName(QStringLiteral("row_counts_%1_delete").arg(table)), name, literal(table));
    }
    // A query's count follows the rows that come into it or leave it,
    // by insertion, deletion or a change of the field it looks at.
    for (const CountedQuery& q : queries) {
        const QString field = sqlName(q.field);
        const QString trigger = QStringLiteral("row_counts_%1_%2").arg(q.name);
        const QString update = QStringLiteral("UPDATE row_counts SET row_count = row_count + %1 WHERE table_name = %2;")
                                   .arg(QStringLiteral("%1"), literal(q.name));
        script << QStringLiteral("INSERT INTO row_counts VALUES (%1, 0)").arg(literal(q.name));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS %4 BEGIN %5 END")
                      .arg(sqlName(trigger.arg(QStringLiteral("insert"))), sqlName(q.table), field,
                           q.value, update.arg(1));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN OLD.%3 IS %4 BEGIN %5 END")
                      .arg(sqlName(trigger.arg(QStringLiteral("delete"))), sqlName(q.table), field,
                           q.value, update.arg(-1));
        script << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %3 ON %2 WHEN (OLD.%3 IS %4) <> (NEW.%3 IS %4) "
                                 "BEGIN UPDATE row_counts SET row_count = row_count + "
                                 "CASE WHEN NEW.%3 IS %4 THEN 1 ELSE -1 END WHERE table_name = %5; END")
                      .arg(sqlName(trigger.arg(QStringLiteral("update"))), sqlName(q.table), field,
                           q.value, literal(q.name));
    }
    return script;
}

QString keyAndCount(const QString& table, const QString& key, const QString& countName)
{
    return QStringLiteral("SELECT (SELECT max(%1) FROM %2), "
                          "(SELECT row_count FROM row_counts WHERE table_name = %3)")
        .arg(key, sqlName(table), literal(countName));
}

} // namespace torvel::RowCounts
