// The keyset record set: moves and their errors, exact counts, edits that
// write only what changed, and other processes working on the same file.
#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

using namespace torvel;
using torvel::test::TestData;

namespace {

// Run as a child process: "--edit FILE ID FIELD VALUE" or "--delete FILE ID".
int childMain(const QStringList& args)
{
    try {
        RecordSet rs(Database::open(args.at(2)), "pajaros");
        if (!rs.findFirst("Id_pajaro=" + args.at(3)))
            return 3;
        if (args.at(1) == "--delete") {
            rs.deleteCurrent();
        } else {
            rs.setValue(args.at(4), args.at(5));
            rs.update();
        }
        return 0;
    } catch (const DataError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 2;
    }
}

} // namespace

class TestRecordSet : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    QString birds() const { return data->path(Schema::parejasFile); }

    // Seventeen birds whose ring reads "item R": a wrong row shows its number.
    void seventeen()
    {
        data->exec(Schema::parejasFile, "DELETE FROM pajaros");
        for (int r = 0; r < 17; ++r)
            data->addBird("C", QString("item %1").arg(r), "2000", -1);
    }

    int runChild(const QStringList& args)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForFinished(30000))
            return -1;
        return child.exitCode();
    }

private slots:
    void init()
    {
        data = std::make_unique<TestData>();
        seventeen();
    }

    void countIsExactFromTheStart()
    {
        RecordSet rs(Database::open(birds()), "pajaros");
        QCOMPARE(rs.recordCount(), 17);
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.text("Anilla"), QString("item 0"));
    }

    void moves_data()
    {
        QTest::addColumn<QString>("script"); // f l n p and +k / -k moves
        QTest::addColumn<int>("position");   // -1: no current record
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        QTest::newRow("last") << "l" << 16 << false << false;
        QTest::newRow("next past the last") << "l n" << -1 << false << true;
        QTest::newRow("previous past the first") << "f p" << -1 << true << false;
        QTest::newRow("back from eof") << "l n p" << 16 << false << false;
        QTest::newRow("move by n") << "f +5 -2" << 3 << false << false;
        QTest::newRow("move beyond the end") << "f +40" << -1 << false << true;
        QTest::newRow("move before the start") << "l -40" << -1 << true << false;
    }

    void moves()
    {
        QFETCH(QString, script);
        QFETCH(int, position);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        RecordSet rs(Database::open(birds()), "pajaros");
        for (const QString& step : script.split(' ')) {
            if (step == "f") rs.moveFirst();
            else if (step == "l") rs.moveLast();
            else if (step == "n") rs.moveNext();
            else if (step == "p") rs.movePrevious();
            else rs.move(step.toInt());
        }
        QCOMPARE(rs.absolutePosition(), position);
        QCOMPARE(rs.bof(), bof);
        QCOMPARE(rs.eof(), eof);
        if (position >= 0)
            QCOMPARE(rs.text("Anilla"), QString("item %1").arg(position));
    }

    void noCurrentRecordErrors()
    {
        RecordSet rs(Database::open(birds()), "pajaros");
        rs.moveLast();
        rs.moveNext();
        QVERIFY_THROWS_EXCEPTION(DataError, rs.moveNext());
        try {
            rs.text("Anilla");
            QFAIL("read at eof");
        } catch (const DataError& e) {
            QVERIFY(e.isNoCurrentRecord());
        }
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY_THROWS_EXCEPTION(DataError, rs.movePrevious());

        RecordSet empty(Database::open(birds()), "SELECT * FROM pajaros WHERE (Criador = 'nadie')");
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.absolutePosition(), -1);
        QCOMPARE(empty.recordCount(), 0);
        for (auto move : {&RecordSet::moveFirst, &RecordSet::moveLast}) {
            try {
                (empty.*move)();
                QFAIL("moved in an empty set");
            } catch (const DataError& e) {
                QCOMPARE(e.number(), int(DataError::NoCurrentRecord));
            }
        }
    }

    void addUpdateDelete()
    {
        RecordSet rs(Database::open(birds()), "pajaros");
        rs.move(4);
        rs.addNew();
        QCOMPARE(rs.absolutePosition(), -1);
        rs.setValue("Anilla", "nuevo");
        rs.setValue("EsMacho", "10");
        rs.setValue("As_macho", "");
        rs.update();
        QCOMPARE(rs.recordCount(), 18);
        QCOMPARE(rs.absolutePosition(), 17); // the new record stays current, at the end
        const qint64 id = rs.value("Id_pajaro").toLongLong();
        QCOMPARE(data->scalar(Schema::parejasFile, "SELECT EsMacho FROM pajaros WHERE Id_pajaro = ?", {id}).toInt(), 10);
        QVERIFY(data->scalar(Schema::parejasFile, "SELECT As_macho IS NULL FROM pajaros WHERE Id_pajaro = ?", {id}).toBool());

        // A cancelled new record goes back to where it came from.
        rs.move(-3);
        rs.addNew();
        rs.cancelUpdate();
        QCOMPARE(rs.absolutePosition(), 14);

        rs.deleteCurrent();
        QCOMPARE(rs.recordCount(), 17);
        QVERIFY(!rs.hasCurrent());
        rs.moveNext();
        QCOMPARE(rs.text("Anilla"), QString("item 15"));

        try {
            rs.setValue("Jaula", "x");
            QFAIL("unknown field written");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::FieldNotFound));
        }
        try {
            rs.setValue("EsMacho", "macho");
            QFAIL("text in a number field");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::TypeMismatch));
        }
    }

    void valuesComeBackAsTyped()
    {
        RecordSet rs(Database::open(birds()), "parejas");
        rs.addNew();
        const QStringList typed{"07/05/2024", "7x", "", " 3", "0012"};
        rs.setValue("Fecha_puesta1", typed[0]);
        rs.setValue("Huevos_puesta1", typed[1]);
        rs.setValue("Hueros_puesta1", typed[2]);
        rs.setValue("Bajas_puesta1", typed[3]);
        rs.setValue("Anillas_puesta1", typed[4]);
        rs.setValue("Pareja", "12");
        rs.update();
        RecordSet again(Database::open(birds()), "parejas");
        QCOMPARE(again.text("Fecha_puesta1"), typed[0]);
        QCOMPARE(again.text("Huevos_puesta1"), typed[1]);
        QCOMPARE(again.text("Hueros_puesta1"), typed[2]);
        QCOMPARE(again.text("Bajas_puesta1"), typed[3]);
        QCOMPARE(again.text("Anillas_puesta1"), typed[4]);
        QCOMPARE(again.text("Pareja"), QString("12"));
    }

    void findKeepsPlaceOnNoMatch()
    {
        RecordSet rs(Database::open(birds()), "pajaros");
        rs.move(6);
        QVERIFY(!rs.findNext("Anilla = 'item 2'"));
        QVERIFY(rs.noMatch());
        QCOMPARE(rs.absolutePosition(), 6);
        QVERIFY(rs.findPrevious("Anilla = 'item 2'"));
        QCOMPARE(rs.absolutePosition(), 2);
        QVERIFY(!rs.noMatch());
    }

    // Two processes edit different fields of one record: neither undoes the other.
    void twoProcessesSaveDifferentFields()
    {
        RecordSet rs(Database::open(birds()), "pajaros");
        rs.move(3);
        const QString id = rs.text("Id_pajaro");
        QCOMPARE(runChild({"--edit", birds(), id, "Variedad", "Verde"}), 0);
        rs.setValue("Observaciones", "buen cantor");
        rs.update();
        const auto row = data->rows(Schema::parejasFile, "SELECT Variedad, Observaciones, Anilla FROM pajaros WHERE Id_pajaro = ?",
                                    {id.toLongLong()});
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0]["Variedad"].toString(), QString("Verde"));
        QCOMPARE(row[0]["Observaciones"].toString(), QString("buen cantor"));
        QCOMPARE(row[0]["Anilla"].toString(), QString("item 3"));
        // A re-read shows the other process's change.
        rs.requery();
        rs.move(3);
        QCOMPARE(rs.text("Variedad"), QString("Verde"));
    }

    void recordDeletedByAnotherProcess()
    {
        RecordSet rs(Database::open(birds()), "pajaros");
        rs.move(2);
        QCOMPARE(runChild({"--delete", birds(), rs.text("Id_pajaro")}), 0);
        rs.setValue("Anilla", "cambiada");
        try {
            rs.update();
            QFAIL("saved into a deleted record");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::RecordDeleted));
            QVERIFY(e.description().contains("eliminado"));
        }
        rs.cancelUpdate();
        QVERIFY(rs.isDeleted());
        rs.moveNext();
        QCOMPARE(rs.text("Anilla"), QString("item 3"));
        QCOMPARE(data->scalar(Schema::parejasFile, "SELECT count(*) FROM pajaros WHERE Anilla = 'cambiada'").toInt(), 0);
    }

    void readOnlyRefusesWrites()
    {
        RecordSet rs(Database::open(birds(), true), "pajaros");
        QCOMPARE(rs.recordCount(), 17);
        try {
            rs.setValue("Anilla", "x");
            QFAIL("wrote through a read-only file");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::ReadOnly));
        }
        QVERIFY_THROWS_EXCEPTION(DataError, rs.addNew());
        QVERIFY_THROWS_EXCEPTION(DataError, rs.deleteCurrent());
    }

    void missingTableInAFileOfTheRightName()
    {
        data->exec(Schema::parejasFile, "DROP VIEW Machos");
        data->exec(Schema::parejasFile, "DROP TABLE parejas");
        try {
            RecordSet rs(Database::open(birds()), "parejas");
            QFAIL("opened a missing table");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::ObjectNotFound));
            QVERIFY(!e.isFileNotFound() && !e.isPathNotValid() && !e.isNoCurrentRecord());
        }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && (args.at(1) == "--edit" || args.at(1) == "--delete"))
        return childMain(args);
    TestRecordSet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordset.moc"
