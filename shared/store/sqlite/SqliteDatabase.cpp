#include "store/sqlite/SqliteDatabase.h"

#include "output/OutputFile.h"
#include "store/DataError.h"
#include "store/Schema.h"
#include "store/SavedFiles.h"
#include "store/Statement.h"
#include "domain/UserText.h"
#include "store/sqlite/SqliteBulkLoad.h"
#include "store/sqlite/SqliteCursor.h"
#include "store/sqlite/SqliteFlavour.h"
#include "store/sqlite/SqliteFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace torvel {

namespace {

QString fileName(const QString& path)
{
    return UserText::visible(QFileInfo(path).fileName());
}

QString shownPath(const QString& path)
{
    return UserText::visible(QDir::toNativeSeparators(path));
}

bool canWrite(const QString& path)
{
#ifdef Q_OS_UNIX
    // Asks the system, so that root, access lists and read-only mounts are
    // judged as the write itself would be.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
#else
    return QFileInfo(path).isWritable();
#endif
}

// The first bytes of an SQLite file: its magic text, and at offsets 18 and
// 19 the versions that say whether it is kept in WAL mode (2).
constexpr qsizetype headerSize = 100;
const QByteArray sqliteMagic("SQLite format 3\0", 16);

} // namespace

// The suite's files are SQLite files: these make them.
std::shared_ptr<Database> Database::open(const QString& path, bool readOnly)
{
    return SqliteDatabase::open(path, readOnly);
}

std::shared_ptr<Database> Database::create(const QString& path)
{
    return SqliteDatabase::create(path);
}

std::shared_ptr<Database> Database::createInMemory()
{
    return SqliteDatabase::createInMemory();
}

// The programs name their files in small letters, while a file chosen in
// the relocation dialog may be spelt CRIADORES.MDB: as on the systems the
// data files come from, the name is found in any letter case when exactly
// one file of the folder carries it.
QString Database::resolveCase(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() || !info.dir().exists())
        return path;
    const QStringList entries = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    QString found;
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return path; // more than one spelling: none is chosen
        found = entry;
    }
    return found.isEmpty() ? path : info.dir().filePath(found);
}

SqliteDatabase::SqliteDatabase(sqlite3* db, const QString& path, bool readOnly)
    : Database(path, readOnly), db_(db)
{
}

SqliteDatabase::~SqliteDatabase()
{
    dataVersion_.reset();
    sqlite3_close_v2(db_);
}

// Opening writes nothing into a file before it has been recognised as one
// of the suite's, with every field of every table of the suite it holds.
// A file that cannot be written, or that sits in a folder that cannot be
// written, is read as it stands: it opens read-only, and its writes are
// refused with a message that names the file or the folder.
//
// Where both can be written the connection is a read-write one even for a
// read-only source (which SQLite then keeps from writing): only such a
// connection removes the -wal and -shm files when it closes. Where they
// cannot, a file in WAL mode without a -wal beside it, which no program
// has open, is read as immutable, since SQLite could not make those files
// there for a reader.
std::shared_ptr<SqliteDatabase> SqliteDatabase::open(const QString& requested, bool readOnly)
{
    const QString path = resolveCase(requested);
    if (path.trimmed().isEmpty())
        throw DataError(DataError::PathNotValid, QStringLiteral("No se ha indicado el archivo de la base de datos."));
    const QFileInfo info(path);
    if (!info.dir().exists())
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("La ruta de acceso '%1' no es válida.").arg(shownPath(info.absolutePath())));
    if (info.isDir())
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("'%1' es una carpeta, no un archivo de base de datos.").arg(shownPath(path)));
    if (!info.exists())
        throw DataError(DataError::FileNotFound, QStringLiteral("No se encuentra el archivo '%1'.").arg(shownPath(path)));
    // A pipe, a device or a socket would hang or feed the reader forever.
    if (!info.isFile())
        throw DataError(DataError::NotADatabase,
                        QStringLiteral("El archivo '%1' no es una base de datos reconocible.").arg(fileName(path)));

    WriteBlock block = WriteBlock::None;
    if (!canWrite(path))
        block = WriteBlock::File;
    else if (!canWrite(info.absolutePath()))
        block = WriteBlock::Folder;

    // The file is read only through SQLite, never opened and closed by other
    // means: closing any descriptor of a file drops every POSIX lock that
    // this process holds on it, and the other connections of this process
    // (every window has several) would then look closed to other programs,
    // which delete the -wal and -shm files under them. SQLite's own
    // descriptors are closed only once no connection of the process holds
    // a lock on the file.
    const int access = SQLITE_OPEN_NOMUTEX | (block == WriteBlock::None ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    std::shared_ptr<SqliteDatabase> db = connect(path, path.toUtf8(), access, readOnly);
    const QByteArray header = db->readHeader();
    if (!header.isEmpty() && (header.size() < headerSize || !header.startsWith(sqliteMagic)))
        throw DataError(DataError::NotADatabase,
                        QStringLiteral("El archivo '%1' no es una base de datos reconocible.").arg(fileName(path)));
    const bool wal = !header.isEmpty() && header.at(18) == 2 && header.at(19) == 2;
    if (block != WriteBlock::None && wal && !QFileInfo::exists(path + QStringLiteral("-wal"))) {
        // SQLite could not make the -wal and -shm files here for a reader.
        const QByteArray uri = "file:" + QUrl::toPercentEncoding(info.absoluteFilePath(), "/") + "?immutable=1";
        db = connect(path, uri, access | SQLITE_OPEN_URI, readOnly);
    }
    db->block_ = block;

    db->recognise();

    if (block == WriteBlock::None) {
        if (readOnly) {
            db->exec(QStringLiteral("PRAGMA query_only = 1"));
        } else {
            if (!wal)
                db->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            db->noteSaves();
        }
    }
    SqliteFunctions::registerOn(db->db_);
    return db;
}

