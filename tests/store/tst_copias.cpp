// Copies of a data directory: made only after a save, rotated by the date
// the code is given, consistent while another process writes, and put back
// only when no program has the files open and the copy is sound.

#include "store/CopyRotation.h"
#include "store/DataCopies.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/SavedFiles.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "support/OtherProcess.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

QDate day(const char* text)
{
    // Parses only the form yyyy-MM-dd. Any other text gives an invalid QDate, which matches no
    // real copy day.
    return QDate::fromString(QString::fromLatin1(text), u"yyyy-MM-dd"_s);
}

// Uses the same format as day() and texts(), so a list of days survives the round trip through
// strings unchanged.
QList<QDate> days(const QStringList& texts)
{
    QList<QDate> all;
    for (const QString& t : texts)
        all << QDate::fromString(t, u"yyyy-MM-dd"_s);
    return all;
}

// Rotation results are compared as text so that a failing QCOMPARE prints readable days rather
// than QDate values.
QStringList texts(const QList<QDate>& all)
{
    QStringList t;
    for (const QDate& d : all)
        t << d.toString(u"yyyy-MM-dd"_s);
    return t;
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty file look
// the same to the fingerprint.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hashes the data files one after another in the order Schema::fileNames() gives. Side files such
// as a -wal are not hashed. Equal fingerprints before and after a refused restore show that the
// data files kept every byte.
QByteArray fingerprint(const TestData& data)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& file : Schema::fileNames())
        hash.addData(contents(data.path(file)));
    return hash.result();
}

// Returns the first column of the first row, or -1 when the statement yields no row.
qint64 scalar(Database& db, const QString& sql)
{
    Statement row(db, sql);
    return row.step() ? row.columnInt64(0) : -1;
}

// The second argument to Database::open is true, which the database tests pass as readOnly. An
// empty criador counts every bird; otherwise the breeder text is placed inside the quotes of the
// statement as given.
qint64 birdsIn(const QString& path, const QString& criador = QString())
{
    const auto db = Database::open(path, true);
    const QString sql = criador.isEmpty() ? u"SELECT count(*) FROM pajaros"_s
                                          : u"SELECT count(*) FROM pajaros WHERE Criador = '%1'"_s.arg(criador);
    return scalar(*db, sql);
}

