#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace torvel {

class Database;

// Where the suite's data is kept, opened by the logical names of its files
// (Schema::criadoresFile, variedadFile, parejasFile). A directory of files
// is one kind (DirectoryLocation); everything that opens data asks a
// location, never builds a path.
class DataLocation {
public:
    virtual ~DataLocation() = default;

    // Throws DataError as Database::open does.
    virtual std::shared_ptr<Database> open(const QString& fileName, bool readOnly) const = 0;
    // The data of one file as messages and logs name it (a file's path).
    virtual QString describe(const QString& fileName) const = 0;
    // The folder of a directory of files, where a missing file may be
    // looked for and new files made; empty for other kinds.
    virtual QString directory() const { return QString(); }

    // Makes the suite's data here, new and empty, then hands the data of
    // each file, in the order of Schema::fileNames(), to fill; all or
    // nothing: when anything fails, what was made is taken away again and
    // the DataError goes on. Refuses (DataError) when any of it exists.
    using Fill = std::function<void(const QString& fileName, const std::shared_ptr<Database>& db)>;
    virtual void create(const Fill& fill) const = 0;
};

// The files of one folder of the file system.
class DirectoryLocation final : public DataLocation {
public:
    explicit DirectoryLocation(const QString& dir);

    std::shared_ptr<Database> open(const QString& fileName, bool readOnly) const override;
    QString describe(const QString& fileName) const override;
    QString directory() const override { return dir_; }
    void create(const Fill& fill) const override;

    // The location of an existing file's folder, and the file's own name
    // as a logical name (what a file dialog or a path hands over).
    static std::shared_ptr<DirectoryLocation> ofFile(const QString& path, QString* fileName);

private:
    QString dir_;
};

} // namespace torvel