// A connection to an existing file; target is its path or URI.
std::shared_ptr<SqliteDatabase> SqliteDatabase::connect(const QString& path, const QByteArray& target, int flags, bool readOnly)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(target.constData(), &raw, flags, nullptr);
    std::shared_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path, readOnly));
    if (rc != SQLITE_OK) {
        if (!QFileInfo(path).isReadable())
            throw DataError(DataError::Other, QStringLiteral("No se puede leer el archivo '%1'; compruebe que tiene "
                                                             "permiso para usarlo.")
                                                  .arg(shownPath(path)));
        throw DataError(DataError::Other,
                        QStringLiteral("No se puede abrir el archivo '%1'; compruebe que tiene permiso para usarlo "
                                       "(código %2 de SQLite).")
                            .arg(shownPath(path), QString::number(rc)));
    }
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

// The first bytes of the file, read through the connection's own handle of
// it: empty for an empty file, shorter than a header for a short one.
QByteArray SqliteDatabase::readHeader() const
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        fail(SQLITE_CANTOPEN);
    sqlite3_int64 size = 0;
    int rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK)
        fail(rc);
    QByteArray header(int(std::min<sqlite3_int64>(size, headerSize)), '\0');
    if (header.isEmpty())
        return header;
    rc = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
    if (rc != SQLITE_OK)
        fail(rc);
    return header;
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::create(const QString& path)
{
    // Made empty first and exclusively, so that nothing of that name is
    // ever opened by mistake; SQLite takes an empty file for a new database.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DataError(DataError::Other,
                        QStringLiteral("No se puede crear el archivo '%1'.").arg(shownPath(path)));
    file.close();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path, false));
    if (rc != SQLITE_OK)
        db->fail(rc);
    sqlite3_busy_timeout(raw, 5000);
    db->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    SqliteFunctions::registerOn(raw);
    return db;
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::createInMemory()
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<SqliteDatabase> db(new SqliteDatabase(raw, QStringLiteral(":memory:"), false));
    if (rc != SQLITE_OK)
        db->fail(rc);
    SqliteFunctions::registerOn(raw);
    return db;
}

const SqlFlavour& SqliteDatabase::flavour() const
{
    static const SqliteFlavour sqlite;
    return sqlite;
}

