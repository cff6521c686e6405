#pragma once

#include <QString>

#include <memory>

class QProcess;

namespace torvel::test {

// torvel-store-helper, built beside the test programs: another process
// working on a data file (see tests/helpers/StoreHelper.cpp).
QString storeHelperPath();

// Another program that keeps a data file locked while this object lives.
class LockedFile {
public:
    explicit LockedFile(const QString& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // False when the helper could not take the lock.
    bool isLocked() const { return locked_; }
    QString error() const { return error_; }

private:
    std::unique_ptr<QProcess> process_;
    bool locked_ = false;
    QString error_;
};

} // namespace torvel::test
