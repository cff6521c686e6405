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
