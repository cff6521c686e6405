// Opening the files of a data directory: what is refused and why, that a
// refused file is left byte for byte as it was, and that files and folders
// that cannot be written are read without leaving anything behind.
#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "support/OrdinaryUser.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace torvel;
using torvel::test::TestData;

namespace {

const QString kParejas = Schema::parejasFile;

// Every entry of a folder with its bytes (or its kind, for what is not a
// regular file): the whole of what an open may have changed.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> entries;
    const QFileInfoList list = QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : list) {
        QByteArray content("<other>");
        if (info.isSymLink())
            content = "<link " + info.symLinkTarget().toUtf8() + ">";
        else if (info.isDir())
            content = "<folder>";
        else if (info.isFile()) {
            QFile file(info.filePath());
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        entries.insert(info.fileName(), content);
    }
    return entries;
}

// Runs statements on a new plain SQLite file, as another program would.
void sqliteFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const QString detail = QString::fromUtf8(message);
    sqlite3_free(message);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(detail));
}

// Puts the mode bits back when a test ends, so the folder can be removed.
class Permissions {
public:
    ~Permissions()
    {
        for (const QString& path : std::as_const(changed_))
            ::chmod(QFile::encodeName(path).constData(), 0755);
    }
    void readOnly(const QString& path)
    {
        changed_ << path;
        QVERIFY(::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0555 : 0444) == 0);
    }

private:
    QStringList changed_;
};

int count(const QString& path, bool readOnly, const QString& source = QStringLiteral("pajaros"))
{
    RecordSet records(Database::open(path, readOnly), source);
    return records.recordCount();
}

} // namespace

class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void foreignFilesStayUntouched_data();
    void foreignFilesStayUntouched();
    void nothingLeftBehind_data();
    void nothingLeftBehind();
    void unwritable_data();
    void unwritable();
};

// A parejas.mdb that is not the suite's, or not whole: refused before
// anything is written, whether opened for reading or for writing.
void tst_Database::foreignFilesStayUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");

    const QString notDatabase = "El archivo 'parejas.mdb' no es una base de datos reconocible.";
    const QString notSuite = "El archivo 'parejas.mdb' no contiene las tablas de Torvel98.";
    QTest::newRow("empty") << "empty" << int(DataError::NotSuiteDatabase) << notSuite;
    QTest::newRow("random bytes") << "random" << int(DataError::NotADatabase) << notDatabase;
    QTest::newRow("a few bytes of text") << "text" << int(DataError::NotADatabase) << notDatabase;
    QTest::newRow("another program's database") << "foreign" << int(DataError::NotSuiteDatabase) << notSuite;
    QTest::newRow("another program's database in WAL mode")
        << "foreign wal" << int(DataError::NotSuiteDatabase) << notSuite;
    QTest::newRow("a table of the suite's name with other fields")
        << "pajaros(a,b)" << int(DataError::FieldNotFound)
        << "Falta el campo 'Id_pajaro' en la tabla 'pajaros' del archivo 'parejas.mdb'.";
    QTest::newRow("the suite's tables, one field missing")
        << "no Observaciones" << int(DataError::FieldNotFound)
        << "Falta el campo 'Observaciones' en la tabla 'pajaros' del archivo 'parejas.mdb'.";
    QTest::newRow("one of the file's two tables")
        << "no parejas" << int(DataError::ObjectNotFound) << "Falta la tabla 'parejas' en el archivo 'parejas.mdb'.";
    QTest::newRow("a pipe") << "fifo" << int(DataError::NotADatabase) << notDatabase;
    QTest::newRow("a device") << "device" << int(DataError::NotADatabase) << notDatabase;
}

