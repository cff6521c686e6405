#include "store/Database.h"

#include "store/DataError.h"
#include "store/Schema.h"
#include "store/SqliteFlavour.h"
#include "store/Statement.h"
#include "store/UserText.h"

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

QString argText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray folded = argText(argv[0]).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// Matches a pattern of the suite's "like": "*" any run, "?" one character,
// "#" one digit, "[abc]" / "[!abc]" / "[a-z]" one of a set; letter case is
// folded on both sides beforehand.
bool matchSet(const QString& p, int& pi, QChar c)
{
    // p[pi] == '['
    int i = pi + 1;
    bool negate = false;
    if (i < p.size() && p[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool found = false;
    const int start = i;
    while (i < p.size() && (p[i] != QLatin1Char(']') || i == start)) {
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            if (c >= p[i] && c <= p[i + 2])
                found = true;
            i += 3;
        } else {
            if (c == p[i])
                found = true;
            ++i;
        }
    }
    if (i >= p.size()) { // no closing bracket: a literal '['
        pi += 1;
        return c == QLatin1Char('[');
    }
    pi = i + 1;
    return found != negate;
}

bool wildcardMatch(const QString& p, const QString& s)
{
    int pi = 0, si = 0;
    int starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == QLatin1Char('*')) {
            starP = ++pi;
            starS = si;
            continue;
        }
        if (pi < p.size()) {
            const QChar pc = p[pi];
            const QChar sc = s[si];
            int next = pi + 1;
            bool ok;
            if (pc == QLatin1Char('?'))
                ok = true;
            else if (pc == QLatin1Char('#'))
                ok = sc.isDigit();
            else if (pc == QLatin1Char('[')) {
                next = pi;
                ok = matchSet(p, next, sc);
            } else
                ok = pc == sc;
            if (ok) {
                pi = next;
                ++si;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

// A stored text with its letter case folded, written into buffer so that
// row after row reuses one allocation. ASCII text, most of what breeders
// type, is folded byte by byte: for it, folding is taking A-Z to a-z.
const QString& foldedInto(QString& buffer, sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    buffer.resize(size);
    QChar* out = buffer.data();
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x80) {
            buffer = QString::fromUtf8(reinterpret_cast<const char*>(text), size).toCaseFolded();
            return buffer;
        }
        out[i] = QChar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return buffer;
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The folded pattern is kept with the statement between rows.
    auto* pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new QString(argText(argv[0]).toCaseFolded());
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<QString*>(p); });
        pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    thread_local QString value;
    sqlite3_result_int(ctx, wildcardMatch(*pattern, foldedInto(value, argv[1])) ? 1 : 0);
}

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

Database::Database(sqlite3* db, const QString& path, bool readOnly)
    : db_(db), path_(path), readOnly_(readOnly)
{
}

Database::~Database()
{
    sqlite3_close_v2(db_);
}

void Database::registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "torvel_fold", 1, flags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "torvel_like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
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
std::shared_ptr<Database> Database::open(const QString& requested, bool readOnly)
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
    std::shared_ptr<Database> db = connect(path, path.toUtf8(), access, readOnly);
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
        if (readOnly)
            db->exec(QStringLiteral("PRAGMA query_only = 1"));
        else if (!wal)
            db->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    registerFunctions(db->db_);
    return db;
}

// A connection to an existing file; target is its path or URI.
std::shared_ptr<Database> Database::connect(const QString& path, const QByteArray& target, int flags, bool readOnly)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(target.constData(), &raw, flags, nullptr);
    std::shared_ptr<Database> db(new Database(raw, path, readOnly));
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
QByteArray Database::readHeader() const
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        fail(SQLITE_CANTOPEN, QStringLiteral("header"));
    sqlite3_int64 size = 0;
    int rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("header"));
    QByteArray header(int(std::min<sqlite3_int64>(size, headerSize)), '\0');
    if (header.isEmpty())
        return header;
    rc = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("header"));
    return header;
}

std::shared_ptr<Database> Database::create(const QString& path)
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
    std::shared_ptr<Database> db(new Database(raw, path, false));
    if (rc != SQLITE_OK)
        db->fail(rc, QStringLiteral("open"));
    sqlite3_busy_timeout(raw, 5000);
    db->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    registerFunctions(raw);
    return db;
}

std::shared_ptr<Database> Database::createInMemory()
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<Database> db(new Database(raw, QStringLiteral(":memory:"), false));
    if (rc != SQLITE_OK)
        db->fail(rc, QStringLiteral("open"));
    registerFunctions(raw);
    return db;
}

// Reads the names of the tables and their fields, nothing else. The file
// is the suite's when every table of the suite that it holds has all its
// fields and it holds all the tables of at least one of the suite's files.
void Database::recognise()
{
    QList<const TableDef*> found;
    {
        Statement tables(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        tables.bind({});
        while (tables.step()) {
            if (const TableDef* table = Schema::findTable(tables.column(0).toString()))
                found << table;
        }
    }
    if (found.isEmpty())
        throw DataError(DataError::NotSuiteDatabase,
                        QStringLiteral("El archivo '%1' no contiene las tablas de Torvel98.").arg(fileName(path_)));

    for (const TableDef* table : found) {
        Statement info(*this, QStringLiteral("PRAGMA table_info(%1)").arg(flavour().name(table->name)));
        info.bind({});
        QStringList present;
        while (info.step())
            present << info.column(1).toString();
        for (const FieldDef& field : table->fields) {
            const bool there = std::any_of(present.cbegin(), present.cend(),
                                           [&](const QString& name) { return Schema::sameName(name, field.name); });
            if (!there)
                throw DataError(DataError::FieldNotFound,
                                QStringLiteral("Falta el campo '%1' en la tabla '%2' del archivo '%3'.")
                                    .arg(field.name, table->name, fileName(path_)));
        }
        tables_ << table->name;
    }

    for (const QString& suiteFile : Schema::fileNames()) {
        bool whole = true;
        for (const TableDef& table : Schema::tables())
            whole = whole && (table.file != suiteFile || tables_.contains(table.name));
        if (whole)
            return;
    }
    for (const TableDef& table : Schema::tables()) {
        if (table.file == found.first()->file && !tables_.contains(table.name))
            throw DataError(DataError::ObjectNotFound, QStringLiteral("Falta la tabla '%1' en el archivo '%2'.")
                                                           .arg(table.name, fileName(path_)));
    }
}

const SqlFlavour& Database::flavour() const
{
    static const SqliteFlavour sqlite;
    return sqlite;
}

bool Database::hasTable(const TableDef& table) const
{
    return tables_.contains(table.name);
}

void Database::checkWritable() const
{
    if (readOnly_)
        throw DataError(DataError::ReadOnly,
                        QStringLiteral("La base de datos '%1' está abierta solo para lectura.").arg(fileName(path_)));
    notWritable(block_);
}

void Database::notWritable(WriteBlock block) const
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

void Database::exec(const QString& sql)
{
    Statement(*this, sql).execute();
}

// The user reads these descriptions: they say in Spanish what went wrong
// and what may mend it; SQLite's own (English) text is left out, its code
// kept for whoever looks into it.
void Database::fail(int rc, const QString& what) const
{
    Q_UNUSED(what);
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
        throw DataError(DataError::Other,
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
