#include "store/DataCopies.h"

#include "domain/UserText.h"
#include "output/OutputFile.h"
#include "store/CopyRotation.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/ExclusiveUse.h"
#include "store/SavedFiles.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvel {

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");
// What lies beside a data file while a connection has it open, or after a
// crash: it belongs with the file.
const QStringList companions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
// A new file of a restore, beside the one it replaces.
const QString freshSuffix = QStringLiteral(".restaurando");
// The note of a restore under way, in the folder of the copies.
const QString noteName = QStringLiteral("restauracion-en-curso");
// Held while a copy of the day is made or set right, by one process at a time.
const QString lockName = QStringLiteral(".copia-del-dia.bloqueo");
// How long a program waits for a restore that another one is finishing.
constexpr int restoreWaitMs = 10000;

QString shown(const QString& path)
{
    return UserText::visible(QDir::toNativeSeparators(path));
}

// A sentence used inside another one: without its final full stops.
QString clause(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// A sentence with its one final full stop, to be followed by another.
QString sentence(const QString& text)
{
    const QString body = clause(text);
    return body.isEmpty() ? body : body + QLatin1Char('.');
}

[[noreturn]] void failWith(const QString& description)
{
    throw DataError(DataError::Other, description);
}

void makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        failWith(QStringLiteral("No se puede crear la carpeta '%1'.").arg(shown(folder)));
}

void removeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        QDir(folder).removeRecursively();
}

// Whether anything is at path, a link that leads nowhere included.
bool somethingAt(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool rename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The entries of a folder on the disk, so that what was renamed stays
// renamed after a power cut; best effort, as some file systems cannot.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Whether two paths lead to one file (a link, a hard link, the same folder
// by another way).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa;
    struct stat sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The tests that kill a process in the middle of a restore or of a copy of
// the day stop it at a step of its own: with TORVEL_TEST_STOP_AT naming
// that step, the process says "parado en <step>" on standard error and
// waits there until it is killed. Nothing but those tests sets it.
void stopHereForTests(const char* step)
{
    static const QByteArray wanted = qgetenv("TORVEL_TEST_STOP_AT");
    if (wanted.isEmpty() || wanted != step)
        return;
    std::fprintf(stderr, "parado en %s\n", step);
    std::fflush(stderr);
    for (;;)
        ::pause();
}

// The note of a restore under way: its state, the copy, the folder that
// receives the files there were, and the files.
struct RestoreNote {
    enum class State { Preparing, Placing };
    State state = State::Preparing;
    QString copy;
    QString aside;
    QStringList files;
};

QString noteText(const RestoreNote& note)
{
    QString text = QStringLiteral("estado=%1\ncopia=%2\naparte=%3\n")
                       .arg(note.state == RestoreNote::State::Placing ? QStringLiteral("poniendo")
                                                                      : QStringLiteral("preparando"),
                            note.copy, note.aside);
    for (const QString& file : note.files)
        text += QStringLiteral("archivo=") + file + QLatin1Char('\n');
    return text;
}

// Written whole or not at all, and on the disk before the work it tells of.
void writeNote(const QString& path, const RestoreNote& note)
{
    OutputFile file(path);
    if (!file.open() || file.write(noteText(note).toUtf8()) < 0 || !file.commit())
        failWith(QStringLiteral("No se puede escribir la nota de la restauración '%1': %2.")
                     .arg(shown(path), clause(file.why())));
}

RestoreNote readNote(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failWith(QStringLiteral("No se puede leer la nota de una restauración que quedó a medias ('%1').")
                     .arg(shown(path)));
    RestoreNote note;
    bool stated = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("estado")) {
            stated = value == QLatin1String("poniendo") || value == QLatin1String("preparando");
            note.state = value == QLatin1String("poniendo") ? RestoreNote::State::Placing
                                                            : RestoreNote::State::Preparing;
        } else if (key == QLatin1String("copia")) {
            note.copy = value;
        } else if (key == QLatin1String("aparte")) {
            note.aside = value;
        } else if (key == QLatin1String("archivo") && Schema::fileNames().contains(value)) {
            note.files << value;
        }
    }
    if (!stated || note.aside.isEmpty() || note.files.isEmpty())
        failWith(QStringLiteral("La nota de una restauración que quedó a medias ('%1') está incompleta; revise la "
                                "carpeta de datos a mano.")
                     .arg(shown(path)));
    return note;
}

