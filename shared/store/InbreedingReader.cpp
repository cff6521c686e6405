/*
 * Keeps one read-only connection to a pedigree file, with the inbreeding computation and the bird
 * look-ups built on it, for as long as calls keep naming the same file. Every public method goes
 * through open, which compares the path the location describes with the one held and rebuilds all
 * three pieces when they differ.
 */
#include "store/InbreedingReader.h"

#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/StoreBirds.h"
#include "store/StorePedigree.h"

namespace torvel {

InbreedingReader::InbreedingReader() = default;

InbreedingReader::~InbreedingReader() = default;

Consanguinidad& InbreedingReader::open(const std::shared_ptr<const DataLocation>& location, const QString& fileName)
{
    if (!location)
        throw DataError(DataError::PathNotValid, QStringLiteral("No se ha indicado el archivo de la base de datos."));
    const QString path = location->describe(fileName);
    // The pieces built on the connection are dropped before it. The path is cleared so that, if
    // opening the new file throws, core_ stays empty and the next call tries again.
    if (!core_ || path != path_) {
        birds_.reset();
        core_.reset();
        db_.reset();
        path_.clear();
        // Not mapped into memory: a new mapping pays a fault for every page
        // a first pedigree touches, more than reading those pages costs.
        db_ = location->open(fileName, true);
        core_ = std::make_unique<Consanguinidad>(std::make_shared<StorePedigree>(db_));
        birds_ = std::make_unique<StoreBirds>(db_);
        path_ = path;
    }
    return *core_;
}

Consanguinidad::Pair InbreedingReader::pair(const std::shared_ptr<const DataLocation>& location,
                                            const QString& fileName, qint64 maleId, qint64 femaleId)
{
    return open(location, fileName).pair(maleId, femaleId);
}

CriaDePareja InbreedingReader::cria(const std::shared_ptr<const DataLocation>& location, const QString& fileName,
                                    const Identidad& macho, const Identidad& hembra)
{
    Consanguinidad& core = open(location, fileName);
    // birds_ is set together with core_ in open, so it is there whenever open returns.
    return CriaDePareja::calcular(macho, hembra, *birds_, core);
}

BirdSource& InbreedingReader::birds(const std::shared_ptr<const DataLocation>& location, const QString& fileName)
{
    open(location, fileName);
    return *birds_;
}

} // namespace torvel
