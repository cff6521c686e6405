#include "Settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace torvel::Settings {

namespace {

const QString kKey = QStringLiteral("DirData");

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
    return QCoreApplication::applicationDirPath() + QStringLiteral("/datos");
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

} // namespace torvel::Settings
