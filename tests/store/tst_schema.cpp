// The schema as it is written into new files: each stored query's view
// gives the rows of its own statement, and statements run one at a time.
#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "support/TestData.h"

#include <QtTest>

using namespace torvel;
using torvel::test::TestData;

class tst_Schema : public QObject {
    Q_OBJECT
private slots:
    void storedQueriesAndTheirViews_data();
    void storedQueriesAndTheirViews();
    void oneStatementAtATime();
};

void tst_Schema::storedQueriesAndTheirViews_data()
{
    QTest::addColumn<QString>("query");
    for (const QueryDef& query : Schema::queries())
        QTest::newRow(qPrintable(query.name)) << query.name;
}

// Outside tools read the view, the programs the statement: the same rows
// in the same order, over birds of every sex value (and none).
void tst_Schema::storedQueriesAndTheirViews()
{
    QFETCH(QString, query);
    const QueryDef* def = Schema::findQuery(query);
    QVERIFY(def);
    TestData data;
    for (const int sex : {-1, 0, 10, 0, -1, 5})
        data.addBird("A-1", QString::number(sex), "2024", sex);
    data.insert(def->file, "pajaros", {{"Anilla", "sin sexo"}});

    QStringList viaStatement;
    RecordSet records(data.open(def->file, true), query);
    for (; !records.eof(); records.moveNext())
        viaStatement << records.text("Id_pajaro");
    QStringList viaView;
    for (const QVariantMap& row : data.rows(def->file, "SELECT Id_pajaro FROM " + query))
        viaView << row.value("Id_pajaro").toString();
    QVERIFY(!viaStatement.isEmpty());
    QCOMPARE(viaView, viaStatement);
}

void tst_Schema::oneStatementAtATime()
{
    auto db = Database::createInMemory();
    Schema::create(*db, Schema::parejasFile);
    QVERIFY_THROWS_EXCEPTION(DataError, Statement(*db, "SELECT 1; DELETE FROM pajaros"));
    QVERIFY_THROWS_EXCEPTION(DataError, Statement(*db, "  "));
    QVERIFY_THROWS_EXCEPTION(DataError, db->exec("INSERT INTO pajaros (Anilla) VALUES ('1'); DROP TABLE pajaros"));
    Statement count(*db, "SELECT count(*) FROM pajaros;");
    QVERIFY(count.step());
    QCOMPARE(count.columnInt64(0), 0);
}

QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
