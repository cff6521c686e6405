/*
 * Mounts a tmpfs of the given size on a folder and keeps strerror's text when the mount fails. The
 * destructor unmounts it only if it was mounted, and fill() uses up the free space with one file.
 */
#include "support/SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace torvel::test {

SmallDisk::SmallDisk(const QString& folder, int kibibytes) : folder_(folder)
{
    // For 512 kibibytes the options read "size=512k,mode=0777"; the mode lets any user write in
    // its root.
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0777";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        == 0)
        mounted_ = true;
    else
        why_ = QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(folder_ + QStringLiteral("/.relleno")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    // Whole 4096-byte blocks until a write fails.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // True only when the block loop stopped on ENOSPC, not on some other error.
    const bool full = errno == ENOSPC;
    // Whatever a partial block could still take.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
    return full;
}

} // namespace torvel::test
