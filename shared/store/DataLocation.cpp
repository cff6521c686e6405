#include "store/DataLocation.h"

#include "store/DataError.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvel {

DirectoryLocation::DirectoryLocation(const QString& dir) : dir_(dir)
{
}

std::shared_ptr<Database> DirectoryLocation::open(const QString& fileName, bool readOnly) const
{
    return Database::open(describe(fileName), readOnly);
}

// The folder, a separator and the name: a folder stored with its separator
// at the end (as the relocation stores it) gives the separator twice, which
// the file system reads as one.
QString DirectoryLocation::describe(const QString& fileName) const
{
    if (dir_.isEmpty())
        return fileName;
    return dir_ + QLatin1Char('/') + fileName;
}

void DirectoryLocation::create(const Fill& fill) const
{
    Schema::createDataDirectory(dir_);
    try {
        for (const QString& file : Schema::fileNames()) {
            const auto db = open(file, false);
            if (fill)
                fill(file, db);
        }
    } catch (...) {
        for (const QString& file : Schema::fileNames())
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(describe(file) + suffix);
        throw;
    }
}

std::shared_ptr<DirectoryLocation> DirectoryLocation::ofFile(const QString& path, QString* fileName)
{
    const QFileInfo info(path);
    if (fileName)
        *fileName = info.fileName();
    const QString name = info.fileName();
    // The folder as given, so that the path is the one the user chose.
    QString dir = path.left(path.size() - name.size());
    if (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return std::make_shared<DirectoryLocation>(dir);
}

} // namespace torvel
