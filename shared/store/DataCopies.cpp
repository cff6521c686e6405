#include "store/DataCopies.h"

#include "domain/UserText.h"
#include "store/CopyRotation.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/ExclusiveUse.h"
#include "store/SavedFiles.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace torvel {

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");
// What lies beside a data file while a connection has it open, or after a
// crash: it belongs with the file.
const QStringList companions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

QString shown(const QString& path)
{
    return UserText::visible(QDir::toNativeSeparators(path));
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

void DataCopies::makeInto(const QString& target) const
{
    for (const QString& file : Schema::fileNames())
        if (QFileInfo::exists(target + QLatin1Char('/') + file))
            failWith(QStringLiteral("Ya existe '%1'; no se copia nada encima.").arg(shown(target + QLatin1Char('/') + file)));
    makeFolder(target);
    for (const QString& file : Schema::fileNames())
        Database::open(dir_ + QLatin1Char('/') + file, true)->backupTo(target + QLatin1Char('/') + file);
}

// Made aside and then put in place with a rename, so that the folder of a
// day holds either the former copy or the whole new one.
QString DataCopies::makeDaily(const QDate& today) const
{
    const QString name = today.toString(dayFormat);
    const QString fresh = folder() + QStringLiteral("/.") + name + QStringLiteral(".nueva");
    const QString old = folder() + QStringLiteral("/.") + name + QStringLiteral(".anterior");
    const QString target = folderOf(today);
    removeFolder(fresh);
    try {
        makeInto(fresh);
    } catch (...) {
        removeFolder(fresh);
        throw;
    }
    removeFolder(old);
    if (QFileInfo::exists(target) && !QDir().rename(target, old)) {
        removeFolder(fresh);
        failWith(QStringLiteral("No se puede sustituir la copia '%1'.").arg(shown(target)));
    }
    if (!QDir().rename(fresh, target)) {
        QDir().rename(old, target);
        removeFolder(fresh);
        failWith(QStringLiteral("No se puede guardar la copia en '%1'.").arg(shown(target)));
    }
    removeFolder(old);
    rotate(today);
    return target;
}

QList<QDate> DataCopies::days() const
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

void DataCopies::rotate(const QDate& today) const
{
    const QList<QDate> all = days();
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

// The new files are written beside the present ones first; then, while no
// connection can have the present ones open, each is moved aside with its
// -wal and -shm (an old -wal beside a new file would be read into it) and
// the new one renamed into its place. Renames open nothing, so the locks
// held on the present files stay until the end.
QString DataCopies::restore(const QString& copyFolder, const QStringList& fileNames) const
{
    for (const QString& file : fileNames) {
        const QString why = unsound(copyFolder + QLatin1Char('/') + file);
        if (!why.isEmpty())
            failWith(QStringLiteral("La copia de %1 en '%2' no sirve: %3. No se ha cambiado nada.")
                         .arg(file, shown(copyFolder), why));
    }
    QStringList present;
    for (const QString& file : fileNames)
        present << dir_ + QLatin1Char('/') + file;
    const std::unique_ptr<ExclusiveUse> held = [&] {
        try {
            return ExclusiveUse::take(present);
        } catch (const DataError& e) {
            throw DataError(e.number(), e.description() + QStringLiteral(" No se ha cambiado nada."));
        }
    }();

    const QString aside = folder() + QStringLiteral("/antes-de-restaurar-")
                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QStringList written;                  // the new files, beside the present ones
    QList<QPair<QString, QString>> moved; // present files moved aside: from, to
    QList<QPair<QString, QString>> placed; // new files put in place: from, to
    const auto undo = [&] {
        for (auto it = placed.crbegin(); it != placed.crend(); ++it)
            QDir().rename(it->second, it->first);
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            QDir().rename(it->second, it->first);
        for (const QString& path : std::as_const(written))
            for (const QString& suffix : companions)
                QFile::remove(path + suffix);
        QDir().rmdir(aside);
    };
    try {
        for (const QString& file : fileNames) {
            const QString fresh = dir_ + QLatin1Char('/') + file + QStringLiteral(".restaurando");
            for (const QString& suffix : companions)
                QFile::remove(fresh + suffix);
            written << fresh;
            Database::open(copyFolder + QLatin1Char('/') + file, true)->backupTo(fresh);
        }
        makeFolder(aside);
        for (int i = 0; i < fileNames.size(); ++i) {
            const QString& path = present.at(i);
            for (const QString& suffix : companions) {
                const QFileInfo info(path + suffix);
                if (!info.exists() && !info.isSymLink())
                    continue;
                const QString to = aside + QLatin1Char('/') + fileNames.at(i) + suffix;
                if (!QDir().rename(path + suffix, to))
                    failWith(QStringLiteral("No se puede apartar '%1'.").arg(shown(path + suffix)));
                moved.append({path + suffix, to});
            }
            if (!QDir().rename(written.at(i), path))
                failWith(QStringLiteral("No se puede poner la copia en '%1'.").arg(shown(path)));
            placed.append({written.at(i), path});
        }
    } catch (...) {
        undo();
        throw;
    }
    return aside;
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
