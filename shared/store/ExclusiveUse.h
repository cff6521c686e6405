#pragma once

#include <QStringList>
#include <memory>

namespace torvel {

// Data files held so that no other connection to them is open meanwhile,
// of another program or of this one: the engine's own exclusive lock on
// each file, taken through the engine, never by opening and closing the
// file by other means (which would drop this process's locks on it). While
// it is held the files may be moved aside and replaced.
class ExclusiveUse {
public:
    // Throws DataError (Locked) naming the first file that a connection has
    // open. A missing path, or one that is not a regular file (a folder, a
    // pipe), is passed over: no program can have it open as data.
    static std::unique_ptr<ExclusiveUse> take(const QStringList& paths);

    virtual ~ExclusiveUse() = default;
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

protected:
    ExclusiveUse() = default;
};

} // namespace torvel
