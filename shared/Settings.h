#pragma once

#include <QString>
#include <memory>

namespace torvel {

class DataLocation;

// The data directory shared by every program of the suite: application
// "Torvel98", section "General", key "DirData", in the user's settings
// (under XDG_CONFIG_HOME).
namespace Settings {

// Without the setting: "datos" beside the programs when their folder can
// hold it (it stands there already and takes writes, or the programs' folder
// takes new files); else, as for programs installed where the user cannot
// write, the user's data folder: $XDG_DATA_HOME/Torvel98/datos
// (~/.local/share/Torvel98/datos).
QString defaultDataDirectory();
QString dataDirectory();
void setDataDirectory(const QString& dir);
// The database server of a club (section "General", key "Servidor"): a
// connection string or URI of PostgreSQL, empty when the data is kept in
// files. Never a password: PostgreSQL's own password or service file
// keeps it.
QString server();
void setServer(const QString& connection);
// Where every program finds its data: the server when one is set, else
// the data directory.
std::shared_ptr<DataLocation> dataLocation();
// Whether the setting has been stored (by a relocation, a new data
// directory, or the user).
bool isDataDirectorySet();

// The folder the programs stand in: the running program's own unless set
// here (tests point it at a folder of their own; "" resets).
QString programDirectory();
void setProgramDirectory(const QString& dir);

} // namespace Settings
} // namespace torvel
