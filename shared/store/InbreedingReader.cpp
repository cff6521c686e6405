#include "store/InbreedingReader.h"

#include "store/Database.h"

namespace torvel {

InbreedingReader::InbreedingReader() = default;

InbreedingReader::~InbreedingReader() = default;

Consanguinidad& InbreedingReader::open(const QString& path)
{
    if (!core_ || path != path_) {
        core_.reset();
        db_.reset();
        path_.clear();
        db_ = Database::open(path, true);
        // A pedigree is read bird by bird all over the file: mapped into
        // memory, a read costs no call to the system.
        db_->exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
        core_ = std::make_unique<Consanguinidad>(db_);
        path_ = path;
    }
    return *core_;
}

Consanguinidad::Pair InbreedingReader::pair(const QString& path, qint64 maleId, qint64 femaleId)
{
    return open(path).pair(maleId, femaleId);
}

} // namespace torvel
