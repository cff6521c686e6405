// The keyset record set: moves and their errors, exact counts, edits that
// write only what changed, and other processes working on the same file.
#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/pg/ServerLocation.h"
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
    // Outcomes map to exit codes: 0 for a save or delete, 3 when no bird has the given key, and 2
    // with the error's description on stderr for any DataError. runChild passes these codes back,
    // and the tests expect 0.
    try {
        // A file's path, or "servidor=" and the server of the data.
        const QString where = args.at(2);
        // mid(9) drops the nine characters of "servidor=" and keeps the server part for
        // ServerLocation. Any other argument is taken as a file path for Database::open.
        const auto db = where.startsWith("servidor=")
            ? ServerLocation(where.mid(9)).open(Schema::parejasFile, false)
            : Database::open(where);
        RecordSet rs(db, "pajaros");
        // The criterion is built as "Id_pajaro=<key>". If the find fails, nothing is written and
        // the process ends with 3.
        if (!rs.findFirst("Id_pajaro=" + args.at(3)))
            return 3;
        // Argument layout: 1 is the mode, 2 the data, 3 the key, and for --edit, 4 and 5 are the
        // field and its new value.
        if (args.at(1) == "--delete") {
            rs.deleteCurrent();
        } else {
            // The child saves one field before the parent saves its own edit. The conflict tests
            // depend on this order.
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

// Each test starts from fresh TestData holding seventeen birds. The child processes are this same
// executable, and main routes them by their first argument.
class TestRecordSet : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // The birds' data as the child processes name it.
    QString birds() const
    {
        // On a server, the child gets "servidor=" followed by the server, so childMain opens
        // through ServerLocation. Otherwise it gets the file path.
        return data->onServer() ? "servidor=" + data->server() : data->path(Schema::parejasFile);
    }

    // Seventeen birds whose ring reads "item R": a wrong row shows its number.
    void seventeen()
    {
        // All birds are deleted first, so bird r always sits at position r with ring "item r", for
        // r from 0 to 16.
        data->exec(Schema::parejasFile, "DELETE FROM pajaros");
        for (int r = 0; r < 17; ++r)
            data->addBird("C", QString("item %1").arg(r), "2000", -1);
    }

    // Runs this executable as a child and returns its exit code. While it runs, the parent's open
    // RecordSet and its already-read record stay as they are.
    int runChild(const QStringList& args)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), args);
        // A child still running after 30 seconds gives -1. No test expects that value, so a hung
        // child fails the compare.
        if (!child.waitForFinished(30000))
            return -1;
        return child.exitCode();
    }