void tst_Database::foreignFilesStayUntouched()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, description);

    TestData data;
    const QString path = data.path(kParejas);
    QVERIFY(QFile::remove(path));
    const QByteArray path8 = QFile::encodeName(path);
    if (kind == "empty" || kind == "random" || kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == "text") {
            file.write("SQLite format 3");
        } else if (kind == "random") {
            QRandomGenerator random(11);
            for (int i = 0; i < 8192; ++i)
                file.putChar(char(random.bounded(256)));
        }
    } else if (kind == "foreign") {
        sqliteFile(path, "CREATE TABLE clientes (nombre TEXT); INSERT INTO clientes VALUES ('x');");
    } else if (kind == "foreign wal") {
        sqliteFile(path, "PRAGMA journal_mode=WAL; CREATE TABLE clientes (nombre TEXT);");
    } else if (kind == "pajaros(a,b)") {
        sqliteFile(path, "CREATE TABLE pajaros(a,b)");
    } else if (kind == "no Observaciones" || kind == "no parejas") {
        // The suite's own file made anew without one field or one table, and
        // left in the rollback mode that opening would change.
        Schema::createFile(data.dir(), kParejas);
        sqliteFile(path, kind == "no parejas"
                             ? "PRAGMA journal_mode=DELETE; DROP TABLE parejas;"
                             : "PRAGMA journal_mode=DELETE; ALTER TABLE pajaros DROP COLUMN Observaciones;");
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(path8.constData(), 0644) == 0);
    } else if (kind == "device") {
        QVERIFY(QFile::link("/dev/zero", path));
    }
    const auto before = snapshot(data.dir());

    for (const bool readOnly : {false, true}) {
        try {
            Database::open(path, readOnly);
            QFAIL("opened");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), number);
            QCOMPARE(e.description(), description);
        }
        QCOMPARE(snapshot(data.dir()), before);
    }
}

// Reading and writing leave the folder as they found it: no -wal or -shm
// file once the database is closed.
void tst_Database::nothingLeftBehind_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only") << true;
    QTest::newRow("read-write") << false;
}

void tst_Database::nothingLeftBehind()
{
    QFETCH(bool, readOnly);
    TestData data;
    data.addBird("A-1", "1", "2024");
    const QStringList files = QDir(data.dir()).entryList(QDir::Files);

    QCOMPARE(count(data.path(kParejas), readOnly), 1);
    QCOMPARE(count(data.path(kParejas), readOnly, "Machos"), 0);
    QCOMPARE(QDir(data.dir()).entryList(QDir::Files), files);
}

// A file, or a folder, that the user cannot write: every source reads, a
// write says which of the two cannot be written, and nothing in the folder
// changes.
void tst_Database::unwritable_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("readOnly");
    for (const bool readOnly : {false, true}) {
        const char* how = readOnly ? "opened read-only" : "opened read-write";
        QTest::addRow("read-only file, %s", how) << true << false << readOnly;
        QTest::addRow("read-only folder, %s", how) << false << true << readOnly;
        QTest::addRow("both, %s", how) << true << true << readOnly;
    }
}

void tst_Database::unwritable()
{
    QFETCH(bool, file);
    QFETCH(bool, folder);
    QFETCH(bool, readOnly);
    if (!torvel::test::isOrdinaryUser())
        QSKIP("runs as root, which writes through every permission bit, and cannot become another user here");

    TestData data;
    data.addBird("A-1", "1", "2024", -1);
    data.addBird("A-1", "2", "2024", 0);
    const QString path = data.path(kParejas);
    Permissions permissions;
    if (file)
        permissions.readOnly(path);
    if (folder)
        permissions.readOnly(data.dir());
    const auto before = snapshot(data.dir());

    {
        RecordSet birds(Database::open(path, readOnly), "pajaros");
        QCOMPARE(birds.recordCount(), 2);
        QCOMPARE(birds.text("Anilla"), QString("1"));
        QVERIFY(birds.findFirst("Anilla = '2'"));
        RecordSet males(Database::open(path, readOnly), "Machos");
        QCOMPARE(males.recordCount(), 1);
        try {
            birds.setValue("Anilla", "3");
            birds.update();
            QFAIL("written");
        } catch (const DataError& e) {
            if (readOnly) {
                QCOMPARE(e.number(), int(DataError::ReadOnly));
            } else {
                QCOMPARE(e.number(), int(DataError::NotWritable));
                QCOMPARE(e.description(),
                         file ? QString("No se puede escribir en el archivo '%1'; los cambios no se han guardado.").arg(path)
                              : QString("No se puede escribir en la carpeta '%1'; los cambios no se han guardado.")
                                    .arg(data.dir()));
            }
        }
        QVERIFY_THROWS_EXCEPTION(DataError, birds.addNew());
        QVERIFY_THROWS_EXCEPTION(DataError, birds.deleteCurrent());
    }
    QCOMPARE(snapshot(data.dir()), before);
}

int main(int argc, char** argv)
{
    torvel::test::becomeOrdinaryUser(argv[0]);
    QCoreApplication app(argc, argv);
    tst_Database test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"