QStringList SqliteDatabase::tableNames()
{
    Statement tables(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList names;
    while (tables.step())
        names << tables.column(0).toString();
    return names;
}

QStringList SqliteDatabase::columnNames(const TableDef& table)
{
    Statement info(*this, QStringLiteral("PRAGMA table_info(%1)").arg(flavour().name(table.name)));
    QStringList names;
    while (info.step())
        names << info.column(1).toString();
    return names;
}

bool SqliteDatabase::hasIndex(const QString& name)
{
    Statement index(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    index.bind({name});
    const bool found = index.step();
    index.reset();
    return found;
}

void SqliteDatabase::checkWritable() const
{
    Database::checkWritable();
    notWritable(block_);
}

std::unique_ptr<Cursor> SqliteDatabase::prepare(const QString& sql)
{
    return std::make_unique<SqliteCursor>(*this, sql);
}

bool SqliteDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

// A write transaction takes the file's write lock at once (IMMEDIATE), so
// that no other writer comes between what it reads and what it writes.
void SqliteDatabase::begin(TransactionKind kind)
{
    exec(kind == TransactionKind::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void SqliteDatabase::commit()
{
    exec(QStringLiteral("COMMIT"));
}

void SqliteDatabase::rollback() noexcept
{
    if (inTransaction())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// SQLite's data_version changes when another connection commits; the
// total of changes when this one does.
Database::ChangeToken SqliteDatabase::changeToken()
{
    if (!dataVersion_)
        dataVersion_ = prepare(QStringLiteral("PRAGMA data_version"));
    ChangeToken token;
    if (dataVersion_->step()) {
        token.theirs = dataVersion_->columnInt64(0);
        dataVersion_->reset();
    }
    token.ours = sqlite3_total_changes64(db_);
    return token;
}

std::unique_ptr<BulkLoad> SqliteDatabase::bulkLoad()
{
    return std::make_unique<SqliteBulkLoad>(*this);
}

// A row stored, changed or deleted marks the transaction; its commit notes
// the file, its rollback forgets the mark.
void SqliteDatabase::noteSaves()
{
    sqlite3_update_hook(
        db_, [](void* self, int, const char*, const char*, sqlite3_int64) {
            static_cast<SqliteDatabase*>(self)->rowsChanged_ = true;
        },
        this);
    sqlite3_commit_hook(
        db_, [](void* self) {
            auto* db = static_cast<SqliteDatabase*>(self);
            if (db->rowsChanged_)
                SavedFiles::note(db->path_);
            db->rowsChanged_ = false;
            return 0;
        },
        this);
    sqlite3_rollback_hook(db_, [](void* self) { static_cast<SqliteDatabase*>(self)->rowsChanged_ = false; }, this);
}

// The online backup API reads the whole file in one step inside one read
// transaction: other programs go on writing (the file is in WAL mode), and
// the copy is the data as it stood when the step began.
void SqliteDatabase::backupTo(const QString& path)
{
    // Nothing is copied over anything, nor beside a -wal or a -journal that
    // SQLite would take for the new file's (a link to a data file among them).
    const QString inTheWay = OutputFile::inTheWay(path);
    if (!inTheWay.isEmpty())
        throw DataError(DataError::AlreadyExists,
                        QStringLiteral("Ya existe '%1'; no se copia nada encima.").arg(shownPath(inTheWay)));
    const QString shown = shownPath(path);
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(target, 5000);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    sqlite3_close_v2(target);
    if (rc == SQLITE_OK)
        return;
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_FULL
        || (rc & 0xff) == SQLITE_IOERR)
        throw DataError(DataError::Other, QStringLiteral("No se ha podido escribir la copia '%1' (código %2 de SQLite); "
                                                         "compruebe que la carpeta admite escritura y que queda sitio "
                                                         "en el disco.")
                                              .arg(shown, QString::number(rc)));
    fail(rc);
}

QStringList SqliteDatabase::integrityProblems()
{
    Statement check(*this, QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (check.step()) {
        const QString line = check.column(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

void SqliteDatabase::notWritable(WriteBlock block) const
{
    switch (block) {
    case WriteBlock::None:
        return;
    case WriteBlock::File:
        throw DataError(DataError::NotWritable,
                        QStringLiteral("No se puede escribir en el archivo '%1'; los cambios no se han guardado.")
                            .arg(shownPath(QFileInfo(path_).absoluteFilePath())));
    case WriteBlock::Folder:
        throw DataError(DataError::NotWritable,
                        QStringLiteral("No se puede escribir en la carpeta '%1'; los cambios no se han guardado.")
                            .arg(shownPath(QFileInfo(path_).absolutePath())));
    }
}

// The user reads these descriptions: they say in Spanish what went wrong
// and what may mend it; SQLite's own (English) text is left out, its code
// kept for whoever looks into it.
void SqliteDatabase::fail(int rc) const
{
    const int primary = rc & 0xff;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DataError(DataError::Locked,
                        QStringLiteral("La base de datos '%1' está bloqueada por otro programa; inténtelo de nuevo.")
                            .arg(fileName(path_)));
    case SQLITE_READONLY:
        // The system refused a write that the store let through.
        notWritable(rc == SQLITE_READONLY_DIRECTORY ? WriteBlock::Folder : WriteBlock::File);
        Q_UNREACHABLE();
    case SQLITE_NOTADB:
        throw DataError(DataError::NotADatabase,
                        QStringLiteral("El archivo '%1' no es una base de datos reconocible.").arg(fileName(path_)));
    case SQLITE_CORRUPT:
        throw DataError(DataError::Damaged,
                        QStringLiteral("La base de datos '%1' está dañada.").arg(fileName(path_)));
    case SQLITE_FULL:
        throw DataError(DataError::Other, QStringLiteral("No queda espacio en el disco para '%1'.").arg(fileName(path_)));
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        throw DataError(DataError::Other,
                        QStringLiteral("No se ha podido leer o escribir el archivo '%1'; compruebe que el disco o la "
                                       "carpeta siguen disponibles (código %2 de SQLite).")
                            .arg(fileName(path_), QString::number(rc)));
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw DataError(DataError::Other,
                        QStringLiteral("No tiene permiso para hacer este cambio en '%1'.").arg(fileName(path_)));
    case SQLITE_CONSTRAINT:
        throw DataError(DataError::Other,
                        QStringLiteral("La base de datos '%1' no acepta este cambio: va contra una de sus reglas.")
                            .arg(fileName(path_)));
    default:
        throw DataError(DataError::Other,
                        QStringLiteral("La base de datos '%1' no ha podido completar la operación (código %2 de "
                                       "SQLite).")
                            .arg(fileName(path_), QString::number(rc)));
    }
}

} // namespace torvel
