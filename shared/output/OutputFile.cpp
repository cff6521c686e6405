/*
 * Writes an output file by way of a temporary file that replaces the target only when complete.
 * open() resolves the path with resolve(), refuses data files and targets that are not regular
 * files, and creates a uniquely named temporary beside the target with O_EXCL. QIODevice writes
 * arrive in writeData(), which gathers them in buffer_ and hands them to the descriptor in chunks;
 * commit() flushes, syncs, closes, checks the target again, renames and syncs the folder. refuse()
 * and fail() keep only the first failure and its Spanish reason, and discard() undoes whatever is
 * half done, also from the destructor.
 */
#include "output/OutputFile.h"

#include "domain/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvel {

namespace {

// The names the programs give their data files, and what lies beside a
// data file while SQLite has it open or after a crash.
const QStringList dataFileNames{QStringLiteral("criadores.mdb"), QStringLiteral("variedad.mdb"),
                                QStringLiteral("parejas.mdb")};
// The empty suffix comes first so that the data file's own name matches as well as its companions,
// both in isDataFileName() and in inTheWay().
const QStringList companions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// Enough for any sound chain of links (the kernel's own limit is 40).
constexpr int maxLinks = 40;
// Once buffer_ holds 64 KiB or more, writeData() passes all of it to the descriptor.
constexpr qsizetype chunk = 1 << 16;

QString shown(const QString& path)
{
    // Native separators and visible() keep a file name readable inside a message; the quotes mark
    // where it begins and ends.
    return QLatin1Char('\'') + UserText::visible(QDir::toNativeSeparators(path)) + QLatin1Char('\'');
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool lstatOf(const QString& path, struct stat& st)
{
    return ::lstat(native(path).constData(), &st) == 0;
}

// What a file that is not a regular one is, for a message.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("una carpeta");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("un dispositivo");
    if (S_ISFIFO(mode))
        return QStringLiteral("una tubería (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("un socket");
    return QStringLiteral("algo que no es un archivo");
}

// An error of the system as a user reads it.
QString systemError(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EDQUOT:
        return QStringLiteral("se ha llenado el espacio de disco que tiene el usuario");
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso para escribir ahí");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case EIO:
        return QStringLiteral("ha fallado la lectura o escritura del disco");
    case EFBIG:
        return QStringLiteral("el archivo es demasiado grande para ese disco");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case EISDIR:
        return QStringLiteral("es una carpeta");
    default:
        // Any other error shows its number and the C library's own text for it.
        return QStringLiteral("error %1 del sistema (%2)")
            .arg(QString::number(error), QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The result of resolve(): path is set only when Resolved, folder only when NoFolder, neither for
// Loop.
struct Resolution {
    enum class Outcome { Resolved, NoFolder, Loop };
    Outcome outcome = Outcome::Resolved;
    QString path;   // resolved, when it is
    QString folder; // the folder that is missing, when none is
};

// The path the way the kernel would follow it, without opening anything:
// the folder through realpath(), then the last name, link after link.
Resolution resolve(const QString& given)
{
    // Each pass of the loop either returns or follows exactly one link, so at most maxLinks + 1
    // names are looked at before the path counts as a loop.
    QString current = QDir::isAbsolutePath(given) ? given : QDir::currentPath() + QLatin1Char('/') + given;
    for (int links = 0; links <= maxLinks; ++links) {
        // Trailing slashes would leave the last name empty: "/a/b/" is looked at as "/a/b", while
        // "/" itself is kept.
        while (current.size() > 1 && current.endsWith(QLatin1Char('/')))
            current.chop(1);
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        // An absolute path always starts with "/", so a slash at 0 means the parent is the root:
        // "/x" gives folder "/" and name "x".
        const QString folder = slash <= 0 ? QStringLiteral("/") : current.left(slash);
        const QString name = current.mid(slash + 1);
        char real[PATH_MAX];
        // realpath() must find the whole path here, since there is no last name to keep apart from
        // its folder.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            // A folder by its very name: itself, resolved.
            if (!::realpath(native(current).constData(), real))
                return {Resolution::Outcome::NoFolder, QString(), current};
            return {Resolution::Outcome::Resolved, QFile::decodeName(real), QString()};
        }
        // Only the folder has to exist; the last name is kept even when nothing by that name is
        // there yet.
        if (!::realpath(native(folder).constData(), real))
            return {Resolution::Outcome::NoFolder, QString(), folder};
        QString base = QFile::decodeName(real);
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        const QString candidate = base + name;
        struct stat st;
        // lstat() does not follow the name, so a missing file and a regular file both end the
        // walk, and only a link goes round again.
        if (!lstatOf(candidate, st) || !S_ISLNK(st.st_mode))
            return {Resolution::Outcome::Resolved, candidate, QString()};
        char link[PATH_MAX];
        // readlink() writes no terminating null, so exactly n bytes are decoded; an empty or
        // failed read is reported as a loop.
        const ssize_t n = ::readlink(native(candidate).constData(), link, sizeof link - 1);
        if (n <= 0)
            return {Resolution::Outcome::Loop, QString(), QString()};
        const QString to = QFile::decodeName(QByteArray(link, n));
        // A relative link target is taken from the link's own resolved folder, and the next pass
        // resolves the new path from the start.
        current = QDir::isAbsolutePath(to) ? to : base + to;
    }
    return {Resolution::Outcome::Loop, QString(), QString()};
}

// Whether a folder's entries are on the disk: best effort, since some
// file systems cannot tell.
void syncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail on anything that is not a folder; every failure here is
    // silently ignored.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

OutputFile::OutputFile(const QString& path) : path_(path)
{
}

OutputFile::~OutputFile()
{
    // A file neither committed nor cancelled still has its temporary, and discard() unlinks it.
    discard();
}

QString OutputFile::resolved(const QString& path)
{
    const Resolution r = resolve(path);
    // Any outcome other than Resolved gives an empty string.
    return r.outcome == Resolution::Outcome::Resolved ? r.path : QString();
}

bool OutputFile::isDataFileName(const QString& fileName)
{
    // Compared in lower case, so "Parejas.MDB-wal" counts as a companion of "parejas.mdb".
    const QString name = fileName.toLower();
    for (const QString& data : dataFileNames)
        for (const QString& suffix : companions)
            if (name == data + suffix)
                return true;
    return false;
}

QString OutputFile::inTheWay(const QString& path)
{
    const QString target = resolved(path);
    // When the path cannot be resolved the given path is checked as it stands; lstat() also
    // reports a link whose target is missing.
    const QString base = target.isEmpty() ? path : target;
    for (const QString& suffix : companions) {
        struct stat st;
        if (lstatOf(base + suffix, st))
            return base + suffix;
    }
    return QString();
}

bool OutputFile::open()
{
    // A second call returns true without checking the target again.
    if (isOpen() || fd_ >= 0)
        return true;
    // Clears the reason left by an earlier failed open() on this same object.
    failure_ = Failure::None;
    why_.clear();
    const Resolution r = resolve(path_);
    if (r.outcome == Resolution::Outcome::NoFolder)
        return refuse(QStringLiteral("no existe la carpeta %1").arg(shown(r.folder)));
    if (r.outcome == Resolution::Outcome::Loop)
        return refuse(QStringLiteral("es un enlace que no lleva a ningún archivo"));
    target_ = r.path;
    // True when links, "." or ".." changed the path; it only chooses which wording names the
    // target in a refusal.
    const bool elsewhere = QFileInfo(path_).absoluteFilePath() != target_;
    const QString name = target_.mid(target_.lastIndexOf(QLatin1Char('/')) + 1);
    if (isDataFileName(name))
        return refuse(elsewhere ? QStringLiteral("lleva a %1, un archivo de datos de Torvel98").arg(shown(target_))
                                : QStringLiteral("es un archivo de datos de Torvel98"));
    struct stat st;
    const bool exists = lstatOf(target_, st);
    if (exists && !S_ISREG(st.st_mode))
        return refuse(elsewhere ? QStringLiteral("lleva a %1, que no es un archivo sino %2")
                                      .arg(shown(target_), kindOf(st.st_mode))
                                : QStringLiteral("no es un archivo sino %1").arg(kindOf(st.st_mode)));

    const QString folder = target_.left(target_.lastIndexOf(QLatin1Char('/')) + 1);
    // Up to 100 random names of the form ".name.<8 hex digits>.parcial" in the target's folder;
    // EEXIST only means the name is taken and another is tried, any other error fails at once.
    // O_NOFOLLOW stops a link standing at the new name from being followed.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder + QLatin1Char('.') + name + QStringLiteral(".%1.parcial")
                                                             .arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                  QLatin1Char('0'));
        fd_ = ::open(native(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            const int error = errno;
            temporary_.clear();
            return fail(QStringLiteral("no se puede crear el archivo en la carpeta %1").arg(shown(folder)), error);
        }
    }
    // All 100 names were taken.
    if (fd_ < 0) {
        temporary_.clear();
        return fail(QStringLiteral("no se puede crear el archivo en la carpeta %1").arg(shown(folder)), EEXIST);
    }
    // A file written again keeps who may read it.
    if (exists)
        ::fchmod(fd_, st.st_mode & 07777);
    // Unbuffered makes QIODevice pass each write straight to writeData(), so buffer_ is the only
    // buffering.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 OutputFile::readData(char*, qint64)
{
    // The device is write-only; every read fails.
    return -1;
}

qint64 OutputFile::writeData(const char* data, qint64 size)
{
    // After the first failure every later write fails too, so a caller cannot go on writing past a
    // lost chunk.
    if (fd_ < 0 || failure_ != Failure::None)
        return -1;
    buffer_.append(data, size);
    // Writes of 40 KiB and then 30 KiB: the first stays in buffer_, the second brings it to 70
    // KiB, at or above 65536, and all 70 KiB are written.
    if (buffer_.size() >= chunk && !flushBuffer())
        return -1;
    return size;
}

bool OutputFile::flushBuffer()
{
    qsizetype done = 0;
    while (done < buffer_.size()) {
        // write() may take only part of the buffer, so the loop goes on from where it stopped; a
        // call cut short by a signal is simply repeated.
        const ssize_t n = ::write(fd_, buffer_.constData() + done, size_t(buffer_.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            buffer_.clear();
            return fail(QString(), error);
        }
        done += n;
    }
    buffer_.clear();
    return true;
}

bool OutputFile::commit()
{
    // commit() without a successful open(): a refusal already recorded by open() is kept,
    // otherwise the reason becomes that the file was never opened.
    if (fd_ < 0) {
        discard();
        if (failure_ == Failure::None) {
            failure_ = Failure::WriteFailed;
            why_ = QStringLiteral("no se ha abierto el archivo");
        }
        return false;
    }
    // Covers both an earlier failed write and the last, partial chunk still in buffer_.
    if (failure_ != Failure::None || !flushBuffer()) {
        discard();
        return false;
    }
    // EINVAL means this file cannot be synced at all, so it is not counted as a failure.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        const int error = errno;
        discard();
        return fail(QString(), error);
    }
    // errno is saved at once, and fd_ is set to -1 before any other step so that discard() does
    // not close the descriptor a second time; EINTR from close() is taken as closed.
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (closed != 0 && closeError != EINTR) {
        discard();
        return fail(QString(), closeError);
    }
    // What is there now may have changed since open().
    struct stat st;
    // A folder or another non-regular file placed at the target since open() must not be replaced
    // by the rename.
    if (lstatOf(target_, st) && !S_ISREG(st.st_mode)) {
        discard();
        return refuse(QStringLiteral("%1 ya no es un archivo sino %2").arg(shown(target_), kindOf(st.st_mode)));
    }
    // The temporary lies in the target's folder, so rename() swaps the name in one step and the
    // target is either the old file or the whole new one.
    if (::rename(native(temporary_).constData(), native(target_).constData()) != 0) {
        const int error = errno;
        discard();
        return fail(QStringLiteral("no se ha podido poner el archivo en su sitio"), error);
    }
    // The temporary's name now belongs to nothing, so discard() from the destructor no longer has
    // a name to unlink.
    temporary_.clear();
    // Syncing the folder puts the rename itself on the disk; it is best effort.
    syncFolder(target_.left(target_.lastIndexOf(QLatin1Char('/')) + 1));
    // After this isOpen() is false, so discard() from the destructor only finds empty fields.
    QIODevice::close();
    return true;
}

void OutputFile::cancel()
{
    discard();
}

bool OutputFile::refuse(const QString& why)
{
    failure_ = Failure::Refused;
    why_ = why;
    return false;
}

bool OutputFile::fail(const QString& what, int error)
{
    // Only the first failure is kept, so the step that broke first gives the reason: "no se puede
    // crear el archivo en la carpeta '…': no queda espacio en el disco".
    if (failure_ == Failure::None) {
        failure_ = Failure::WriteFailed;
        why_ = what.isEmpty() ? systemError(error) : what + QStringLiteral(": ") + systemError(error);
    }
    return false;
}

void OutputFile::discard()
{
    // Each step checks its own field first, so repeated calls do nothing more.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
    buffer_.clear();
    if (isOpen())
        QIODevice::close();
}

} // namespace torvel
