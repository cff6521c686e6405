#pragma once

#include <QString>

namespace torvel::test {

// A small file system of its own (tmpfs) mounted on a folder the test
// made, to fill a disk without touching the machine's: mounted while this
// object lives, when the test may mount (root, as CI runs); otherwise
// isMounted() is false and the test skips.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    QString why() const { return why_; }
    // Fills what is left of it with a file of its own.
    bool fill();

private:
    QString folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace torvel::test
