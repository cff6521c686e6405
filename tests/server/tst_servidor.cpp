// The suite's data on a server: where the setting points, what a password
// may never do, a server that goes away and comes back, and torvel-datos
// moving the data to the server and back.
#include "Settings.h"
#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/pg/ServerLocation.h"
#include "support/TestData.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run datos(const QStringList& args)
{
    QProcess process;
    process.start(qEnvironmentVariable("TORVEL_BIN_DIR") + "/torvel-datos", args);
    Run run;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = "torvel-datos did not finish: " + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Every record of every table of a place, as torvel-datos writes them.
QString everything(const QStringList& place)
{
    QString all;
    for (const TableDef& table : Schema::tables()) {
        const Run run = datos(QStringList{"consulta"} + place + QStringList{table.file, table.name});
        all += table.name + ":\n" + run.out + run.err;
    }
    return all;
}

} // namespace

class tst_Servidor : public QObject {
    Q_OBJECT
private slots:
    void settingChoosesTheServer();
    void passwordsNeverFromTheSettingNorShown_data();
    void passwordsNeverFromTheSettingNorShown();
    void lostConnectionKeepsTheEditAndReconnects();
    void writeLostWithItsConnectionIsNeverCommitted();
    void serverDownThenUp();
    void subirThenBajarGivesTheSameRecords();
    void subirRefusesDataAndIsAllOrNothing();
};

// With Servidor= the programs' data is the server's; without it, the files.
void tst_Servidor::settingChoosesTheServer()
{
    TestData data;
    QVERIFY(!Settings::server().isEmpty());
    auto location = Settings::dataLocation();
    QVERIFY(location->directory().isEmpty());
    data.addBird("A-1", "r1", "2024");
    RecordSet birds(location->open(Schema::parejasFile, true), "pajaros");
    QCOMPARE(birds.recordCount(), 1);
    QVERIFY(location->describe(Schema::parejasFile).contains(Schema::parejasFile));
    Settings::setServer(QString());
    QCOMPARE(Settings::dataLocation()->directory(), Settings::dataDirectory());
}

void tst_Servidor::passwordsNeverFromTheSettingNorShown_data()
{
    QTest::addColumn<QString>("setting");
    const QString server = qEnvironmentVariable("TORVEL_TEST_SERVER");
    QTest::newRow("keyword") << server + " password=secreto123";
    QTest::newRow("ssl key password") << server + " sslpassword=secreto123";
    QTest::newRow("uri") << "postgresql://postgres:secreto123@localhost/torvel";
    // A value that is itself a connection: libpq reads such a dbname as one.
    QTest::newRow("dbname that is a connection string") << server + " dbname='user=a password=secreto123'";
    QTest::newRow("dbname that is a uri") << server + " dbname=postgresql://u:secreto123@localhost/torvel";
}

// A password in the setting is refused before any connection is made, and
// neither the refusal, the server's name in messages nor torvel-datos
// shows it.
void tst_Servidor::passwordsNeverFromTheSettingNorShown()
{
    QFETCH(QString, setting);
    const ServerLocation location(setting);
    QVERIFY(!location.describe(Schema::parejasFile).contains("secreto123"));
    try {
        location.open(Schema::parejasFile, true);
        QFAIL("opened with a password in the setting");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), int(DataError::ConnectionLost));
        QVERIFY2(e.description().contains("no debe llevar la contraseña"), qPrintable(e.description()));
        QVERIFY2(!e.description().contains("secreto123"), qPrintable(e.description()));
    }
    const Run run = datos({"info", "--servidor", setting});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(!(run.out + run.err).contains("secreto123"), qPrintable(run.err));
}

// The server stops at once and starts again: the save in flight is refused
// with a Spanish message, nothing of it stored, the edit kept; the next
// save connects again and stores it.
void tst_Servidor::lostConnectionKeepsTheEditAndReconnects()
{
    TestData data;
    const qint64 id = data.addBird("A-1", "r1", "2024");
    RecordSet birds(data.open(Schema::parejasFile), "pajaros");
    QVERIFY(birds.seek(id));
    birds.setValue("Variedad", "Verde");
    QString why;
    QVERIFY2(TestServer::restart(&why), qPrintable(why));
    try {
        birds.update();
        QFAIL("saved through a lost connection");
    } catch (const DataError& e) {
        QVERIFY2(e.number() == int(DataError::ConnectionLost), qPrintable(e.description()));
        QVERIFY2(e.description().contains("Se ha perdido la conexión con el servidor de datos"), qPrintable(e.description()));
    }
    QCOMPARE(birds.editMode(), RecordSet::EditMode::Edit);
    QCOMPARE(birds.text("Variedad"), QString("Verde"));
    birds.update();
    QCOMPARE(data.scalar(Schema::parejasFile, "SELECT Variedad FROM pajaros WHERE Id_pajaro = ?", {id}).toString(),
             QString("Verde"));
    birds.moveFirst();
    QCOMPARE(birds.text("Variedad"), QString("Verde"));
}

