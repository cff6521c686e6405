#include "store/SavedFiles.h"

#include <QDir>
#include <QFileInfo>

namespace torvel::SavedFiles {

namespace {

QStringList& saved()
{
    static QStringList paths;
    return paths;
}

} // namespace

void note(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!saved().contains(clean))
        saved() << clean;
}

QStringList paths()
{
    return saved();
}

void forget()
{
    saved().clear();
}

} // namespace torvel::SavedFiles