void removeNote(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
    syncFolder(QFileInfo(path).absolutePath());
}

// What a note being written when its program was killed left beside it
// (OutputFile's new file, never renamed into place); under the hold of the
// files, no restore is writing one.
void removeNoteLeftovers(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QLatin1Char('.') + noteName + QStringLiteral(".*.parcial")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        QFile::remove(folder + QLatin1Char('/') + name);
}

} // namespace

DataCopies::DataCopies(const QString& dataDirectory) : dir_(QDir::cleanPath(dataDirectory))
{
}

QString DataCopies::folder() const
{
    return dir_ + QStringLiteral("/copias");
}

QString DataCopies::folderOf(const QDate& day) const
{
    return folder() + QLatin1Char('/') + day.toString(dayFormat);
}

QString DataCopies::notePath() const
{
    return folder() + QLatin1Char('/') + noteName;
}

QString DataCopies::refusalInto(const QString& target) const
{
    for (const QString& file : Schema::fileNames()) {
        const QString inTheWay = OutputFile::inTheWay(target + QLatin1Char('/') + file);
        if (!inTheWay.isEmpty())
            return QStringLiteral("Ya existe '%1'; no se copia nada encima.").arg(shown(inTheWay));
    }
    return QString();
}

void DataCopies::makeInto(const QString& target) const
{
    const QString refused = refusalInto(target);
    if (!refused.isEmpty())
        throw DataError(DataError::AlreadyExists, refused);
    makeFolder(target);
    for (const QString& file : Schema::fileNames())
        Database::open(dir_ + QLatin1Char('/') + file, true)->backupTo(target + QLatin1Char('/') + file);
    syncFolder(target);
}

// Made whole in a hidden folder (".AAAA-MM-DD.parcial"), which becomes
// ".AAAA-MM-DD.nueva" once complete; then the former copy of the day
// steps aside (".AAAA-MM-DD.anterior") and the new one takes its name.
// A process stopped anywhere in this leaves folders from which
// settleDaysLocked() makes the day's copy whole again.
QString DataCopies::makeDaily(const QDate& today) const
{
    makeFolder(folder());
    QLockFile lock(folder() + QLatin1Char('/') + lockName);
    lock.setStaleLockTime(0); // only a holder that is gone leaves it stale
    if (!lock.tryLock(60000))
        failWith(QStringLiteral("Otro programa está haciendo la copia de los datos en '%1'.").arg(shown(folder())));
    settleDaysLocked();

    const QString name = today.toString(dayFormat);
    const QString partial = folder() + QStringLiteral("/.") + name + QStringLiteral(".parcial");
    const QString fresh = folder() + QStringLiteral("/.") + name + QStringLiteral(".nueva");
    const QString old = folder() + QStringLiteral("/.") + name + QStringLiteral(".anterior");
    const QString target = folderOf(today);
    removeFolder(partial);
    try {
        makeInto(partial);
    } catch (...) {
        removeFolder(partial);
        throw;
    }
    if (!rename(partial, fresh)) {
        removeFolder(partial);
        failWith(QStringLiteral("No se puede guardar la copia en '%1'.").arg(shown(target)));
    }
    if (somethingAt(target)) {
        removeFolder(old);
        if (!rename(target, old)) {
            removeFolder(fresh);
            failWith(QStringLiteral("No se puede sustituir la copia '%1'.").arg(shown(target)));
        }
    }
    stopHereForTests("copia-entre-renombres");
    if (!rename(fresh, target)) {
        rename(old, target);
        removeFolder(fresh);
        failWith(QStringLiteral("No se puede guardar la copia en '%1'.").arg(shown(target)));
    }
    syncFolder(folder());
    removeFolder(old);
    rotate(today);
    return target;
}

