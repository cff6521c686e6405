#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace torvel {

// The copies of a data directory, kept in its folder "copias": one folder
// per day, named AAAA-MM-DD, holding the three files. Each file is taken
// through the engine's online backup, so a copy made while other programs
// write is whole and consistent. A program that closes after saving makes
// the copy of the day (afterSaves); the rotation then keeps the last 7
// days and one copy a week for 8 weeks (CopyRotation).
//
// Putting a copy back first moves the files there are, with their -wal
// and -shm, into a folder of their own ("copias/antes-de-restaurar-..."),
// and is refused while any program has one of them open.
//
// Both are all or nothing across a kill or a power cut. The copy of a day
// is made in a hidden folder beside it and renamed into place; a restore
// writes a note ("copias/restauracion-en-curso") before it starts and
// removes it when it is done. What a stopped copy or restore left is set
// right by finishInterrupted(), which the programs run before they open
// the data, torvel-datos before its commands, and every copy and restore
// before its own work: a day's copy is whole, the former or the new one;
// a restore is finished when the new files were all written before it
// stopped, and undone otherwise.
class DataCopies {
public:
    explicit DataCopies(const QString& dataDirectory);

    QString directory() const { return dir_; }
    QString folder() const; // <data directory>/copias
    QString folderOf(const QDate& day) const;

    // Makes the copy of the day, in place of one made earlier that day,
    // then lets the rotation remove the copies it no longer keeps. Returns
    // the copy's folder. Throws DataError; the former copy of the day is
    // kept when the new one fails.
    QString makeDaily(const QDate& today) const;
    // Copies the three files into folder, made when missing; refuses
    // (DataError AlreadyExists) a folder that holds any of them, or
    // anything beside one (a -wal, a -journal, a link).
    void makeInto(const QString& folder) const;
    // Removes the copies that the rotation no longer keeps.
    void rotate(const QDate& today) const;
    // The days of the copies there are, newest first (a copy of the day
    // left half renamed is set right first).
    QList<QDate> days() const;

    // The newest copy in which this file opens as a file of the suite and
    // passes the engine's integrity check; nothing when none does.
    std::optional<QDate> newestSound(const QString& fileName) const;

    // Puts back these files (logical names) from a copy's folder: each must
    // be in the copy, open as a file of the suite and pass the integrity
    // check, and be another file than the one it replaces. The files there
    // are go first into a new folder, whose path is returned. Throws
    // DataError, and changes nothing, when the copy is not sound or while
    // any connection (of another program or of this one) has one of the
    // files open.
    QString restore(const QString& copyFolder, const QStringList& fileNames) const;

    // Sets right what a restore or a copy of the day stopped half-way left
    // (see above). Returns what it did, in Spanish, when it finished or
    // undid a restore; empty otherwise (nothing was pending, or only a
    // day's copy needed it). Throws DataError, touching nothing, when a
    // restore is pending and another program holds the files.
    QString finishInterrupted() const;

    // What a program does when it closes: for each data directory it saved
    // into, the copy of the day. Returns the description of each copy that
    // failed (the others are made all the same).
    static QStringList afterSaves(const QDate& today);

private:
    // Why a copy's file is no sound file of the suite; empty when it is.
    static QString unsound(const QString& path);
    QString notePath() const;
    QString refusalInto(const QString& folder) const;
    QList<QDate> listDays() const;
    void settleDays() const;
    void settleDaysLocked() const;
    QString settleRestoreLocked() const;

    QString dir_;
};

} // namespace torvel
