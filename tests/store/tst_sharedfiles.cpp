// Programs that share a data file. One process holds the file as a window
// does (several connections through the suite's open, one more opened and
// closed later, as a dialog does); another process opens and closes the
// same file; then the first saves and is killed. The save must be in the
// file, the file sound, and the first process's -wal and -shm never
// deleted under it.
#include "store/Schema.h"
#include "support/OtherProcess.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kParejas = Schema::parejasFile;

QString binDir()
{
    const QString bin = qEnvironmentVariable("TORVEL_BIN_DIR");
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : bin;
}

// The data files (and their -wal and -shm) that a process has open but
// that are gone from the folder.
QStringList deletedDataFiles(qint64 pid, const QString& dir)
{
    QStringList deleted;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(dir) && target.contains(QStringLiteral("(deleted)")))
            deleted << target;
    }
    return deleted;
}

bool holdsOpen(qint64 pid, const QString& path)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            return true;
    return false;
}

// The process that holds the file as a window does, driven line by line.
class WindowProcess {
public:
    WindowProcess(const QString& file, const QString& tag)
    {
        process_.start(storeHelperPath(), {QStringLiteral("window"), file, tag});
    }
    ~WindowProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    // Sends a command and waits for its answer line.
    QString ask(const QString& command)
    {
        if (!command.isEmpty())
            process_.write(command.toUtf8() + '\n');
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return QString::fromLocal8Bit(process_.readAllStandardError());
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    qint64 pid() const { return process_.processId(); }
    void kill()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

// Runs a program to its end; its exit code, or -1 when it did not end.
int runToEnd(QProcess& process, int timeoutMs = 60000)
{
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(10000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class tst_SharedFiles : public QObject {
    Q_OBJECT
private slots:
    void saveKeptWhenAnotherProgramClosesTheFile_data();
    void saveKeptWhenAnotherProgramClosesTheFile();
};

void tst_SharedFiles::saveKeptWhenAnotherProgramClosesTheFile_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("el intérprete sqlite3") << "sqlite3";
    QTest::newRow("torvel-datos consulta") << "consulta";
    QTest::newRow("torvel-datos info") << "info";
    QTest::newRow("un lector del conjunto") << "peek";
    QTest::newRow("PAJAROS abierto y cerrado") << "pajaros";
}

void tst_SharedFiles::saveKeptWhenAnotherProgramClosesTheFile()
{
    QFETCH(QString, other);
    TestData data;
    data.addBird("A", "1", "2024");
    const QString file = data.path(kParejas);

    WindowProcess window(file, QStringLiteral("W"));
    QCOMPARE(window.ask(QString()), QStringLiteral("ready"));
    QCOMPARE(window.ask(QStringLiteral("open")), QStringLiteral("opened"));
    QCOMPARE(window.ask(QStringLiteral("save 1")), QStringLiteral("1"));

    QProcess reader;
    if (other == QLatin1String("sqlite3")) {
        reader.start(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT count(*) FROM pajaros;")});
    } else if (other == QLatin1String("consulta")) {
        reader.start(binDir() + QStringLiteral("/torvel-datos"),
                     {QStringLiteral("consulta"), data.dir(), kParejas, QStringLiteral("pajaros")});
    } else if (other == QLatin1String("info")) {
        reader.start(binDir() + QStringLiteral("/torvel-datos"), {QStringLiteral("info"), data.dir()});
    } else if (other == QLatin1String("peek")) {
        reader.start(storeHelperPath(), {QStringLiteral("peek"), file});
    } else {
        // The real program, closed as a logout closes it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), data.configDir());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        reader.setProcessEnvironment(env);
        reader.start(binDir() + QStringLiteral("/pajaros"), {});
        QVERIFY(reader.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(holdsOpen(reader.processId(), data.path(Schema::variedadFile)), 30000);
        QTest::qWait(300);
        reader.terminate();
    }
    QCOMPARE(runToEnd(reader), 0);

    const QStringList deletedAfterOther = deletedDataFiles(window.pid(), data.dir());
    QCOMPARE(window.ask(QStringLiteral("open")), QStringLiteral("opened"));
    QCOMPARE(window.ask(QStringLiteral("save 2")), QStringLiteral("2"));
    const QStringList deletedAfterSave = deletedDataFiles(window.pid(), data.dir());
    window.kill();

    QCOMPARE(data.scalar(kParejas, "SELECT group_concat(Anilla, ',') FROM "
                                   "(SELECT Anilla FROM pajaros WHERE Criador = 'W' ORDER BY Anilla)")
                 .toString(),
             QStringLiteral("1,2"));
    QCOMPARE(data.scalar(kParejas, "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(deletedAfterOther, QStringList());
    QCOMPARE(deletedAfterSave, QStringList());
}

QTEST_GUILESS_MAIN(tst_SharedFiles)
#include "tst_sharedfiles.moc"
