// The one rule of every file the suite writes that is not a data file, on
// real files of a temporary folder: links and ".." followed as the system
// follows them, data files and whatever is not a regular file refused and
// left as they were, a full disk told, and nothing left half-written.

#include "output/OutputFile.h"
#include "store/Schema.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool link(const QString& to, const QString& at)
{
    return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
}

// What is at a path, link or not, as the system tells it: type, size,
// times, and what a link says.
QString state(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return u"nothing"_s;
    return u"mode %1 size %2 mtime %3.%4 link %5"_s.arg(st.st_mode, 0, 8)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(QFileInfo(path).symLinkTarget());
}

} // namespace

class tst_OutputFile : public QObject {
    Q_OBJECT

private slots:
    void writesWholeInPlaceOfTheFile();
    void nothingLeftWhenNotCommitted();
    void refused_data();
    void refused();
    void aFullDiskIsAFailure();
    void knowsEveryDataFile();
};

// A file written again gets the new contents whole, keeps its permissions,
// and nothing else is left in the folder.
void tst_OutputFile::writesWholeInPlaceOfTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"informe.csv"_s);
    QVERIFY(put(path, "antes"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Through a link and a "..", as a user may type it.
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    QVERIFY(link(u"../informe.csv"_s, dir.filePath(u"sub/enlace.csv"_s)));

    OutputFile file(dir.filePath(u"sub/../sub/enlace.csv"_s));
    QVERIFY2(file.open(), qPrintable(file.why()));
    QCOMPARE(file.target(), QFileInfo(path).canonicalFilePath());
    const QByteArray text = QByteArray(200000, 'a') + "fin\n";
    QCOMPARE(file.write(text), qint64(text.size()));
    QCOMPARE(contents(path), QByteArray("antes")); // not before the commit
    QVERIFY2(file.commit(), qPrintable(file.why()));
    QCOMPARE(contents(path), text);
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
    QVERIFY(QFileInfo(dir.filePath(u"sub/enlace.csv"_s)).isSymLink());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"informe.csv"_s, u"sub"_s}));
}

void tst_OutputFile::nothingLeftWhenNotCommitted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.pdf"_s);
    {
        OutputFile file(path);
        QVERIFY(file.open());
        file.write("medio documento");
    }
    {
        OutputFile file(path);
        QVERIFY(file.open());
        file.write("otro");
        file.cancel();
        QVERIFY(!file.commit());
    }
    QVERIFY(QDir(dir.path()).isEmpty());
}

void tst_OutputFile::refused_data()
{
    QTest::addColumn<QString>("make"); // what the test puts at the path
    QTest::addColumn<QString>("path"); // relative to the temporary folder; "datos" holds the data files
    QTest::addColumn<QString>("why");

    QTest::newRow("a data file") << u""_s << u"datos/parejas.mdb"_s << u"es un archivo de datos de Torvel98"_s;
    QTest::newRow("its journal, not there yet")
        << u""_s << u"datos/parejas.mdb-journal"_s << u"es un archivo de datos de Torvel98"_s;
    QTest::newRow("a -wal in capitals") << u""_s << u"datos/VARIEDAD.MDB-WAL"_s << u"es un archivo de datos"_s;
    QTest::newRow("a data file of another folder") << u""_s << u"criadores.mdb-shm"_s << u"es un archivo de datos"_s;
    QTest::newRow("a link to a data file") << u"link datos/parejas.mdb"_s << u"x.pdf"_s
                                           << u"un archivo de datos de Torvel98"_s;
    QTest::newRow("a link to a link to one")
        << u"link2 datos/criadores.mdb"_s << u"x.pdf"_s << u"un archivo de datos de Torvel98"_s;
    // "atajo" leads into the data folder: its ".." is that folder, not
    // the one the path is typed in.
    QTest::newRow("a way round through .. after a link")
        << u"atajo"_s << u"atajo/../parejas.mdb"_s << u"archivo de datos de Torvel98"_s;
    QTest::newRow("a folder") << u"folder"_s << u"x.pdf"_s << u"no es un archivo sino una carpeta"_s;
    QTest::newRow("a pipe") << u"fifo"_s << u"x.pdf"_s << u"no es un archivo sino una tubería (FIFO)"_s;
    QTest::newRow("a link to a pipe") << u"link fifo"_s << u"x.pdf"_s << u"que no es un archivo sino una tubería"_s;
    QTest::newRow("a device") << u"device"_s << u"x.pdf"_s << u"no es un archivo sino un dispositivo"_s;
    QTest::newRow("no such folder") << u""_s << u"no/hay/x.pdf"_s << u"no existe la carpeta"_s;
    QTest::newRow("a loop of links") << u"loop"_s << u"x.pdf"_s << u"es un enlace que no lleva a ningún archivo"_s;
}

