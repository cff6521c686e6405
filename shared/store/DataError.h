#pragma once

#include <QString>
#include <stdexcept>

namespace torvel {

// An error of the data store. The windows tell three conditions apart by
// their number (no current record, file not found, path not valid); every
// other failure carries a number of its own and a Spanish description.
class DataError : public std::runtime_error {
public:
    enum Code {
        NoCurrentRecord = 3021,
        FileNotFound = 3024,
        PathNotValid = 3044,
        SyntaxError = 3075,
        ObjectNotFound = 3078,
        FieldNotFound = 3265,
        TypeMismatch = 3464,
        ReadOnly = 3027,    // the database was opened read-only
        NotWritable = 3033, // the file or its folder cannot be written
        RecordDeleted = 3167,
        Conflict = 3197, // another program changed what is being saved
        Locked = 3260,
        ConnectionLost = 3151, // the server of the data cannot be reached
        NotADatabase = 3343,
        NotSuiteDatabase = 3011,
        AlreadyExists = 3012, // a new file or a new set of data would go where one is
        Damaged = 3049, // the file's inside is broken
        Other = 3000,
    };

    DataError(int number, const QString& description);

    int number() const { return number_; }
    QString description() const { return description_; }

    bool isNoCurrentRecord() const { return number_ == NoCurrentRecord; }
    bool isFileNotFound() const { return number_ == FileNotFound; }
    bool isPathNotValid() const { return number_ == PathNotValid; }
    // The file is there but is no sound file of the suite: damaged, cut
    // short, foreign, or missing a table or a field. A copy may mend it.
    bool isDamage() const;

private:
    int number_;
    QString description_;
};

} // namespace torvel