// What a copy of the day stopped half-way left, set right: a partial copy
// goes; a complete new one takes the day's name; a former one comes back
// when there is no new one, and goes when the day has its copy.
void DataCopies::settleDaysLocked() const
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(\\d{4}-\\d{2}-\\d{2})\\.(parcial|nueva|anterior)$"));
    QStringList leftDays;
    const QStringList names = QDir(folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && !leftDays.contains(m.captured(1)))
            leftDays << m.captured(1);
    }
    for (const QString& day : std::as_const(leftDays)) {
        const QString target = folder() + QLatin1Char('/') + day;
        const QString partial = folder() + QStringLiteral("/.") + day + QStringLiteral(".parcial");
        const QString fresh = folder() + QStringLiteral("/.") + day + QStringLiteral(".nueva");
        const QString old = folder() + QStringLiteral("/.") + day + QStringLiteral(".anterior");
        removeFolder(partial);
        // A new copy is complete when it has its three files and no
        // journal of an unfinished write beside one.
        bool whole = QFileInfo(fresh).isDir();
        for (const QString& file : Schema::fileNames())
            whole = whole && QFileInfo(fresh + QLatin1Char('/') + file).isFile()
                 && !somethingAt(fresh + QLatin1Char('/') + file + QStringLiteral("-journal"));
        if (whole) {
            if (somethingAt(target)) {
                removeFolder(old);
                if (!rename(target, old))
                    continue;
            }
            if (!rename(fresh, target))
                rename(old, target);
        } else {
            removeFolder(fresh);
            if (!somethingAt(target))
                rename(old, target);
        }
        if (somethingAt(target))
            removeFolder(old);
    }
    if (!leftDays.isEmpty())
        syncFolder(folder());
}

void DataCopies::settleDays() const
{
    if (!QFileInfo(folder()).isDir())
        return;
    static const QRegularExpression pattern(QStringLiteral("^\\.\\d{4}-\\d{2}-\\d{2}\\.(parcial|nueva|anterior)$"));
    const QStringList names = QDir(folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    if (std::none_of(names.cbegin(), names.cend(), [](const QString& n) { return pattern.match(n).hasMatch(); }))
        return;
    QLockFile lock(folder() + QLatin1Char('/') + lockName);
    lock.setStaleLockTime(0);
    // A copy under way in another program sets its day right itself.
    if (lock.tryLock(5000))
        settleDaysLocked();
}

QList<QDate> DataCopies::listDays() const
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    QList<QDate> found;
    const QStringList names = QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QDate day = QDate::fromString(name, dayFormat);
        if (day.isValid())
            found << day;
    }
    std::sort(found.begin(), found.end(), std::greater<QDate>());
    return found;
}

QList<QDate> DataCopies::days() const
{
    settleDays();
    return listDays();
}

void DataCopies::rotate(const QDate& today) const
{
    const QList<QDate> all = listDays();
    const QList<QDate> stay = CopyRotation::kept(all, today);
    for (const QDate& day : all)
        if (!stay.contains(day))
            removeFolder(folderOf(day));
}

QString DataCopies::unsound(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("no está en la copia");
    try {
        const QStringList problems = Database::open(path, true)->integrityProblems();
        if (!problems.isEmpty())
            return QStringLiteral("está dañado (%1)").arg(UserText::visible(problems.first()));
    } catch (const DataError& e) {
        return e.description();
    }
    return QString();
}

std::optional<QDate> DataCopies::newestSound(const QString& fileName) const
{
    for (const QDate& day : days())
        if (unsound(folderOf(day) + QLatin1Char('/') + fileName).isEmpty())
            return day;
    return std::nullopt;
}

