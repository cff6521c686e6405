#include "store/Database.h"

#include "store/DataError.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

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
    sqlite3_result_int(ctx, wildcardMatch(*pattern, argText(argv[1]).toCaseFolded()) ? 1 : 0);
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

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

std::shared_ptr<Database> Database::open(const QString& requested, bool readOnly)
{
    const QString path = resolveCase(requested);
    if (path.trimmed().isEmpty())
        throw DataError(DataError::PathNotValid, QStringLiteral("No se ha indicado el archivo de la base de datos."));
    const QFileInfo info(path);
    if (!info.dir().exists())
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("La ruta de acceso '%1' no es válida.").arg(info.absolutePath()));
    if (info.isDir())
        throw DataError(DataError::PathNotValid,
                        QStringLiteral("'%1' es una carpeta, no un archivo de base de datos.").arg(path));
    if (!info.exists())
        throw DataError(DataError::FileNotFound,
                        QStringLiteral("No se encuentra el archivo '%1'.").arg(path));

    sqlite3* raw = nullptr;
    const int openFlags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, openFlags, nullptr);
    std::shared_ptr<Database> db(new Database(raw, path, readOnly));
    if (rc != SQLITE_OK)
        throw DataError(DataError::Other,
                        QStringLiteral("No se puede abrir el archivo '%1'; compruebe que tiene permiso para usarlo "
                                       "(código %2 de SQLite).")
                            .arg(path)
                            .arg(rc));
    sqlite3_busy_timeout(raw, 5000);

    // Look before touching anything: a file that is not one of the suite's
    // databases is left exactly as it is.
    sqlite3_stmt* stmt = nullptr;
    int prc = sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr);
    bool suite = false;
    if (prc == SQLITE_OK) {
        while ((prc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (Schema::findTable(name))
                suite = true;
        }
    }
    sqlite3_finalize(stmt);
    if (prc == SQLITE_NOTADB)
        throw DataError(DataError::NotADatabase,
                        QStringLiteral("El archivo '%1' no es una base de datos reconocible.").arg(fileName(path)));
    if (prc != SQLITE_DONE && prc != SQLITE_OK)
        db->fail(prc, QStringLiteral("open"));
    if (!suite)
        throw DataError(DataError::NotSuiteDatabase,
                        QStringLiteral("El archivo '%1' no contiene las tablas de Torvel98.").arg(fileName(path)));

    if (!readOnly) {
        sqlite3_stmt* mode = nullptr;
        QString journal;
        if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK
            && sqlite3_step(mode) == SQLITE_ROW)
            journal = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)));
        sqlite3_finalize(mode);
        if (journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            db->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    registerFunctions(raw);
    return db;
}

void Database::exec(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(rc, sql);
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
        throw DataError(DataError::ReadOnly,
                        QStringLiteral("La base de datos '%1' está abierta solo para lectura.").arg(fileName(path_)));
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
                            .arg(fileName(path_))
                            .arg(rc));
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
                            .arg(fileName(path_))
                            .arg(rc));
    }
}

} // namespace torvel
