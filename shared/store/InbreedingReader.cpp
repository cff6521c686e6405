#include "store/InbreedingReader.h"

#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/Quoting.h"
#include "store/RecordSet.h"
#include "store/StorePedigree.h"

namespace torvel {

InbreedingReader::InbreedingReader() = default;

InbreedingReader::~InbreedingReader() = default;

Consanguinidad& InbreedingReader::open(const std::shared_ptr<const DataLocation>& location, const QString& fileName)
{
    if (!location)
        throw DataError(DataError::PathNotValid, QStringLiteral("No se ha indicado el archivo de la base de datos."));
    const QString path = location->describe(fileName);
    if (!core_ || path != path_) {
        core_.reset();
        db_.reset();
        path_.clear();
        // Not mapped into memory: a new mapping pays a fault for every page
        // a first pedigree touches, more than reading those pages costs.
        db_ = location->open(fileName, true);
        core_ = std::make_unique<Consanguinidad>(std::make_shared<StorePedigree>(db_));
        path_ = path;
    }
    return *core_;
}

Consanguinidad::Pair InbreedingReader::pair(const std::shared_ptr<const DataLocation>& location,
                                            const QString& fileName, qint64 maleId, qint64 femaleId)
{
    return open(location, fileName).pair(maleId, femaleId);
}

InbreedingReader::Birds InbreedingReader::birdsWith(const std::shared_ptr<const DataLocation>& location,
                                                    const QString& fileName, const QString& criador,
                                                    const QString& anilla, const QString& anyo)
{
    open(location, fileName);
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