private slots:
    // QtTest calls init before every test function. Resetting the unique_ptr destroys the previous
    // test's data.
    void init()
    {
        data = std::make_unique<TestData>();
        seventeen();
    }

    // The count is exact immediately after construction, with no moveLast needed. The set opens on
    // its first record.
    void countIsExactFromTheStart()
    {
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
        QCOMPARE(rs.recordCount(), 17);
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.text("Anilla"), QString("item 0"));
    }

    void moves_data()
    {
        // "f" means first, "l" last, "n" next and "p" previous. Any other step goes through toInt
        // as a relative move. For example, "f +5 -2" gives 0, then 5, then 3.
        QTest::addColumn<QString>("script"); // f l n p and +k / -k moves
        QTest::addColumn<int>("position");   // -1: no current record
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        QTest::newRow("last") << "l" << 16 << false << false;
        // One step past the last record is allowed: it only sets eof and leaves no position. "back
        // from eof" then returns to 16.
        QTest::newRow("next past the last") << "l n" << -1 << false << true;
        QTest::newRow("previous past the first") << "f p" << -1 << true << false;
        QTest::newRow("back from eof") << "l n p" << 16 << false << false;
        QTest::newRow("move by n") << "f +5 -2" << 3 << false << false;
        // A relative move that overshoots stops at eof or bof instead of clamping to the last or
        // first record.
        QTest::newRow("move beyond the end") << "f +40" << -1 << false << true;
        QTest::newRow("move before the start") << "l -40" << -1 << true << false;
    }

    void moves()
    {
        QFETCH(QString, script);
        QFETCH(int, position);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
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
        // Text is read only when a record is current, because reading at bof or eof throws.
        if (position >= 0)
            QCOMPARE(rs.text("Anilla"), QString("item %1").arg(position));
    }

    void noCurrentRecordErrors()
    {
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
        rs.moveLast();
        // The first moveNext past the end is legal. Only the second one, made at eof, must throw.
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

        // A statement whose condition matches no row gives a set that is at bof and eof at once,
        // has no position and has count 0.
        RecordSet empty(data->open(Schema::parejasFile), "SELECT * FROM pajaros WHERE (Criador = 'nadie')");
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.absolutePosition(), -1);
        QCOMPARE(empty.recordCount(), 0);
        // Both moves are called through member-function pointers, so each must raise
        // NoCurrentRecord on the empty set.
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
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
        // From position 0, this lands on 4. addNew then leaves no absolute position while the new
        // record is being edited.
        rs.move(4);
        rs.addNew();
        QCOMPARE(rs.absolutePosition(), -1);
        rs.setValue("Anilla", "nuevo");
        rs.setValue("EsMacho", "10");
        rs.setValue("As_macho", "");
        rs.update();
        QCOMPARE(rs.recordCount(), 18);
        QCOMPARE(rs.absolutePosition(), 17); // the new record stays current, at the end
        // Id_pajaro is assigned by the file on save, and is then read back through the set.
        const qint64 id = rs.value("Id_pajaro").toLongLong();
        QCOMPARE(data->scalar(Schema::parejasFile, "SELECT EsMacho FROM pajaros WHERE Id_pajaro = ?", {id}).toInt(), 10);
        QVERIFY(data->scalar(Schema::parejasFile, "SELECT As_macho IS NULL FROM pajaros WHERE Id_pajaro = ?", {id}).toBool());

        // A cancelled new record goes back to where it came from.
        rs.move(-3);
        // The move from 17 lands on 14. Adding and then cancelling must return to 14, not move to
        // the end.
        rs.addNew();
        rs.cancelUpdate();
        QCOMPARE(rs.absolutePosition(), 14);

        // Deleting "item 14" leaves no current record. moveNext then reaches its successor, "item
        // 15".
        rs.deleteCurrent();
        QCOMPARE(rs.recordCount(), 17);
        QVERIFY(!rs.hasCurrent());
        rs.moveNext();
        QCOMPARE(rs.text("Anilla"), QString("item 15"));

        // Writing to a field the source lacks raises FieldNotFound.
        try {
            rs.setValue("Jaula", "x");
            QFAIL("unknown field written");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::FieldNotFound));
        }
        // Text that is not a number, written to EsMacho, raises TypeMismatch before any save.
        try {
            rs.setValue("EsMacho", "macho");
            QFAIL("text in a number field");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::TypeMismatch));
        }
    }

    // Each text is read back unchanged from a new open: a date, a number with a trailing letter,
    // an empty value, a leading space and leading zeros.
    void valuesComeBackAsTyped()
    {
        RecordSet rs(data->open(Schema::parejasFile), "parejas");
        rs.addNew();
        const QStringList typed{"07/05/2024", "7x", "", " 3", "0012"};
        rs.setValue("Fecha_puesta1", typed[0]);
        rs.setValue("Huevos_puesta1", typed[1]);
        rs.setValue("Hueros_puesta1", typed[2]);
        rs.setValue("Bajas_puesta1", typed[3]);
        rs.setValue("Anillas_puesta1", typed[4]);
        rs.setValue("Pareja", "12");
        rs.update();
        // The test expects the record just added to be the first of parejas in the fixture.
        RecordSet again(data->open(Schema::parejasFile), "parejas");
        QCOMPARE(again.text("Fecha_puesta1"), typed[0]);
        QCOMPARE(again.text("Huevos_puesta1"), typed[1]);
        QCOMPARE(again.text("Hueros_puesta1"), typed[2]);
        QCOMPARE(again.text("Bajas_puesta1"), typed[3]);
        QCOMPARE(again.text("Anillas_puesta1"), typed[4]);
        QCOMPARE(again.text("Pareja"), QString("12"));
    }

    // From 6, a forward find for "item 2" fails: noMatch is set and the position stays 6. The
    // backward find then reaches 2 and clears noMatch.
    void findKeepsPlaceOnNoMatch()
    {
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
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
        // The parent reads record 3 first, then the child changes Variedad. The parent's save must
        // write only Observaciones, so the child's Variedad and the untouched Anilla survive.
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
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
        // After requery the test repositions explicitly and expects record 3 to be at offset 3.
        rs.move(3);
        QCOMPARE(rs.text("Variedad"), QString("Verde"));
    }

    // Another process changed a field since the record was read here: a
    // save that would overwrite it is refused whole, and names the field;
    // the same value stored by both is no conflict.
    void twoProcessesSaveTheSameField_data()
    {
        // The child stores otherValue in Variedad. This process then writes "mine <field>" into
        // each listed field. In "the same value" the child has already stored exactly what this
        // process writes, so no conflict is expected.
        QTest::addColumn<QString>("otherValue");
        QTest::addColumn<QStringList>("fields"); // written here, with the values "mine <field>"
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same field") << "Verde" << QStringList{"Variedad"} << true;
        // Observaciones is free, yet the conflict on Variedad must refuse the whole save.
        QTest::newRow("one of two fields") << "Verde" << QStringList{"Observaciones", "Variedad"} << true;
        QTest::newRow("the same value") << "mine Variedad" << QStringList{"Variedad"} << false;
    }

    void twoProcessesSaveTheSameField()
    {
        QFETCH(QString, otherValue);
        QFETCH(QStringList, fields);
        QFETCH(bool, refused);
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
        rs.move(4);
        const QString id = rs.text("Id_pajaro");
        QCOMPARE(runChild({"--edit", birds(), id, "Variedad", otherValue}), 0);
        for (const QString& field : fields)
            rs.setValue(field, "mine " + field);
        // Reads a field straight from the file by key, bypassing rs and its pending edit.
        const auto stored = [&](const QString& field) {
            return data->scalar(Schema::parejasFile, QString("SELECT %1 FROM pajaros WHERE Id_pajaro = ?").arg(field),
                                {id.toLongLong()})
                .toString();
        };
        try {
            rs.update();
            QVERIFY(!refused);
            QCOMPARE(stored("Variedad"), QString("mine Variedad"));
        } catch (const DataError& e) {
            QVERIFY2(refused, qPrintable(e.description()));
            QCOMPARE(e.number(), int(DataError::Conflict));
            QVERIFY2(e.description().contains("el campo Variedad"), qPrintable(e.description()));
            QCOMPARE(stored("Variedad"), otherValue);
            // Observaciones is blank in the fixture, so an empty result shows that no field of the
            // refused save was written, including the one without a conflict.
            QCOMPARE(stored("Observaciones"), QString()); // nothing of the refused save
            // The edit stays until it is dropped; then the stored record shows.
            QCOMPARE(rs.text("Variedad"), QString("mine Variedad"));
            rs.cancelUpdate();
            QCOMPARE(rs.text("Variedad"), otherValue);
        }
    }

    // The child deletes record 2 after the parent has read it. The parent's save must raise
    // RecordDeleted. After cancelUpdate the record is marked deleted, and moveNext reaches "item
    // 3". The last check shows that the changed ring never reached the file.
    void recordDeletedByAnotherProcess()
    {
        RecordSet rs(data->open(Schema::parejasFile), "pajaros");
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
        // The true argument opens the file read-only. Reading and counting still work. Each write
        // entry point throws, and setValue throws with ReadOnly.
        RecordSet rs(data->open(Schema::parejasFile, true), "pajaros");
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

    // Sets larger than the page of keys kept in memory: a walk of moves,
    // finds, a delete and an addition, checked at every step against the
    // full ordered key list read straight from the file.
    void largeSetFollowsTheKeyList_data()
    {
        // Sources differ in letter case and spelling. The statement's 'b' is expected to select
        // the same rows as the model's 'B'. For "statement in another order", Id_pajaro breaks
        // ties between equal rings.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("modelSql"); // the ordered keys of the source
        QTest::addColumn<bool>("gaps");        // some keys deleted beforehand
        const QString all = "SELECT Id_pajaro FROM pajaros ORDER BY Id_pajaro";
        QTest::newRow("table, keys without gaps") << "pajaros" << all << false;
        QTest::newRow("table, keys with gaps") << "PAJAROS" << all << true;
        QTest::newRow("statement with a condition")
            << "SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'b') Order by pajaros.Id_pajaro"
            << "SELECT Id_pajaro FROM pajaros WHERE Criador = 'B' ORDER BY Id_pajaro" << true;
        QTest::newRow("stored query") << "Machos"
                                      << "SELECT Id_pajaro FROM pajaros WHERE EsMacho = -1 ORDER BY Id_pajaro" << false;
        QTest::newRow("statement in another order")
            << "SELECT * FROM pajaros ORDER BY Anilla"
            << "SELECT Id_pajaro FROM pajaros ORDER BY Anilla COLLATE NOCASE, Id_pajaro" << true;
    }

    void largeSetFollowsTheKeyList()
    {
        QFETCH(QString, source);
        QFETCH(QString, modelSql);
        QFETCH(bool, gaps);
        data->exec(Schema::parejasFile, "DELETE FROM pajaros");
        // 1400 birds, with i from 0 to 1399. Criador is 'A' when i%3 == 0 and 'B' otherwise.
        // EsMacho is 0 when i%4 == 0 and -1 otherwise. Each bird's ring is "item i".
        data->exec(Schema::parejasFile,
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1399) "
                   "INSERT INTO pajaros (Criador, Anilla, Anyo, EsMacho) "
                   "SELECT CASE WHEN i % 3 = 0 THEN 'A' ELSE 'B' END, 'item ' || i, '2000', "
                   "CASE WHEN i % 4 = 0 THEN 0 ELSE -1 END FROM n");
        // Gaps remove every key with remainder 3 modulo 7 and the run from 500 to 560, so the keys
        // are not contiguous.
        if (gaps)
            data->exec(Schema::parejasFile, "DELETE FROM pajaros WHERE Id_pajaro % 7 = 3 OR Id_pajaro BETWEEN 500 AND 560");

        QList<qint64> keys;
        // Ordering by Anilla on a server is expected to match the model without COLLATE NOCASE.
        if (data->onServer()) // the server orders its text columns byte by byte: these rings alike
            modelSql.remove(" COLLATE NOCASE");
        for (const QVariantMap& row : data->rows(Schema::parejasFile, modelSql))
            keys << row.value("Id_pajaro").toLongLong();
        // Matches the whole table, not the source. findFrom restricts the result to the source by
        // walking only the model's keys.
        const auto matches = [&](const QString& criterion) {
            QSet<qint64> found;
            for (const QVariantMap& row : data->rows(Schema::parejasFile, "SELECT Id_pajaro FROM pajaros WHERE " + criterion))
                found << row.value("Id_pajaro").toLongLong();
            return found;
        };
        // Each step: the operation, then where the model says it lands.
        RecordSet rs(data->open(Schema::parejasFile), source);
        // pos is the model's position. afterDelete marks the step right after "d". At that point
        // there is no current record, and the successor of the deleted record now sits at pos
        // itself, so the next "n" or "N:" does not add 1 to pos.
        int pos = 0;
        bool afterDelete = false;
        // Steps are separated by '|'. "F:", "L:", "N:" and "P:" are finds with the criterion after
        // the colon. "d" deletes, "a" adds, and a signed number is a relative move.
        const QStringList script = QString("l|-300|n|n|p|F:Anilla = 'item 700'|n|n|p|N:EsMacho = 0|N:EsMacho = 0|"
                                           "P:EsMacho = -1|f|+250|p|L:EsMacho = 0|P:EsMacho = 0|p|d|n|d|p|"
                                           "a|L:Anilla = 'nuevo'|p|n|l|F:EsMacho = 0|N:EsMacho = 0|l|-99|n|-1|"
                                           "F:Anilla = 'item 1399'|l|P:Anilla = 'item 2'|N:Anilla = 'item 2'|F:Anilla = 'nadie'")
                                       .split('|');
        for (const QString& step : script) {
            // Only the find steps use the text after their two-character prefix.
            const QString criterion = step.mid(2);
            // The model's find: the position found, or -1 for no match.
            const auto findFrom = [&](int from, int by) {
                const QSet<qint64> found = matches(criterion);
                for (int i = from; i >= 0 && i < keys.size(); i += by)
                    if (found.contains(keys.at(i)))
                        return i;
                return -1;
            };
            // Checks that the set's result and noMatch agree with the model. pos changes only on a
            // match, because a failed find keeps the place.
            const auto expectFind = [&](bool found, int at) {
                QCOMPARE(found, at >= 0);
                QCOMPARE(rs.noMatch(), at < 0);
                if (at >= 0)
                    pos = at;
            };
            if (step == "f") { rs.moveFirst(); pos = 0; }
            else if (step == "l") { rs.moveLast(); pos = int(keys.size()) - 1; }
            else if (step == "n") { rs.moveNext(); pos = afterDelete ? pos : pos + 1; }
            else if (step == "p") { rs.movePrevious(); pos = pos - 1; }
            else if (step == "d") { rs.deleteCurrent(); keys.removeAt(pos); }
            else if (step == "a") {
                rs.addNew();
                rs.setValue("Anilla", "nuevo");
                rs.setValue("Criador", "B");
                rs.setValue("EsMacho", "-1");
                rs.update();
                // The added key goes to the end of the model, because the set keeps a new record
                // last until it is read again.
                keys << rs.currentKey();
                pos = int(keys.size()) - 1;
            }
            else if (step.startsWith("F:")) expectFind(rs.findFirst(criterion), findFrom(0, 1));
            else if (step.startsWith("L:")) expectFind(rs.findLast(criterion), findFrom(int(keys.size()) - 1, -1));
            else if (step.startsWith("N:")) expectFind(rs.findNext(criterion), findFrom(afterDelete ? pos : pos + 1, 1));
            else if (step.startsWith("P:")) expectFind(rs.findPrevious(criterion), findFrom(pos - 1, -1));
            else { rs.move(step.toInt()); pos += step.toInt(); }
            afterDelete = step == "d";

            const QByteArray where = QString("after step %1").arg(step).toUtf8();
            // The script is built so that no step leaves either end, and the model's position must
            // stay in range after each step.
            QVERIFY2(pos >= 0 && pos < keys.size(), where);
            // The count must be exact after every step, deletes and additions included, without
            // being read again.
            QCOMPARE(rs.recordCount(), int(keys.size()));
            // After a delete, the only check is that no record is current.
            if (afterDelete) {
                QVERIFY2(!rs.hasCurrent() && rs.absolutePosition() == -1, where);
                continue;
            }
            QVERIFY2(rs.currentKey() == keys.at(pos), where);
            QVERIFY2(rs.absolutePosition() == pos, where);
            QVERIFY2(!rs.bof() && !rs.eof(), where);
            QCOMPARE(rs.text("Id_pajaro"), QString::number(keys.at(pos)));
        }
        // A long walk from a found record, its place asked only at the end.
        QSet<qint64> found = matches("Anilla = 'item 300'");
        found.intersect(QSet<qint64>(keys.cbegin(), keys.cend()));
        QCOMPARE(rs.findFirst("Anilla = 'item 300'"), !found.isEmpty());
        if (!found.isEmpty()) {
            pos = int(keys.indexOf(*found.begin()));
            // The walk stops at the last record. For example, pos 1000 in 1400 keys walks 300
            // forward to 1300, then 10 back to 1290.
            const int walk = qMin(300, int(keys.size()) - 1 - pos);
            for (int i = 0; i < walk; ++i)
                rs.moveNext();
            for (int i = 0; i < 10; ++i)
                rs.movePrevious();
            QCOMPARE(rs.currentKey(), keys.at(pos + walk - 10));
            // The position is asked only after the long walk has moved far from where the find
            // started.
            QCOMPARE(rs.absolutePosition(), pos + walk - 10);
        }

        // Past both ends, and back.
        rs.moveLast();
        rs.moveNext();
        QVERIFY(rs.eof() && !rs.hasCurrent());
        rs.movePrevious();
        QCOMPARE(rs.currentKey(), keys.last());
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof() && !rs.hasCurrent());
        rs.moveNext();
        QCOMPARE(rs.currentKey(), keys.first());
        // The forward find is made from position 0 and matches nothing, so the place stays at 0.
        QVERIFY(!rs.findNext("Anilla = 'nadie'"));
        QCOMPARE(rs.absolutePosition(), 0);
    }

    // A re-read leaves out nothing that another program added, and a set in
    // key order does not take in those rows before it is read again.
    void rowsAddedElsewhereShowAtTheReRead_data()
    {
        QTest::addColumn<QString>("source");
        // The condition's 'c' is expected to select all seventeen birds, whose Criador is "C".
        QTest::newRow("table") << "pajaros";
        QTest::newRow("statement with a condition") << "SELECT * FROM pajaros WHERE (Criador = 'c')";
    }

    void rowsAddedElsewhereShowAtTheReRead()
    {
        QFETCH(QString, source);
        RecordSet rs(data->open(Schema::parejasFile), source);
        rs.moveLast();
        // "late" is built before the addition and counted only after it. A count of 17 shows the
        // keys are fixed when the set is built, not when it is first counted.
        RecordSet late(data->open(Schema::parejasFile), source); // read before the addition, counted after it
        const qint64 other = data->addBird("C", "item 17", "2000", -1);
        QCOMPARE(rs.recordCount(), 17);
        QCOMPARE(late.recordCount(), 17);
        // Before a requery, the new row cannot be found. moveNext from the last of the seventeen
        // reaches eof instead of the new row.
        QVERIFY(!rs.findFirst("Anilla = 'item 17'"));
        rs.moveNext();
        QVERIFY(rs.eof());
        RecordSet counted(data->open(Schema::parejasFile), source); // counted only after the addition
        QCOMPARE(counted.recordCount(), 18);
        rs.requery();
        QCOMPARE(rs.recordCount(), 18);
        rs.moveLast();
        // After requery the new bird is last, at position 17, because its key comes after the
        // seventeen others.
        QCOMPARE(rs.currentKey(), other);
        QCOMPARE(rs.absolutePosition(), 17);
    }

    // The count of a whole table or a stored query comes from the count the
    // file keeps, or from SQLite in a file that keeps none; it is exact
    // either way, after changes by this set and by any other program.
    void keptCounts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("afterSexChange"); // the count once a male becomes a female
        QTest::newRow("table, kept") << "pajaros" << true << 19;
        QTest::newRow("table, not kept") << "pajaros" << false << 19;
        QTest::newRow("stored query, kept") << "Machos" << true << 18;
        QTest::newRow("stored query, not kept") << "Machos" << false << 18;
    }

    void keptCounts()
    {
        QFETCH(QString, source);
        QFETCH(bool, kept);
        QFETCH(int, afterSexChange);
        // Without kept counts, the count must come from the table itself. On a server, the
        // counting functions are dropped with CASCADE so their triggers go with them; in SQLite
        // the triggers are dropped by name. In both cases row_counts is dropped as well.
        if (!kept && data->onServer()) {
            // The functions of the counting triggers go with their triggers.
            for (const QVariantMap& function : data->rows(Schema::parejasFile,
                                                          "SELECT proname FROM pg_proc WHERE pronamespace = "
                                                          "current_schema()::regnamespace"))
                data->exec(Schema::parejasFile,
                           QString("DROP FUNCTION \"%1\"() CASCADE").arg(function.value("proname").toString()));
            data->exec(Schema::parejasFile, "DROP TABLE row_counts");
        } else if (!kept) {
            for (const QVariantMap& trigger : data->rows(Schema::parejasFile,
                                                         "SELECT name FROM sqlite_master WHERE type = 'trigger'"))
                data->exec(Schema::parejasFile, QString("DROP TRIGGER \"%1\"").arg(trigger.value("name").toString()));
            data->exec(Schema::parejasFile, "DROP TABLE row_counts");
        }
        // Reads the count the file keeps under the source's name. It is only called when that
        // table exists.
        const auto keptCount = [&] {
            return data->scalar(Schema::parejasFile, "SELECT row_count FROM row_counts WHERE table_name = ?",
                                {source}).toInt();
        };
        RecordSet rs(data->open(Schema::parejasFile), source);
        QCOMPARE(rs.recordCount(), 17);
        // Start with 17. Deleting the record at 5 leaves 16, and the two males added here make 18.
        // The last of them stays current at 17. Both are males, so Machos counts them too.
        rs.move(5);
        rs.deleteCurrent();
        for (const char* ring : {"nuevo", "otro"}) {
            rs.addNew();
            rs.setValue("Anilla", ring);
            rs.setValue("EsMacho", "-1");
            rs.update();
        }
        QCOMPARE(rs.recordCount(), 18);
        QCOMPARE(rs.absolutePosition(), 17);
        // Another program adds two males and deletes one.
        data->addBird("C", "fuera 1", "2000", -1);
        data->addBird("C", "fuera 2", "2000", -1);
        data->exec(Schema::parejasFile, "DELETE FROM pajaros WHERE Anilla = 'item 0'");
        QCOMPARE(rs.recordCount(), 18);
        rs.requery();
        QCOMPARE(rs.recordCount(), 19);
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), 18);
        QCOMPARE(rs.text("Anilla"), QString("fuera 2"));
        if (kept)
            QCOMPARE(keptCount(), 19);
        // It changes a male into a female, and back into an undetermined bird.
        data->exec(Schema::parejasFile, "UPDATE pajaros SET EsMacho = 0 WHERE Anilla = 'item 1'");
        rs.requery();
        QCOMPARE(rs.recordCount(), afterSexChange);
        // EsMacho 10 and NULL both keep a bird out of Machos. Machos loses "item 2" as well and
        // ends at 17, while the table stays at 19.
        data->exec(Schema::parejasFile, "UPDATE pajaros SET EsMacho = 10 WHERE Anilla = 'item 1'");
        data->exec(Schema::parejasFile, "UPDATE pajaros SET EsMacho = NULL WHERE Anilla = 'item 2'");
        rs.requery();
        QCOMPARE(rs.recordCount(), afterSexChange - (source == "Machos" ? 1 : 0));
        // The kept count must agree with the set's count after the other program's inserts,
        // deletes and updates.
        if (kept)
            QCOMPARE(keptCount(), rs.recordCount());
    }

    void missingTableInAFileOfTheRightName()
    {
        // With the file still present and only the table gone, opening must raise ObjectNotFound.
        // It must not raise a file, path or no-current-record error.
        data->exec(Schema::parejasFile, "DROP VIEW Machos");
        data->exec(Schema::parejasFile, "DROP TABLE parejas");
        try {
            RecordSet rs(data->open(Schema::parejasFile), "parejas");
            QFAIL("opened a missing table");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::ObjectNotFound));
            QVERIFY(!e.isFileNotFound() && !e.isPathNotValid() && !e.isNoCurrentRecord());
        }
    }
};

int main(int argc, char** argv)
{
    // QCoreApplication is created before anything else, because runChild relies on
    // applicationFilePath.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The same executable serves as the child that runChild starts: "--edit" and "--delete" skip
    // the tests entirely.
    if (args.size() > 1 && (args.at(1) == "--edit" || args.at(1) == "--delete"))
        return childMain(args);
    TestRecordSet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordset.moc"
