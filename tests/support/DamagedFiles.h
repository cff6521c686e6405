#pragma once

#include "support/OrdinaryUser.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>

namespace torvel::test {

class ScriptedPrompts;
class TestData;

// The ways one data file can be damaged, foreign or out of reach, and what
// the load of a window that binds it must do: show its message, ask where
// the file is, or bind (a file that can only be read is read). In every
// case nothing crashes and the folder is left byte for byte as it was.
struct DamagedFile {
    enum class Outcome { Message, Relocation, Bound };

    QString name;
    // Damages file (a name such as "parejas.mdb") in the data directory;
    // what it returns is kept until the check ends (a lock held by another
    // process, permissions to put back).
    std::function<std::shared_ptr<void>(TestData& data, const QString& file)> damage;
    Outcome outcome = Outcome::Message;
    int number = 0; // Message: the error's number and its description for a file
    std::function<QString(const QString& file)> description;
    bool needsOrdinaryUser = false; // permissions mean nothing to root
};

QList<DamagedFile> damagedFiles();
// The case of this name (an empty case for a name not in the table).
DamagedFile damagedFile(const QString& name);
// The rows "damage, file" of a load test over these files, in the columns
// "damage" and "file" it adds.
void addDamagedRows(const QStringList& files);

// Every entry of a folder with its bytes, or its kind when it is not a
// regular file (a pipe is never read).
QMap<QString, QByteArray> folderSnapshot(const QString& dir);

// Damages one file of data's directory as the case says, runs a window's
// load and checks it: load() opens a window on that directory, returns
// true when it bound every source, and closes the window again before it
// returns (open sources keep -wal and -shm files); message() gives the text the
// window shows for an unexpected error (number and description). The
// prompts are scripted here: the message, or the file dialog (cancelled).
// Failures are reported through QTest; the caller may QSKIP when the case
// needs an ordinary user and has none.
void checkDamagedLoad(const DamagedFile& damaged, const QString& file, TestData& data,
                      const std::function<QString(int number, const QString& description)>& message,
                      const std::function<bool()>& load);

} // namespace torvel::test

// In a test function over addDamagedRows' table: fetches the row's case as
// damaged and its file as file, and skips the row when it needs an ordinary
// user and the test runs as root.
#define TORVEL_FETCH_DAMAGED(damaged, file) \
    QFETCH(QString, damage); \
    QFETCH(QString, file); \
    const torvel::test::DamagedFile damaged = torvel::test::damagedFile(damage); \
    if (damaged.needsOrdinaryUser && !torvel::test::isOrdinaryUser()) \
        QSKIP("runs as root, which writes through every permission bit, and cannot become another user here")
