#include "Settings.h"

#include "store/DataLocation.h"
#include "store/pg/ServerLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace torvel::Settings {

namespace {

const QString kKey = QStringLiteral("DirData");
const QString kServer = QStringLiteral("Servidor");
QString g_programDirectory;

// The file is named explicitly instead of through QSettings' organisation
// and application names: QSettings fixes the user folder at its first use,
// while the location is looked up here on every call, so a process that
// changes XDG_CONFIG_HOME (the tests do) reads and writes its own file.
// The path is the same one QSettings would choose: <config>/Torvel98/Torvel98.ini.
QString settingsFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/Torvel98/Torvel98.ini");
}

} // namespace

QString defaultDataDirectory()
{
    const QString programs = programDirectory();
    const QFileInfo beside(programs + QStringLiteral("/datos"));
    const QFileInfo folder(programs);
    const bool canHold = beside.exists() ? beside.isDir() && beside.isWritable()
                                         : folder.isDir() && folder.isWritable();
    if (canHold)
        return beside.filePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Torvel98/datos");
}

QString dataDirectory()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(kKey, defaultDataDirectory()).toString();
}

void setDataDirectory(const QString& dir)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kKey, dir);
    settings.sync();
}

QString server()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(kServer).toString().trimmed();
}

void setServer(const QString& connection)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    if (connection.trimmed().isEmpty())
        settings.remove(kServer);
    else
        settings.setValue(kServer, connection);
    settings.sync();
}

std::shared_ptr<DataLocation> dataLocation()
{
    const QString connection = server();
    if (!connection.isEmpty())
        return std::make_shared<ServerLocation>(connection);
    return std::make_shared<DirectoryLocation>(dataDirectory());
}

bool isDataDirectorySet()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.contains(kKey);
}

QString programDirectory()
{
    return g_programDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : g_programDirectory;
}

void setProgramDirectory(const QString& dir)
{
    g_programDirectory = dir;
}

} // namespace torvel::Settings
