/*
 * Builds the table of ways to spoil a data file and the check that runs a window's load over one
 * of them. Each case's damage function changes one file in a TestData folder and returns a holder,
 * such as a lock or a permission restorer, that checkDamagedLoad keeps alive until it returns. The
 * check snapshots the folder after the damage, scripts the one prompt the case's outcome expects,
 * runs the load, and requires the folder to be byte for byte unchanged. damagedFile and
 * addDamagedRows rebuild the list on each call and match cases by name, so with a duplicate name
 * damagedFile would return the first.
 */
#include "support/DamagedFiles.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "support/OtherProcess.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace torvel::test {

namespace {

// Doubles every embedded double quote and wraps the name in quotes, so my"t becomes "my""t" and
// any table or field name can go into SQL.
QString quotedName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// The first table of a file, in the order of the schema.
const TableDef& firstTable(const QString& file)
{
    // Returns the first match in Schema::tables() order; qFatal aborts the whole test program, not
    // just the row, when the file has no table.
    for (const TableDef& table : Schema::tables())
        if (table.file == file)
            return table;
    qFatal("no table in %s", qPrintable(file));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    // QFAIL only returns from this helper, so callers learn of the failure through
    // QTest::currentTestFailed().
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        QFAIL(qPrintable(u"cannot write "_s + path));
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    // A file that cannot be opened reads as empty bytes, so in a snapshot it looks the same as an
    // empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Runs statements on a file with plain SQLite, as another program would.
void sqliteScript(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    char* message = nullptr;
    // sqlite3_open creates the file when it is missing, which is why callers that want a foreign
    // database remove the suite's file first.
    int rc = sqlite3_open(QFile::encodeName(path).constData(), &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The text is taken before sqlite3_close, because sqlite3_errmsg belongs to the connection;
    // exec's own message comes first when there is one.
    const QString detail = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        QFAIL(qPrintable(detail));
}

// Puts the write bits back when the check ends, so the folder can go.
std::shared_ptr<void> readOnly(const QString& path)
{
    // The name is captured by value, so the deleter can still chmod after the caller's string is
    // gone.
    const QByteArray name = QFile::encodeName(path);
    const bool dir = QFileInfo(path).isDir();
    ::chmod(name.constData(), dir ? 0555 : 0444);
    // The null-pointer shared_ptr still owns the deleter and runs it when the last copy drops. It
    // restores 0755 or 0644 whatever the mode was before.
    return std::shared_ptr<void>(nullptr, [name, dir](void*) { ::chmod(name.constData(), dir ? 0755 : 0644); });
}

std::shared_ptr<void> nothing()
{
    // An empty holder for cases that leave nothing to undo.
    return nullptr;
}

} // namespace

QList<DamagedFile> damagedFiles()
{
    using Outcome = DamagedFile::Outcome;
    // The descriptions the store gives, for a file name.
    const auto says = [](const QString& text) {
        return [text](const QString& file) { return QString(text).replace(u"%1"_s, file); };
    };
    const auto notDatabase = says(u"El archivo '%1' no es una base de datos reconocible."_s);
    const auto notSuite = says(u"El archivo '%1' no contiene las tablas de Torvel98."_s);
    QList<DamagedFile> all;

    // SQLite opens a zero-length file as an empty database, so this is reported as lacking the
    // suite's tables rather than as not a database.
    all.append({u"empty"_s, [](TestData& data, const QString& file) {
                    writeFile(data.path(file), QByteArray());
                    return nothing();
                }, Outcome::Message, DataError::NotSuiteDatabase, notSuite});

    // Cut in half after some hundreds of rows: the schema still reads, the
    // table's pages are gone.
    all.append({u"truncated"_s, [](TestData& data, const QString& file) {
                    const TableDef& table = firstTable(file);
                    // Uses the second field when the table has a key field, otherwise the first.
                    const QString field = table.fields.at(table.keyField.isEmpty() ? 0 : 1).name;
                    // Four hundred rows of about fifty characters each make the table span many
                    // pages; keeping half the bytes keeps the header and schema but loses pages.
                    data.exec(file, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                    "INSERT INTO %1 (%2) SELECT 'fila ' || i || ' con algo de texto para llenar páginas' "
                                    "FROM n"_s.arg(quotedName(table.name), quotedName(field)));
                    const QByteArray whole = readFile(data.path(file));
                    writeFile(data.path(file), whole.left(whole.size() / 2));
                    return nothing();
                }, Outcome::Message, DataError::Damaged, says(u"La base de datos '%1' está dañada."_s)});

    all.append({u"random bytes"_s, [](TestData& data, const QString& file) {
                    // The fixed seed gives the same 16384 bytes on every run, so a failure
                    // repeats.
                    QRandomGenerator random(98);
                    QByteArray bytes(16384, Qt::Uninitialized);
                    for (char& c : bytes)
                        c = char(random.bounded(256));
                    writeFile(data.path(file), bytes);
                    return nothing();
                }, Outcome::Message, DataError::NotADatabase, notDatabase});

    all.append({u"another program's database"_s, [](TestData& data, const QString& file) {
                    // Without the removal, sqlite3_open would open the suite's own file and just
                    // add the foreign table to it.
                    QFile::remove(data.path(file));
                    sqliteScript(data.path(file), u"CREATE TABLE clientes (nombre TEXT, saldo REAL);"
                                                  "INSERT INTO clientes VALUES ('Ana', 10.5);"_s);
                    return nothing();
                }, Outcome::Message, DataError::NotSuiteDatabase, notSuite});

    // The file's first table made anew without its last field (and with a
    // field of another name, so that it has one at least).
    all.append({u"a field missing"_s, [](TestData& data, const QString& file) {
                    const TableDef& t = firstTable(file);
                    QStringList columns{u"otro TEXT"_s};
                    // Copies every field but the last: fields a, b and c become otro TEXT, "a",
                    // "b". SQLite accepts the columns without types.
                    for (int i = 0; i + 1 < t.fields.size(); ++i)
                        columns << quotedName(t.fields.at(i).name);
                    sqliteScript(data.path(file), u"DROP TABLE %1; CREATE TABLE %1 (%2);"_s.arg(quotedName(t.name),
                                                                                                columns.join(u", "_s)));
                    return nothing();
                }, Outcome::Message, DataError::FieldNotFound, [](const QString& file) {
                    const TableDef& t = firstTable(file);
                    return u"Falta el campo '%1' en la tabla '%2' del archivo '%3'."_s.arg(t.fields.last().name, t.name,
                                                                                         file);
                }});

    all.append({u"a folder of that name"_s, [](TestData& data, const QString& file) {
                    QFile::remove(data.path(file));
                    QDir(data.dir()).mkdir(file);
                    return nothing();
                }, Outcome::Relocation, 0, nullptr});

    all.append({u"a pipe"_s, [](TestData& data, const QString& file) {
                    QFile::remove(data.path(file));
                    ::mkfifo(QFile::encodeName(data.path(file)).constData(), 0644);
                    return nothing();
                }, Outcome::Message, DataError::NotADatabase, notDatabase});

    // The trailing true marks the case as needing an ordinary user, since root writes through
    // permission bits.
    all.append({u"read-only file"_s, [](TestData& data, const QString& file) { return readOnly(data.path(file)); },
                Outcome::Bound, 0, nullptr, true});

    all.append({u"read-only folder"_s, [](TestData& data, const QString&) { return readOnly(data.dir()); },
                Outcome::Bound, 0, nullptr, true});

    all.append({u"locked by another program"_s, [](TestData& data, const QString& file) -> std::shared_ptr<void> {
                    auto lock = std::make_shared<LockedFile>(data.path(file));
                    if (!lock->isLocked())
                        QTest::qFail(qPrintable(u"no lock: "_s + lock->error()), __FILE__, __LINE__);
                    return lock;
                }, Outcome::Message, DataError::Locked,
                says(u"La base de datos '%1' está bloqueada por otro programa; inténtelo de nuevo."_s)});
    return all;
}

DamagedFile damagedFile(const QString& name)
{
    for (const DamagedFile& d : damagedFiles())
        if (d.name == name)
            return d;
    // A default case with null functions, for a name that is not in the table.
    return {};
}

void addDamagedRows(const QStringList& files)
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("file");
    // One row for each pair of case and file: with two files the ten cases give twenty rows.
    for (const DamagedFile& damaged : damagedFiles())
        for (const QString& file : files)
            QTest::addRow("%s, %s", qPrintable(damaged.name), qPrintable(file)) << damaged.name << file;
}

QMap<QString, QByteArray> folderSnapshot(const QString& dir)
{
    QMap<QString, QByteArray> entries;
    const QFileInfoList list =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : list) {
        // Anything that is not a link, folder or regular file, such as a pipe, is recorded only by
        // kind and never opened.
        QByteArray content("<other>");
        // Links are tested first, so a link to a file records its target rather than the bytes it
        // reaches.
        if (info.isSymLink())
            content = "<link " + QFile::encodeName(info.symLinkTarget()) + '>';
        else if (info.isDir())
            content = "<folder>";
        else if (info.isFile())
            content = readFile(info.filePath());
        entries.insert(info.fileName(), content);
    }
    return entries;
}