// A write whose connection is lost before its commit is reported lost,
// never committed by a new connection behind the user's back.
void tst_Servidor::writeLostWithItsConnectionIsNeverCommitted()
{
    TestData data;
    const qint64 id = data.addBird("A-1", "r1", "2024");
    const auto db = data.open(Schema::parejasFile);
    {
        Transaction write(*db, Transaction::Kind::Write);
        Statement(*db, "UPDATE pajaros SET Variedad = 'Perdida' WHERE Id_pajaro = ?").execute({id});
        QString why;
        QVERIFY2(TestServer::restart(&why), qPrintable(why));
        QVERIFY_THROWS_EXCEPTION(DataError, write.commit());
    }
    QVERIFY(data.scalar(Schema::parejasFile, "SELECT Variedad FROM pajaros WHERE Id_pajaro = ?", {id}).isNull());
    QVERIFY(!db->inTransaction());
}

// While the server is down every open is refused in Spanish; once it is
// up again the same location works.
void tst_Servidor::serverDownThenUp()
{
    TestData data;
    data.addBird("A-1", "r1", "2024");
    const ServerLocation location(data.server());
    QString why;
    QVERIFY2(TestServer::stop(&why), qPrintable(why));
    try {
        RecordSet birds(location.open(Schema::parejasFile, true), "pajaros");
        TestServer::start();
        QFAIL("read a stopped server");
    } catch (const DataError& e) {
        QVERIFY2(TestServer::start(&why), qPrintable(why));
        QVERIFY2(e.number() == int(DataError::ConnectionLost), qPrintable(e.description()));
    }
    RecordSet birds(location.open(Schema::parejasFile, true), "pajaros");
    QCOMPARE(birds.recordCount(), 1);
}

// The demonstration data up to the server and down again: every record of
// every table the same, the Id_pajaro of every bird kept, and a bird added
// on the server numbered after the highest.
void tst_Servidor::subirThenBajarGivesTheSameRecords()
{
    TestData data(false);
    QTemporaryDir work;
    const QString files = work.filePath("datos");
    const QString back = work.filePath("vuelta");
    Run run = datos({"ejemplo", files});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // A text with what COPY reads as special, and a key with a gap.
    const auto original = DirectoryLocation(files).open(Schema::parejasFile, false);
    Statement(*original, "UPDATE pajaros SET Observaciones = ? WHERE Id_pajaro = 3")
        .execute({QString::fromUtf8("línea 1\nlínea 2\ttab \\ barra, \"comillas\" y 'apóstrofo'")});
    Statement(*original, "DELETE FROM pajaros WHERE Id_pajaro = 5").execute();
    original->exec("PRAGMA wal_checkpoint(TRUNCATE)");

    run = datos({"subir", files, data.server()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.startsWith("Subidos"), qPrintable(run.out));
    const QString onFiles = everything({files});
    QCOMPARE(everything({"--servidor", data.server()}), onFiles);

    run = datos({"bajar", data.server(), back});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(everything({back}), onFiles);

    // A copy of the server's data is three files as bajar writes them.
    const QString copy = work.filePath("copia");
    run = datos({"copia", "--servidor", data.server(), copy});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(everything({copy}), onFiles);

    const qint64 highest = data.scalar(Schema::parejasFile, "SELECT max(Id_pajaro) FROM pajaros").toLongLong();
    RecordSet birds(data.open(Schema::parejasFile), "pajaros");
    birds.addNew();
    birds.setValue("Anilla", "nuevo");
    birds.update();
    QCOMPARE(birds.currentKey(), highest + 1);
}

// A database that holds the suite's data is refused, touched in nothing;
// a copy that fails half way leaves nothing behind.
void tst_Servidor::subirRefusesDataAndIsAllOrNothing()
{
    QTemporaryDir work;
    const QString files = work.filePath("datos");
    QVERIFY(datos({"ejemplo", files, "--pajaros", "50", "--parejas", "4"}).exitCode == 0);
    {
        TestData full;
        full.addBird("A-1", "mio", "2024");
        const Run run = datos({"subir", files, full.server()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("no se modifica nada"), qPrintable(run.err));
        QCOMPARE(full.scalar(Schema::parejasFile, "SELECT count(*) FROM pajaros").toInt(), 1);
    }
    // A number field that holds a text, as an old file may: the server
    // takes none, and the copy stops after two schemas were made.
    const auto file = DirectoryLocation(files).open(Schema::parejasFile, false);
    Statement(*file, "UPDATE parejas SET Jaula = 'siete' WHERE rowid = 2").execute();
    file->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    TestData empty(false);
    const Run run = datos({"subir", files, empty.server()});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(!run.err.isEmpty(), "no message");
    const auto admin = ServerLocation(empty.server()).openAdmin();
    Statement schemas(*admin, "SELECT count(*) FROM pg_namespace WHERE nspname IN ('criadores', 'variedad', 'parejas')");
    QVERIFY(schemas.step());
    QCOMPARE(schemas.columnInt64(0), 0);
}

QTEST_GUILESS_MAIN(tst_Servidor)
#include "tst_servidor.moc"
