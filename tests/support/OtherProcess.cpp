/*
 * Starts the store helper with "lock" and the path and reads its first line. The destructor closes
 * the helper's input and kills it if it is still running after ten seconds.
 */
#include "support/OtherProcess.h"

#include <QCoreApplication>
#include <QProcess>

namespace torvel::test {

QString storeHelperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/torvel-store-helper");
}

LockedFile::LockedFile(const QString& path) : process_(std::make_unique<QProcess>())
{
    process_->start(storeHelperPath(), {QStringLiteral("lock"), path});
    while (process_->waitForReadyRead(10000)) {
        if (process_->canReadLine()) {
            // Only a first line reading "locked" counts as the lock taken.
            locked_ = process_->readLine().trimmed() == "locked";
            break;
        }
    }
    if (!locked_)
        error_ = QString::fromLocal8Bit(process_->readAllStandardError()) + process_->errorString();
}

LockedFile::~LockedFile()
{
    process_->closeWriteChannel();
    if (!process_->waitForFinished(10000))
        process_->kill();
    process_->waitForFinished(10000);
}

} // namespace torvel::test