// Refused at open(), and what was at the path (and where it leads) is as
// it was: type, size, times.
void tst_OutputFile::refused()
{
    QFETCH(QString, make);
    QFETCH(QString, path);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"datos"_s);
    QVERIFY(QDir().mkpath(data + u"/dentro"_s));
    for (const QString& file : Schema::fileNames())
        QVERIFY(put(data + u'/' + file, "SQLite format 3"));
    const QString at = dir.filePath(u"x.pdf"_s);
    if (make.startsWith(u"link "_s)) {
        const QString to = make.mid(5) == u"fifo"_s ? dir.filePath(u"tuberia"_s) : dir.filePath(make.mid(5));
        if (make.mid(5) == u"fifo"_s)
            QVERIFY(::mkfifo(QFile::encodeName(to).constData(), 0644) == 0);
        QVERIFY(link(to, at));
    } else if (make.startsWith(u"link2 "_s)) {
        QVERIFY(link(dir.filePath(make.mid(6)), dir.filePath(u"primero"_s)));
        QVERIFY(link(u"primero"_s, at));
    } else if (make == u"atajo"_s) {
        QVERIFY(link(data + u"/dentro"_s, dir.filePath(u"atajo"_s)));
    } else if (make == u"folder"_s) {
        QVERIFY(QDir().mkdir(at));
    } else if (make == u"fifo"_s) {
        QVERIFY(::mkfifo(QFile::encodeName(at).constData(), 0644) == 0);
    } else if (make == u"device"_s) {
        // A node of its own (the null device's numbers), never the system's /dev.
        if (::mknod(QFile::encodeName(at).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    } else if (make == u"loop"_s) {
        QVERIFY(link(u"y.pdf"_s, at));
        QVERIFY(link(u"x.pdf"_s, dir.filePath(u"y.pdf"_s)));
    }
    const QString full = dir.filePath(path);
    QStringList watched{full, at};
    for (const QString& file : Schema::fileNames())
        watched << data + u'/' + file;
    QStringList before;
    for (const QString& w : std::as_const(watched))
        before << state(w);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    OutputFile file(full);
    QVERIFY(!file.open());
    QCOMPARE(file.failure(), OutputFile::Failure::Refused);
    QVERIFY2(file.why().contains(why), qPrintable(file.why()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"device not open"_s));
    QCOMPARE(file.write("x"), qint64(-1));
    QVERIFY(!file.commit());
    QCOMPARE(file.failure(), OutputFile::Failure::Refused);

    QStringList after;
    for (const QString& w : std::as_const(watched))
        after << state(w);
    QCOMPARE(after, before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
    QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// A disk that fills while the file is written: the write fails, told as
// a full disk, and the file that was there stays whole.
void tst_OutputFile::aFullDiskIsAFailure()
{
    QTemporaryDir dir;
    SmallDisk disk(dir.path(), 64);
    if (!disk.isMounted())
        QSKIP(qPrintable(u"cannot mount a small file system here: "_s + disk.why()));
    const QString path = dir.filePath(u"informe.csv"_s);
    QVERIFY(put(path, "antes"));

    OutputFile file(path);
    QVERIFY2(file.open(), qPrintable(file.why()));
    const QByteArray block(8192, 'z');
    for (int i = 0; i < 32; ++i)
        file.write(block);
    QVERIFY(!file.commit());
    QCOMPARE(file.failure(), OutputFile::Failure::WriteFailed);
    QCOMPARE(file.why(), u"no queda espacio en el disco"_s);
    QCOMPARE(contents(path), QByteArray("antes"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"informe.csv"_s});

    // Full before anything is written: the same, however small the file.
    QVERIFY(disk.fill());
    OutputFile small(dir.filePath(u"nuevo.csv"_s));
    if (small.open()) {
        small.write(block);
        QVERIFY(!small.commit());
    }
    QCOMPARE(small.failure(), OutputFile::Failure::WriteFailed);
    QVERIFY2(small.why().contains(u"no queda espacio en el disco"_s), qPrintable(small.why()));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"nuevo.csv"_s)));
}

void tst_OutputFile::knowsEveryDataFile()
{
    for (const QString& file : Schema::fileNames())
        for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s})
            QVERIFY2(OutputFile::isDataFileName(file + suffix), qPrintable(file + suffix));
    QVERIFY(!OutputFile::isDataFileName(u"parejas.mdb.pdf"_s));
    QVERIFY(!OutputFile::isDataFileName(u"parejas.pdf"_s));
}

QTEST_GUILESS_MAIN(tst_OutputFile)
#include "tst_outputfile.moc"
