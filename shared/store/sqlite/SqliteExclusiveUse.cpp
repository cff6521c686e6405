#include "store/ExclusiveUse.h"

#include "store/DataError.h"
#include "domain/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <vector>

namespace torvel {

namespace {

// Every connection to a file of the suite keeps a shared lock on it while
// it is open (the files are kept in WAL mode), and SQLite tells the
// connections of one process apart from each other: an exclusive lock is
// granted only where no connection at all has the file open. The lock is
// taken on the connection's own handle of the file, without reading a
// byte of it, so a damaged file is held as well as a sound one.
class SqliteExclusiveUse final : public ExclusiveUse {
public:
    ~SqliteExclusiveUse() override
    {
        for (const Held& h : held_) {
            if (h.file && h.file->pMethods)
                h.file->pMethods->xUnlock(h.file, SQLITE_LOCK_NONE);
            sqlite3_close_v2(h.db);
        }
    }

    void hold(const QString& path)
    {
        const QString shown = UserText::visible(QFileInfo(path).fileName());
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        held_.push_back({db, nullptr});
        sqlite3_file* file = nullptr;
        if (rc != SQLITE_OK || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
            || !file->pMethods)
            throw DataError(DataError::Other, QStringLiteral("No se puede abrir el archivo '%1' para comprobar si otro "
                                                             "programa lo usa.")
                                                  .arg(shown));
        held_.back().file = file;
        int locked = file->pMethods->xLock(file, SQLITE_LOCK_SHARED);
        if (locked == SQLITE_OK)
            locked = file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE);
        if (locked == SQLITE_BUSY)
            throw DataError(DataError::Locked,
                            QStringLiteral("El archivo '%1' está abierto en otro programa de Torvel98 (o en otra "
                                           "ventana de este); ciérrelo y vuelva a intentarlo.")
                                .arg(shown));
        if (locked != SQLITE_OK)
            throw DataError(DataError::Other, QStringLiteral("No se puede comprobar si otro programa usa el archivo "
                                                             "'%1' (código %2 de SQLite).")
                                                  .arg(shown, QString::number(locked)));
    }

private:
    struct Held {
        sqlite3* db;
        sqlite3_file* file;
    };
    std::vector<Held> held_;
};

} // namespace

std::unique_ptr<ExclusiveUse> ExclusiveUse::take(const QStringList& paths)
{
    auto use = std::make_unique<SqliteExclusiveUse>();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.exists() && info.isFile())
            use->hold(path);
    }
    return use;
}

} // namespace torvel
