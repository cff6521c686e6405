#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace torvel {

// A file the suite writes that is not a data file: a document in PDF, a
// table in CSV, a note of work under way. Every such file is written
// through this one rule, in the windows and in torvel-datos alike:
//  - the path is resolved first (every symbolic link, "." and ".."), and
//    the file it leads to is the one written;
//  - a data file of the suite ("criadores.mdb", "variedad.mdb",
//    "parejas.mdb") or one of its companions (-wal, -shm, -journal), in
//    whatever folder, is refused: nothing written here ever takes the
//    place of data;
//  - so is anything there that is not a regular file (a folder, a device,
//    a pipe, a socket): nothing is written into it nor renamed over it;
//  - what is written goes to a new file beside the target, which takes
//    the target's name only once all of it is written and flushed to the
//    disk. A failed write (a full disk among them), flush or rename fails
//    the whole file, is told in Spanish, and leaves the target as it was.
// The target is never opened: a data file this process may hold through
// SQLite is looked at, never opened and closed by other means.
class OutputFile : public QIODevice {
public:
    enum class Failure {
        None,
        Refused,    // the target may not be written: a data file, not a regular file, no folder
        WriteFailed // the target may be written, but writing failed
    };

    explicit OutputFile(const QString& path);
    // A file neither committed nor cancelled is removed.
    ~OutputFile() override;

    // Resolves and checks the target, then makes the new file beside it.
    // False, with failure() and why(), when it may not or cannot.
    bool open();
    // The same, for whoever opens a device to write into it.
    bool open(OpenMode mode) override { return (mode & WriteOnly) && !(mode & ReadOnly) && open(); }
    // Everything written put in the target's place, on the disk. False,
    // with failure() and why(), when any step failed; the target is then
    // as it was.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    Failure failure() const { return failure_; }
    // Why not, in Spanish, as a clause (no final stop) that names the file.
    QString why() const { return why_; }
    // The path as given, and the file it leads to (once open() ran).
    QString path() const { return path_; }
    QString target() const { return target_; }

    // The path with every link, "." and ".." resolved, also where the
    // file itself does not exist yet (its folder resolved, its name kept).
    // Empty when it cannot be resolved (no such folder, a loop of links).
    static QString resolved(const QString& path);
    // Whether a file name is that of a data file of the suite or of one of
    // its companions (letter case aside).
    static bool isDataFileName(const QString& fileName);
    // For a file that another writer makes anew (a copy of the data
    // through SQLite): what is in the way of path, itself or one of its
    // companions (-wal, -shm, -journal), even a link that leads nowhere;
    // empty when nothing is.
    static QString inTheWay(const QString& path);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool refuse(const QString& why);
    bool fail(const QString& what, int error);
    bool flushBuffer();
    void discard();

    QString path_;
    QString target_;
    QString temporary_;
    int fd_ = -1;
    QByteArray buffer_;
    Failure failure_ = Failure::None;
    QString why_;
};

} // namespace torvel
