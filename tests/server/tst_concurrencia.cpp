// Several client processes saving into one database of a server at once,
// some of them killed, and the server itself stopped at once and started
// again under them: every save a process was told had been stored is
// there and nothing else is; two programs saving the same field of one
// record at once: one is stored, the others are refused, none overwrites
// it unseen. The clients are real processes (torvel-store-helper) saving
// through the suite's record set.
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "support/OtherProcess.h"
#include "support/TestData.h"
#include "support/TestServer.h"

#include <QProcess>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kParejas = Schema::parejasFile;

QList<int> upTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers << n;
    return numbers;
}

// A helper process and the lines it has printed.
class Client {
public:
    explicit Client(const QStringList& args) { process_.start(storeHelperPath(), args); }
    ~Client()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    // Waits until it has printed n lines; false when it ends or stays silent first.
    bool waitForLines(int n, int timeoutMs = 60000)
    {
        read();
        while (lines_.size() < n) {
            if (!process_.waitForReadyRead(timeoutMs))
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
        read();
    }
    void say(const QByteArray& line) { process_.write(line + '\n'); }
    QList<int> numbers() const
    {
        QList<int> n;
        for (const QByteArray& line : lines_)
            n << line.toInt();
        return n;
    }
    const QList<QByteArray>& lines() const { return lines_; }
    // Everything it has written on standard error so far.
    QString errors()
    {
        errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return errors_;
    }

private:
    void read()
    {
        while (process_.canReadLine())
            lines_ << process_.readLine().trimmed();
    }
    QProcess process_;
    QList<QByteArray> lines_;
    QString errors_;
};

QList<int> stored(TestData& data, const QString& tag)
{
    QList<int> numbers;
    for (const QVariantMap& row : data.rows(kParejas, "SELECT Anilla FROM pajaros WHERE Criador = ? "
                                                      "ORDER BY CAST(Anilla AS INTEGER)", {tag}))
        numbers << row.value("Anilla").toInt();
    return numbers;
}

} // namespace

class tst_Concurrencia : public QObject {
    Q_OBJECT
private slots:
    void savesSurviveKillsAndARestart();
    void oneFieldSavedAtOnceByManyOnlyOnce();
    void differentFieldsOfOneBirdAllKept();
};

// Four clients save 300 birds each; two more are killed half way; the
// server is stopped at once and started again while they save.
void tst_Concurrencia::savesSurviveKillsAndARestart()
{
    const int count = 300;
    TestData data;
    const QString where = "servidor=" + data.server();
    std::vector<std::unique_ptr<Client>> keepers;
    for (int i = 0; i < 4; ++i)
        keepers.push_back(std::make_unique<Client>(QStringList{"keep", where, QString("S%1").arg(i), QString::number(count)}));
    std::vector<std::unique_ptr<Client>> killed;
    for (int i = 0; i < 2; ++i)
        killed.push_back(std::make_unique<Client>(QStringList{"keep", where, QString("K%1").arg(i), "1000000"}));

    QVERIFY2(keepers[0]->waitForLines(5), qPrintable(keepers[0]->errors()));
    killed[0]->kill();
    QString why;
    QVERIFY2(TestServer::restart(&why), qPrintable(why));
    QVERIFY2(killed[1]->waitForLines(killed[1]->lines().size() + 3), qPrintable(killed[1]->errors()));
    killed[1]->kill();

    int acknowledged = 0;
    int lost = 0;
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(keepers[i]->finish(300000), qPrintable(keepers[i]->errors()));
        lost += keepers[i]->errors().count("conexión perdida");
        QCOMPARE(keepers[i]->numbers(), upTo(count));
        QCOMPARE(stored(data, QString("S%1").arg(i)), upTo(count));
        acknowledged += count;
    }
    // A client killed in the middle of a save may have stored the bird it
    // was saving without saying so; nothing else.
    for (int i = 0; i < 2; ++i) {
        const QList<int> acks = killed[i]->numbers();
        const int last = acks.isEmpty() ? 0 : acks.last();
        QCOMPARE(acks, upTo(last));
        const QList<int> birds = stored(data, QString("K%1").arg(i));
        QVERIFY2(birds == upTo(last) || birds == upTo(last + 1),
                 qPrintable(QString("K%1: acknowledged %2, stored %3").arg(i).arg(last).arg(birds.size())));
        acknowledged += last;
    }
    QVERIFY(acknowledged > 4 * count);
    QVERIFY2(lost > 0, "the restart came after the saves");
    // The count the server keeps is the rows' own.
    RecordSet all(data.open(kParejas, true), "pajaros");
    QCOMPARE(all.recordCount(), data.scalar(kParejas, "SELECT count(*) FROM pajaros").toInt());
}

// Five clients show the same bird and save its variety at the same moment:
// one save is stored, the other four are refused, and the stored value is
// the one saved.
void tst_Concurrencia::oneFieldSavedAtOnceByManyOnlyOnce()
{
    TestData data;
    const QString where = "servidor=" + data.server();
    for (int round = 0; round < 5; ++round) {
        const qint64 id = data.addBird("A-1", QString::number(round), "2024", -1, 0, 0, "Agata");
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < 5; ++i)
            clients.push_back(std::make_unique<Client>(
                QStringList{"contend", where, QString::number(id), "Variedad", QString("Verde %1").arg(i)}));
        for (auto& client : clients)
            QVERIFY2(client->waitForLines(1), qPrintable(client->errors()));
        for (auto& client : clients)
            client->say("go");
        QStringList saved;
        int refused = 0;
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(clients[i]->finish(60000), qPrintable(clients[i]->errors()));
            QCOMPARE(clients[i]->lines().size(), 2);
            if (clients[i]->lines().at(1) == "saved")
                saved << QString("Verde %1").arg(i);
            else if (clients[i]->lines().at(1) == "refused")
                ++refused;
        }
        QCOMPARE(saved.size(), 1);
        QCOMPARE(refused, 4);
        QCOMPARE(data.scalar(kParejas, "SELECT Variedad FROM pajaros WHERE Id_pajaro = ?", {id}).toString(),
                 saved.first());
    }
}

// Each client saves only the field it changed, so none undoes another's.
void tst_Concurrencia::differentFieldsOfOneBirdAllKept()
{
    const int count = 30;
    TestData data;
    const qint64 id = data.addBird("A-1", "1", "2024", -1, 0, 0, "Agata", "notas");
    const QStringList fields{"Criador", "Anilla", "Anyo", "Variedad"};
    std::vector<std::unique_ptr<Client>> clients;
    for (const QString& field : fields)
        clients.push_back(std::make_unique<Client>(
            QStringList{"edit", "servidor=" + data.server(), QString::number(id), field, QString::number(count)}));
    for (auto& client : clients) {
        QVERIFY2(client->finish(300000), qPrintable(client->errors()));
        QCOMPARE(client->numbers(), upTo(count));
    }
    const QVariantMap bird = data.rows(kParejas, "SELECT * FROM pajaros WHERE Id_pajaro = ?", {id}).value(0);
    for (const QString& field : fields)
        QCOMPARE(bird.value(field).toString(), QString("%1-%2").arg(field).arg(count));
    QCOMPARE(bird.value("Observaciones").toString(), QString("notas"));
}

QTEST_GUILESS_MAIN(tst_Concurrencia)
#include "tst_concurrencia.moc"
