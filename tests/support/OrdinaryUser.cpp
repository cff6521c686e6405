#include "support/OrdinaryUser.h"

#include <QByteArray>
#include <QList>

#include <climits>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace torvel::test {

namespace {

#ifdef Q_OS_LINUX
// Every folder from the root down to dir can be passed through by others.
bool reachableByOthers(const QByteArray& dir)
{
    char resolved[PATH_MAX];
    if (!::realpath(dir.constData(), resolved))
        return false;
    QByteArray path(resolved);
    while (!path.isEmpty()) {
        struct stat info;
        if (::stat(path.constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
        const qsizetype slash = path.lastIndexOf('/');
        path.truncate(slash <= 0 ? 0 : slash);
    }
    return true;
}

QByteArray folderOf(const QByteArray& file)
{
    char resolved[PATH_MAX];
    if (!::realpath(file.constData(), resolved))
        return QByteArray();
    QByteArray path(resolved);
    path.truncate(qMax(qsizetype(1), path.lastIndexOf('/')));
    return path;
}
#endif

} // namespace

void becomeOrdinaryUser(const char* argv0)
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0)
        return;
    QList<QByteArray> folders{folderOf(argv0)};
    if (const char* bin = std::getenv("TORVEL_BIN_DIR"))
        folders << QByteArray(bin);
    for (const QByteArray& folder : folders)
        if (folder.isEmpty() || !reachableByOthers(folder))
            return;
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
        std::abort(); // half a change of user is worse than none
    // A changed user makes the process undumpable, which would keep the
    // leak checker of a sanitizer build from looking at its own threads.
    ::prctl(PR_SET_DUMPABLE, 1);
    // The folders of root's session are not this user's.
    ::unsetenv("XDG_RUNTIME_DIR");
#else
    Q_UNUSED(argv0);
#endif
}

bool isOrdinaryUser()
{
#ifdef Q_OS_UNIX
    return ::geteuid() != 0;
#else
    return true;
#endif
}

} // namespace torvel::test
