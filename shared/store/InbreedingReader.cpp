#include "store/InbreedingReader.h"

#include "store/Database.h"
#include "store/Quoting.h"
#include "store/RecordSet.h"
#include "store/StorePedigree.h"

namespace torvel {

InbreedingReader::InbreedingReader() = default;

InbreedingReader::~InbreedingReader() = default;

Consanguinidad& InbreedingReader::open(const QString& path)
{
    if (!core_ || path != path_) {
        core_.reset();
        db_.reset();
        path_.clear();
        // Not mapped into memory: a new mapping pays a fault for every page
        // a first pedigree touches, more than reading those pages costs.
        db_ = Database::open(path, true);
        core_ = std::make_unique<Consanguinidad>(std::make_shared<StorePedigree>(db_));
        path_ = path;
    }
    return *core_;
}

Consanguinidad::Pair InbreedingReader::pair(const QString& path, qint64 maleId, qint64 femaleId)
{
    return open(path).pair(maleId, femaleId);
}

InbreedingReader::Birds InbreedingReader::birdsWith(const QString& path, const QString& criador,
                                                    const QString& anilla, const QString& anyo)
{
    open(path);
    // The identity's index serves it: one bird, or a few, are read.
    RecordSet birds(db_, QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.Criador = %1) "
                                        "And (pajaros.Anilla = %2) And (pajaros.Anyo = %3) "
                                        "ORDER BY pajaros.Id_pajaro")
                             .arg(quoted(criador), quoted(anilla), quoted(anyo)));
    Birds found;
    found.count = birds.recordCount();
    if (found.count > 0)
        found.firstId = birds.currentKey();
    return found;
}

} // namespace torvel
