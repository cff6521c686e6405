#pragma once

#include <QString>

namespace torvel {

// The data directory shared by every program of the suite: application
// "Torvel98", section "General", key "DirData", in the user's settings
// (under XDG_CONFIG_HOME). Absent, it is the program's directory followed
// by "/datos".
namespace Settings {

QString defaultDataDirectory();
QString dataDirectory();
void setDataDirectory(const QString& dir);

} // namespace Settings
} // namespace torvel
