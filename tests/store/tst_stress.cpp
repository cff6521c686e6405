// Several processes saving into one file at once, and a writer killed in
// the middle of its saves again and again: every save that a process was
// told had been stored is there, nothing else is, and SQLite finds the file
// sound. The writers are real processes (torvel-store-helper) saving
// through the suite's record set. TORVEL_LONG=1 runs the long variant
// (ctest -C long -L long).
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "support/OtherProcess.h"
#include "support/TestData.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kParejas = Schema::parejasFile;

bool longRun()
{
    return qEnvironmentVariableIntValue("TORVEL_LONG") == 1;
}

QList<int> upTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers << n;
    return numbers;
}

// A helper process and the numbers it has acknowledged so far.
class Writer {
public:
    explicit Writer(const QStringList& args)
    {
        process_.start(storeHelperPath(), args);
    }
    ~Writer()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Waits until at least n saves are acknowledged; false when the writer
    // ends or stays silent first.
    bool waitForAcks(int n)
    {
        read();
        while (acks_.size() < n) {
            if (!process_.waitForReadyRead(30000))
                return false;
            read();
        }
        return true;
    }
    bool finish(int timeoutMs)
    {
        const bool done = process_.waitForFinished(timeoutMs);
        read();
        return done && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    void kill()
    {
        process_.kill();
        process_.waitForFinished(10000);
        read(); // what it printed before it died
    }
    const QList<int>& acks() const { return acks_; }
    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

private:
    void read()
    {
        while (process_.canReadLine())
            acks_ << process_.readLine().trimmed().toInt();
    }

    QProcess process_;
    QList<int> acks_;
};

// The ring numbers of the birds a writer added under its tag, in order.
QList<int> stored(TestData& data, const QString& tag)
{
    QList<int> numbers;
    for (const QVariantMap& row : data.rows(kParejas, "SELECT Anilla FROM pajaros WHERE Criador = ? "
                                                      "ORDER BY CAST(Anilla AS INTEGER)", {tag}))
        numbers << row.value("Anilla").toInt();
    return numbers;
}

QString integrity(TestData& data)
{
    return data.scalar(kParejas, "PRAGMA integrity_check").toString();
}

} // namespace

class tst_Stress : public QObject {
    Q_OBJECT
private slots:
    void fourProcessesAddBirds();
    void fourProcessesEditFieldsOfOneBird();
    void writerKilledWhileSaving_data();
    void writerKilledWhileSaving();
};

void tst_Stress::fourProcessesAddBirds()
{
    const int count = longRun() ? 400 : 30;
    TestData data;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int i = 0; i < 4; ++i)
        writers.push_back(std::make_unique<Writer>(
            QStringList{"add", data.path(kParejas), QString("P%1").arg(i), QString::number(count)}));
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(writers[i]->finish(600000), qPrintable(writers[i]->errors()));
        QCOMPARE(writers[i]->acks(), upTo(count));
        QCOMPARE(stored(data, QString("P%1").arg(i)), upTo(count));
    }
    QCOMPARE(data.scalar(kParejas, "SELECT count(DISTINCT Id_pajaro) FROM pajaros").toInt(), 4 * count);
    QCOMPARE(integrity(data), QString("ok"));
}

// Each process saves only the field it changed, so none undoes another's.
void tst_Stress::fourProcessesEditFieldsOfOneBird()
{
    const int count = longRun() ? 400 : 30;
    TestData data;
    const qint64 id = data.addBird("A-1", "1", "2024", -1, 0, 0, "Agata", "notas");
    data.addBird("B-2", "2", "2024", 0, 0, 0, "Verde", "otra");
    const QStringList fields{"Criador", "Anilla", "Anyo", "Variedad"};
    std::vector<std::unique_ptr<Writer>> writers;
    for (const QString& field : fields)
        writers.push_back(std::make_unique<Writer>(
            QStringList{"edit", data.path(kParejas), QString::number(id), field, QString::number(count)}));
    for (auto& writer : writers) {
        QVERIFY2(writer->finish(600000), qPrintable(writer->errors()));
        QCOMPARE(writer->acks(), upTo(count));
    }
    const QVariantMap bird =
        data.rows(kParejas, "SELECT * FROM pajaros WHERE Id_pajaro = ?", {id}).value(0);
    for (const QString& field : fields)
        QCOMPARE(bird.value(field).toString(), QString("%1-%2").arg(field).arg(count));
    QCOMPARE(bird.value("Observaciones").toString(), QString("notas"));
    QCOMPARE(bird.value("EsMacho").toInt(), -1);
    QCOMPARE(data.rows(kParejas, "SELECT Criador, Anilla, Observaciones FROM pajaros WHERE Id_pajaro <> ?", {id}),
             (QList<QVariantMap>{{{"Criador", "B-2"}, {"Anilla", "2"}, {"Observaciones", "otra"}}}));
    QCOMPARE(integrity(data), QString("ok"));
}

void tst_Stress::writerKilledWhileSaving_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("reader");
    QTest::newRow("alone") << "add" << false;
    // As windows do: the writer keeps several connections and opens and
    // closes one more before each save, while another process opens and
    // closes the file again and again.
    QTest::newRow("with windows and readers") << "churn" << true;
}

// Killed at any moment of a save, a writer loses at most the save it was
// making: every acknowledged bird is stored, the one in flight may be, no
// other is; the file stays sound and opens again.
void tst_Stress::writerKilledWhileSaving()
{
    QFETCH(QString, mode);
    QFETCH(bool, reader);
    const int rounds = longRun() ? 300 : 25;
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    TestData data;
    int acknowledged = 0;
    int inFlight = 0; // rounds whose unacknowledged save was stored all the same
    for (int round = 0; round < rounds; ++round) {
        const QString tag = QString("K%1").arg(round);
        const QString where = QString("round %1, seed %2").arg(round).arg(seed);
        std::unique_ptr<Writer> other;
        if (reader)
            other = std::make_unique<Writer>(QStringList{"touch", data.path(kParejas)});
        Writer writer({mode, data.path(kParejas), tag, "1000000"});
        QVERIFY2(writer.waitForAcks(int(random.bounded(8))), qPrintable(where + ": " + writer.errors()));
        QThread::usleep(random.bounded(3000));
        writer.kill();
        other.reset();

        const int last = writer.acks().isEmpty() ? 0 : writer.acks().last();
        QCOMPARE(writer.acks(), upTo(last));
        acknowledged += last;
        const QList<int> birds = stored(data, tag);
        inFlight += birds.size() > last ? 1 : 0;
        QVERIFY2(birds == upTo(last) || birds == upTo(last + 1),
                 qPrintable(QString("%1: acknowledged %2, stored %3").arg(where).arg(last).arg(birds.size())));
        if (round % 5 == 4 || round + 1 == rounds) {
            QCOMPARE(integrity(data), QString("ok"));
            RecordSet all(Database::open(data.path(kParejas)), "pajaros");
            QVERIFY(all.recordCount() >= acknowledged);
        }
    }
    qInfo("%d rounds, %d acknowledged saves, %d stored unacknowledged, seed %u", rounds, acknowledged, inFlight,
          seed);
}

QTEST_GUILESS_MAIN(tst_Stress)
#include "tst_stress.moc"