void checkDamagedLoad(const DamagedFile& damaged, const QString& file, TestData& data,
                      const std::function<QString(int, const QString&)>& message, const std::function<bool()>& load)
{
    // keep holds the lock or permission restorer until this function returns, after the final
    // comparison.
    const std::shared_ptr<void> keep = damaged.damage(data, file);
    if (QTest::currentTestFailed())
        return;
    // Taken after the damage, so only what the load itself changes counts.
    const auto before = folderSnapshot(data.dir());

    ScriptedPrompts prompts;
    switch (damaged.outcome) {
    case DamagedFile::Outcome::Message:
        prompts.expectMessage(message(damaged.number, damaged.description(file)));
        break;
    case DamagedFile::Outcome::Relocation:
        // The empty answer cancels the dialog.
        prompts.expectOpenFile(u"Imposible encontrar la ubicación del archivo "_s + file, QString());
        break;
    case DamagedFile::Outcome::Bound:
        break;
    }
    const bool bound = load();
    QVERIFY2(prompts.allShown(), "an expected prompt was not shown");
    QCOMPARE(bound, damaged.outcome == DamagedFile::Outcome::Bound);
    // Any file the load created, removed or rewrote, -wal and -shm included, makes this fail.
    QCOMPARE(folderSnapshot(data.dir()), before);
}

} // namespace torvel::test
