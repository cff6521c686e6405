#include "store/SavedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace torvel::SavedFiles {

namespace {

// Connections of other threads (a reader in the background) commit too.
QMutex& guard()
{
    static QMutex mutex;
    return mutex;
}

QStringList& saved()
{
    static QStringList paths;
    return paths;
}

} // namespace

void note(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QMutexLocker lock(&guard());
    if (!saved().contains(clean))
        saved() << clean;
}

QStringList paths()
{
    const QMutexLocker lock(&guard());
    return saved();
}

void forget()
{
    const QMutexLocker lock(&guard());
    saved().clear();
}

} // namespace torvel::SavedFiles