// The new files are written beside the present ones first, under a note
// that says so ("preparando"); once they are all written, the note says
// they are to be put in place ("poniendo"), and then, while no connection
// can have the present ones open, each present file is moved aside with
// its -wal and -shm (an old -wal beside a new file would be read into it)
// and the new one renamed into its place. Renames open nothing, so the
// locks held on the present files stay until the end. The note goes last.
QString DataCopies::restore(const QString& copyFolder, const QStringList& fileNames) const
{
    QStringList current;
    for (const QString& file : fileNames)
        current << dir_ + QLatin1Char('/') + file;
    if (sameFile(copyFolder, dir_))
        failWith(QStringLiteral("La copia '%1' es la propia carpeta de datos: no hay nada que restaurar. No se ha "
                                "cambiado nada.")
                     .arg(shown(copyFolder)));
    for (int i = 0; i < fileNames.size(); ++i) {
        const QString copy = copyFolder + QLatin1Char('/') + fileNames.at(i);
        if (sameFile(copy, current.at(i)))
            failWith(QStringLiteral("El archivo %1 de la copia '%2' es el mismo archivo de datos que tendría que "
                                    "sustituir. No se ha cambiado nada.")
                         .arg(fileNames.at(i), shown(copyFolder)));
        const QString why = unsound(copy);
        if (!why.isEmpty())
            failWith(QStringLiteral("La copia de %1 en '%2' no sirve: %3. No se ha cambiado nada.")
                         .arg(fileNames.at(i), shown(copyFolder), clause(why)));
    }
    const auto refused = [](const DataError& e) {
        return DataError(e.number(), sentence(e.description()) + QStringLiteral(" No se ha cambiado nada."));
    };
    // What an earlier restore left half-done is set right first.
    try {
        finishInterrupted();
    } catch (const DataError& e) {
        throw refused(e);
    }
    const std::unique_ptr<ExclusiveUse> held = [&] {
        try {
            return ExclusiveUse::take(current);
        } catch (const DataError& e) {
            throw refused(e);
        }
    }();

    removeNoteLeftovers(folder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = folder() + QStringLiteral("/antes-de-restaurar-") + stamp;
    for (int n = 2; somethingAt(aside); ++n)
        aside = folder() + QStringLiteral("/antes-de-restaurar-%1-%2").arg(stamp).arg(n);
    RestoreNote note{RestoreNote::State::Preparing, copyFolder, aside, fileNames};
    makeFolder(folder());
    writeNote(notePath(), note);

    const auto rollBack = [&] {
        for (const QString& path : std::as_const(current))
            for (const QString& suffix : companions)
                QFile::remove(path + freshSuffix + suffix);
        QDir().rmdir(aside);
        removeNote(notePath());
    };
    try {
        for (int i = 0; i < fileNames.size(); ++i) {
            const QString fresh = current.at(i) + freshSuffix;
            for (const QString& suffix : companions)
                QFile::remove(fresh + suffix);
            Database::open(copyFolder + QLatin1Char('/') + fileNames.at(i), true)->backupTo(fresh);
            stopHereForTests("restaurar-preparando");
        }
        syncFolder(dir_);
        makeFolder(aside);
        note.state = RestoreNote::State::Placing;
        writeNote(notePath(), note);
    } catch (...) {
        rollBack();
        throw;
    }

    QList<QPair<QString, QString>> moved;  // present files moved aside: from, to
    QList<QPair<QString, QString>> placed; // new files put in place: from, to
    try {
        for (int i = 0; i < fileNames.size(); ++i) {
            const QString& path = current.at(i);
            for (const QString& suffix : companions) {
                if (!somethingAt(path + suffix))
                    continue;
                const QString to = aside + QLatin1Char('/') + fileNames.at(i) + suffix;
                if (!rename(path + suffix, to))
                    failWith(QStringLiteral("No se puede apartar '%1'.").arg(shown(path + suffix)));
                moved.append({path + suffix, to});
            }
            if (!rename(path + freshSuffix, path))
                failWith(QStringLiteral("No se puede poner la copia en '%1'.").arg(shown(path)));
            placed.append({path + freshSuffix, path});
            if (i + 1 < fileNames.size())
                stopHereForTests("restaurar-entre-archivos");
        }
    } catch (...) {
        // Everything back as it was; should that fail too, the note stays
        // and the next start finishes the restore.
        bool back = true;
        for (auto it = placed.crbegin(); it != placed.crend(); ++it)
            back = rename(it->second, it->first) && back;
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            back = rename(it->second, it->first) && back;
        if (back)
            rollBack();
        throw;
    }
    syncFolder(dir_);
    syncFolder(aside);
    removeNote(notePath());
    return aside;
}

QString DataCopies::finishInterrupted() const
{
    settleDays();
    if (!somethingAt(notePath()))
        return QString();
    const RestoreNote note = readNote(notePath());
    QStringList files;
    for (const QString& file : std::as_const(note.files))
        files << dir_ + QLatin1Char('/') + file;
    // The restore may still be under way in another program, which holds
    // the files: it is waited for a little.
    std::unique_ptr<ExclusiveUse> held;
    const QDeadlineTimer deadline(restoreWaitMs);
    while (!held) {
        try {
            held = ExclusiveUse::take(files);
        } catch (const DataError& e) {
            if (!somethingAt(notePath()))
                return QString();
            if (e.number() != DataError::Locked || deadline.hasExpired())
                throw DataError(e.number(),
                                QStringLiteral("Una restauración de la copia '%1' quedó a medias y hay que terminarla "
                                               "antes de usar los datos. %2")
                                    .arg(shown(note.copy), sentence(e.description())));
            QThread::msleep(100);
        }
    }
    if (!somethingAt(notePath()))
        return QString(); // finished by its own program meanwhile
    return settleRestoreLocked();
}

// Under the hold of the files: the restore of the note finished, when its
// new files were all written, or undone.
QString DataCopies::settleRestoreLocked() const
{
    const RestoreNote note = readNote(notePath());
    removeNoteLeftovers(folder());
    if (note.state == RestoreNote::State::Preparing) {
        for (const QString& file : note.files)
            for (const QString& suffix : companions)
                QFile::remove(dir_ + QLatin1Char('/') + file + freshSuffix + suffix);
        QDir().rmdir(note.aside);
        removeNote(notePath());
        return QStringLiteral("Una restauración de la copia '%1' se interrumpió antes de cambiar los datos; se ha "
                              "deshecho y los datos siguen como estaban.")
            .arg(shown(note.copy));
    }
    makeFolder(note.aside);
    for (const QString& file : note.files) {
        const QString path = dir_ + QLatin1Char('/') + file;
        if (!somethingAt(path + freshSuffix))
            continue; // already in place
        for (const QString& suffix : companions) {
            if (!somethingAt(path + suffix))
                continue;
            const QString to = note.aside + QLatin1Char('/') + file + suffix;
            if (somethingAt(to) || !rename(path + suffix, to))
                failWith(QStringLiteral("Una restauración de la copia '%1' quedó a medias y no se puede terminar: no "
                                        "se puede apartar '%2'.")
                             .arg(shown(note.copy), shown(path + suffix)));
        }
        if (!rename(path + freshSuffix, path))
            failWith(QStringLiteral("Una restauración de la copia '%1' quedó a medias y no se puede terminar: no se "
                                    "puede poner la copia en '%2'.")
                         .arg(shown(note.copy), shown(path)));
    }
    syncFolder(dir_);
    syncFolder(note.aside);
    removeNote(notePath());
    return QStringLiteral("Se ha terminado de restaurar la copia '%1', que se interrumpió a medias; los archivos que "
                          "había están en '%2'.")
        .arg(shown(note.copy), shown(note.aside));
}

QStringList DataCopies::afterSaves(const QDate& today)
{
    QStringList directories;
    for (const QString& path : SavedFiles::paths()) {
        const QString dir = QFileInfo(path).absolutePath();
        if (!directories.contains(dir))
            directories << dir;
    }
    QStringList failures;
    for (const QString& dir : std::as_const(directories)) {
        try {
            DataCopies(dir).makeDaily(today);
        } catch (const DataError& e) {
            failures << QStringLiteral("No se ha hecho la copia de los datos de '%1': %2").arg(shown(dir), e.description());
        }
    }
    return failures;
}

} // namespace torvel