// Sorted by name and including hidden entries, so a leftover hidden or temporary file changes the
// comparison.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Another program on a file, driven line by line (tests/helpers/StoreHelper).
class Helper {
public:
    // The helper program starts at once, and its path comes from storeHelperPath(). The tests then
    // talk to it through line() and write().
    explicit Helper(const QStringList& args) { process_.start(storeHelperPath(), args); }
    // Killing in the destructor means a test that fails half way never leaves a writer holding the
    // files open.
    ~Helper() { kill(); }
    // Each wait for output may take up to 30 seconds. If no full line arrives in time, the
    // helper's error output is returned instead, so the comparison that fails shows why.
    QString line()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return QString::fromLocal8Bit(process_.readAllStandardError());
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The helper reads commands one line at a time, so each command ends with a newline.
    void write(const QByteArray& command) { process_.write(command + '\n'); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Succeeds only if the helper ends within 120 seconds with exit code 0. A crash or a timeout
    // counts as failure.
    bool finish() { return process_.waitForFinished(120000) && process_.exitCode() == 0; }
    // Waits up to 10 seconds after the kill, so the helper has let go of its files before the test
    // goes on.
    void kill()
    {
        if (running()) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

private:
    QProcess process_;
};

} // namespace

class tst_Copias : public QObject {
    Q_OBJECT

private slots:
    void init();
    void rotation_data();
    void rotation();
    void rotationDayAfterDay();
    void madeOnlyAfterASave();
    void copyWhileAnotherProcessWrites();
    void restorePutsTheCopyBack();
    void restoreRefusedWhileOpen_data();
    void restoreRefusedWhileOpen();
    void restoreRefusesAnUnsoundCopy();
    void refusalReadsAsOneSentence();
    void restoreRefusesTheFileItWouldReplace();
    void newestSoundPassesOverADamagedCopy();
};

// QTest runs init before every test function, so SavedFiles::forget() starts each one from the
// same state whatever the tests before it saved.
void tst_Copias::init()
{
    SavedFiles::forget();
}

// Today is Wednesday 18 March 2026; its week began on Monday 16.
void tst_Copias::rotation_data()
{
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("kept");

    // Today and the six days before it are all kept, each as a copy of its own.
    QTest::newRow("the last seven days")
        << QStringList{u"2026-03-18"_s, u"2026-03-17"_s, u"2026-03-16"_s, u"2026-03-15"_s, u"2026-03-14"_s,
                       u"2026-03-13"_s, u"2026-03-12"_s}
        << QStringList{u"2026-03-18"_s, u"2026-03-17"_s, u"2026-03-16"_s, u"2026-03-15"_s, u"2026-03-14"_s,
                       u"2026-03-13"_s, u"2026-03-12"_s};
    // All three days fall in one week that lies wholly outside the last seven days, so only the
    // latest of them is kept.
    QTest::newRow("older days of one week: its newest")
        << QStringList{u"2026-03-09"_s, u"2026-03-11"_s, u"2026-03-10"_s} << QStringList{u"2026-03-11"_s};
    // The Wednesday and Monday of one week keep the Wednesday. The Sunday before belongs to the
    // previous week, which also holds that Monday a week earlier, so the Sunday is kept instead of
    // that Monday.
    QTest::newRow("a week is Monday to Sunday")
        << QStringList{u"2026-03-04"_s, u"2026-03-02"_s, u"2026-03-01"_s, u"2026-02-23"_s}
        << QStringList{u"2026-03-04"_s, u"2026-03-01"_s};
    // A Thursday and a Wednesday of one week inside the eight weeks keep the Thursday. A copy
    // about a year old falls outside the eight weeks and is dropped.
    QTest::newRow("eight weeks and no more")
        << QStringList{u"2026-01-22"_s, u"2026-01-21"_s, u"2025-03-18"_s} << QStringList{u"2026-01-22"_s};
    // A copy dated after the given today is kept next to today's copy rather than being counted as
    // old.
    QTest::newRow("a copy dated after today stays")
        << QStringList{u"2026-03-20"_s, u"2026-03-18"_s} << QStringList{u"2026-03-20"_s, u"2026-03-18"_s};
    // No copies given means no copies kept; an empty input is not an error.
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void tst_Copias::rotation()
{
    QFETCH(QStringList, copies);
    QFETCH(QStringList, kept);
    // The rotation is always judged against the same fixed today, the Wednesday named above, so
    // the rows do not depend on the clock.
    QCOMPARE(texts(CopyRotation::kept(days(copies), day("2026-03-18"))), kept);
}

// A program closed every day from New Year on: what is left on 18 March.
void tst_Copias::rotationDayAfterDay()
{
    TestData data;
    const DataCopies copies(data.dir());
    // One daily copy is made for each day, and the rotation is applied as it goes. The result is
    // the seven latest days plus the latest day of each of the eight weeks before: the Wednesday
    // of the week partly covered by those seven days, then seven Sundays. That makes 15 in all.
    for (QDate d = day("2026-01-01"); d <= day("2026-03-18"); d = d.addDays(1))
        copies.makeDaily(d);
    QCOMPARE(texts(copies.days()),
             (QStringList{u"2026-03-18"_s, u"2026-03-17"_s, u"2026-03-16"_s, u"2026-03-15"_s, u"2026-03-14"_s,
                          u"2026-03-13"_s, u"2026-03-12"_s, u"2026-03-11"_s, u"2026-03-08"_s, u"2026-03-01"_s,
                          u"2026-02-22"_s, u"2026-02-15"_s, u"2026-02-08"_s, u"2026-02-01"_s, u"2026-01-25"_s}));
    // Nothing but the copies of the days is left in the folder.
    QCOMPARE(entries(copies.folder()).size(), 15);
    // A day's folder holds exactly the three data files and no journal or other side file.
    QCOMPARE(entries(copies.folderOf(day("2026-03-18"))), (QStringList{u"criadores.mdb"_s, u"parejas.mdb"_s,
                                                                          u"variedad.mdb"_s}));
}

// A program that only read makes no copy; a rolled-back change is no save;
// a committed one is, and the copy of the day holds it.
void tst_Copias::madeOnlyAfterASave()
{
    TestData data;
    const DataCopies copies(data.dir());
    // This date is passed in rather than read from the clock, and the copy made below is named by
    // it.
    const QDate today = day("2026-05-04");
    {
        // A read on its own, then a write in a transaction that is destroyed without a commit.
        // Neither of them should count as a save.
        const auto db = data.open(Schema::parejasFile);
        scalar(*db, u"SELECT count(*) FROM pajaros"_s);
        {
            Transaction t(*db, Transaction::Kind::Write);
            db->exec(u"INSERT INTO pajaros (Criador, Anilla) VALUES ('X', '1')"_s);
        } // not committed
    }
    // afterSaves returns an empty list both here, where it makes nothing, and below, where it
    // makes a copy. Whether the copies folder exists is what tells the two cases apart.
    QCOMPARE(DataCopies::afterSaves(today), QStringList());
    QVERIFY(!QFileInfo::exists(copies.folder()));

    {
        const auto db = data.open(Schema::parejasFile);
        // A statement run without an explicit transaction commits on its own, so this one is a
        // save.
        db->exec(u"INSERT INTO pajaros (Criador, Anilla) VALUES ('X', '2')"_s);
    }
    QCOMPARE(DataCopies::afterSaves(today), QStringList());
    QCOMPARE(texts(copies.days()), QStringList{u"2026-05-04"_s});
    // Only the committed bird of breeder X is in the copy; the rolled-back one never reached the
    // file.
    QCOMPARE(birdsIn(copies.folderOf(today) + u"/parejas.mdb"_s, u"X"_s), 1);
    for (const QString& file : Schema::fileNames())
        QVERIFY(Database::open(copies.folderOf(today) + u'/' + file, true)->integrityProblems().isEmpty());
}

// Copies taken while another process stores birds one by one: each is
// sound and holds a whole number of saves, never fewer than the one before.
void tst_Copias::copyWhileAnotherProcessWrites()
{
    TestData data;
    const DataCopies copies(data.dir());
    // The writer is given far more birds than the six copies need, so it should still be writing
    // while they are taken.
    const int count = 1500;
    Helper writer({u"add"_s, data.path(Schema::parejasFile), u"W"_s, QString::number(count)});
    // The first line is awaited so that copying starts only once the writer is under way.
    QCOMPARE(writer.line(), u"1"_s);
    qint64 before = 0;
    // At most six copies are taken, and the loop stops early once the writer has exited.
    for (int n = 0; n < 6 && writer.running(); ++n) {
        // Each copy goes into a folder of its own, so a later copy cannot overwrite an earlier one
        // being checked.
        const QString target = data.dir() + u"/copias/prueba-%1"_s.arg(n);
        copies.makeInto(target);
        const QString copied = target + u"/parejas.mdb"_s;
        QCOMPARE(Database::open(copied, true)->integrityProblems(), QStringList());
        const qint64 birds = birdsIn(copied, u"W"_s);
        // Copies are taken one after another, so a later copy holding fewer birds would mean a
        // copy saw saves out of order.
        QVERIFY2(birds >= before, qPrintable(u"%1 < %2"_s.arg(birds).arg(before)));
        before = birds;
    }
    QVERIFY(writer.finish());
    // If the last copy already held all 1500 birds, none of the copies overlapped the writing, and
    // the test would have proved nothing.
    QVERIFY2(before < count, "the writer ended before the copies; nothing was tried");
}

void tst_Copias::restorePutsTheCopyBack()
{
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2020"_s);
    const DataCopies copies(data.dir());
    copies.makeInto(data.dir() + u"/copias/buena"_s);
    data.addBird(u"A"_s, u"2"_s, u"2020"_s);
    // These are the bytes of the current file, with its two birds, taken before the restore
    // replaces it.
    const QByteArray present = contents(data.path(Schema::parejasFile));

    // restore returns the folder where the files it replaced were set aside.
    const QString aside = copies.restore(data.dir() + u"/copias/buena"_s, Schema::fileNames());
    QCOMPARE(birdsIn(data.path(Schema::parejasFile)), 1);
    QVERIFY(aside.startsWith(copies.folder() + u"/antes-de-restaurar-"_s));
    // The set-aside file matches the replaced one byte for byte, so the restore can itself be
    // undone.
    QCOMPARE(contents(aside + u"/parejas.mdb"_s), present);
    // Only the copies folder and the three data files remain. No temporary, -wal or -shm entry is
    // left in the data folder.
    QCOMPARE(entries(data.dir()), (QStringList{u"copias"_s, u"criadores.mdb"_s, u"parejas.mdb"_s, u"variedad.mdb"_s}));
}

void tst_Copias::restoreRefusedWhileOpen_data()
{
    QTest::addColumn<bool>("otherProcess"); // else a connection of this process
    QTest::newRow("another program") << true;
    QTest::newRow("a window of this program") << false;
}

void tst_Copias::restoreRefusedWhileOpen()
{
    QFETCH(bool, otherProcess);
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2020"_s);
    const DataCopies copies(data.dir());
    copies.makeInto(data.dir() + u"/copias/buena"_s);
    data.addBird(u"A"_s, u"2"_s, u"2020"_s);

    // Only one of the two is set, depending on the row. Each keeps parejas.mdb open until it is
    // released further down.
    std::unique_ptr<Helper> program;
    std::shared_ptr<Database> own;
    if (otherProcess) {
        // The helper keeps the file open as a window would, and it answers ready once it holds the
        // file.
        program = std::make_unique<Helper>(QStringList{u"window"_s, data.path(Schema::parejasFile), u"V"_s});
        QCOMPARE(program->line(), u"ready"_s);
    } else {
        own = data.open(Schema::parejasFile);
        // A read makes sure the connection has actually opened the file, not just been created.
        scalar(*own, u"SELECT count(*) FROM pajaros"_s);
    }
    const QByteArray before = fingerprint(data);
    try {
        copies.restore(data.dir() + u"/copias/buena"_s, Schema::fileNames());
        QFAIL("restored while the file was open");
    } catch (const DataError& e) {
        // The refusal is reported as Locked, and its text names the file that is open.
        QCOMPARE(e.number(), int(DataError::Locked));
        QVERIFY2(e.description().contains(u"'parejas.mdb' está abierto en otro programa"_s), qPrintable(e.description()));
    }
    QCOMPARE(fingerprint(data), before);
    // A refused restore sets nothing aside, so the copies folder still holds only the copy.
    QCOMPARE(entries(copies.folder()), QStringList{u"buena"_s});
    // No entry whose name contains restaurando is left in the data folder after the refusal.
    QCOMPARE(entries(data.dir()).filter(u"restaurando"_s), QStringList());

    // Once the program is gone (killed after a save: its -wal stays), the
    // restore goes on and takes the -wal aside with its file.
    if (program) {
        program->write("save 1");
        QCOMPARE(program->line(), u"1"_s);
        program->kill();
    }
    // Releasing this process's connection lets the restore below see the file as closed.
    own.reset();
    copies.restore(data.dir() + u"/copias/buena"_s, Schema::fileNames());
    QCOMPARE(birdsIn(data.path(Schema::parejasFile)), 1);
    // The -wal left by the killed helper is moved aside along with parejas.mdb. Otherwise it would
    // be applied to the restored file.
    QVERIFY(!QFileInfo::exists(data.path(Schema::parejasFile) + u"-wal"_s));
}

void tst_Copias::restoreRefusesAnUnsoundCopy()
{
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2020"_s);
    const DataCopies copies(data.dir());
    const QString copy = data.dir() + u"/copias/rota"_s;
    copies.makeInto(copy);
    QFile cut(copy + u"/parejas.mdb"_s);
    QVERIFY(cut.open(QIODevice::ReadWrite));
    // Cutting the file in half leaves a copy that is still present but unsound.
    QVERIFY(cut.resize(cut.size() / 2));
    cut.close();
    const QByteArray before = fingerprint(data);
    try {
        copies.restore(copy, Schema::fileNames());
        QFAIL("an unsound copy was restored");
    } catch (const DataError& e) {
        // The message names the copy of parejas.mdb and ends by saying nothing has been changed.
        QVERIFY2(e.description().startsWith(u"La copia de parejas.mdb en "_s), qPrintable(e.description()));
        QVERIFY2(e.description().endsWith(u"No se ha cambiado nada."_s), qPrintable(e.description()));
    }
    QCOMPARE(fingerprint(data), before);
    // As with the lock refusal, no set-aside folder is created.
    QCOMPARE(entries(copies.folder()), QStringList{u"rota"_s});
}

// A copy's file that is no database: the reason within the message is a
// clause of it, not a sentence with its own full stop ("..").
void tst_Copias::refusalReadsAsOneSentence()
{
    TestData data;
    const DataCopies copies(data.dir());
    const QString copy = data.dir() + u"/copias/rota"_s;
    copies.makeInto(copy);
    QFile garbage(copy + u"/parejas.mdb"_s);
    QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 8192 bytes of x have no SQLite header, so the copy's file is not a database at all.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    try {
        copies.restore(copy, Schema::fileNames());
        QFAIL("an unsound copy was restored");
    } catch (const DataError& e) {
        QVERIFY2(!e.description().contains(u".."_s), qPrintable(e.description()));
        // The reason and the closing sentence are joined by exactly one full stop and a space.
        QVERIFY2(e.description().endsWith(u". No se ha cambiado nada."_s), qPrintable(e.description()));
    }
}

// A copy's file that is the data file itself, through a link: nothing to
// put back, said as such, and nothing changed.
void tst_Copias::restoreRefusesTheFileItWouldReplace()
{
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2020"_s);
    const DataCopies copies(data.dir());
    const QString copy = data.dir() + u"/copias/enlaces"_s;
    // The folder is built by hand rather than by makeInto, so that its entries can be links.
    QVERIFY(QDir().mkpath(copy));
    for (const QString& file : Schema::fileNames())
        QVERIFY(QFile::link(data.path(file), copy + u'/' + file));
    const QByteArray before = fingerprint(data);
    try {
        copies.restore(copy, Schema::fileNames());
        QFAIL("a file was restored over itself");
    } catch (const DataError& e) {
        QVERIFY2(e.description().contains(u"es el mismo archivo de datos"_s), qPrintable(e.description()));
        // The refusal must not be worded as a lock, whatever word ending bloquead would begin,
        // because nothing here has the file open.
        QVERIFY2(!e.description().contains(u"bloquead"_s), qPrintable(e.description()));
    }
    QCOMPARE(fingerprint(data), before);
    QCOMPARE(entries(copies.folder()), QStringList{u"enlaces"_s});
}

void tst_Copias::newestSoundPassesOverADamagedCopy()
{
    TestData data;
    const DataCopies copies(data.dir());
    copies.makeDaily(day("2026-05-01"));
    copies.makeDaily(day("2026-05-02"));
    copies.makeDaily(day("2026-05-03"));
    // The newest copy loses its parejas.mdb, and the middle one gets a file that is not a
    // database.
    QFile::remove(copies.folderOf(day("2026-05-03")) + u"/parejas.mdb"_s);
    QFile garbage(copies.folderOf(day("2026-05-02")) + u"/parejas.mdb"_s);
    QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    // For parejas.mdb, the search passes over the missing file and the unsound one, down to the
    // oldest copy.
    QCOMPARE(copies.newestSound(Schema::parejasFile), day("2026-05-01"));
    // criadores.mdb was left alone in every copy, so its newest copy is still sound.
    QCOMPARE(copies.newestSound(Schema::criadoresFile), day("2026-05-03"));
    // A data folder with no copies gives no day rather than an error.
    QCOMPARE(DataCopies(data.dir() + u"/nada"_s).newestSound(Schema::parejasFile), std::nullopt);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Copias)
#include "tst_copias.moc"
