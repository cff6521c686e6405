/*
 * Builds the record sources of one data location when each is first requested, and keeps them for
 * the object's life. The birds, season and inbreeding sources share one read-only connection to
 * the pairs file, which parejasFile opens for whichever of them is asked for first. The breeders
 * and varieties sources each open their own file. A source that is never asked for opens nothing,
 * and any open may throw DataError.
 */
#include "store/StoreRecords.h"

#include "domain/Consanguinidad.h"
#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreBirds.h"
#include "store/StoreBreeders.h"
#include "store/StorePedigree.h"
#include "store/StoreSeason.h"
#include "store/StoreVarieties.h"

namespace torvel {

// Uses the schema's default file names; the second constructor is only needed when a window points
// at files with other names.
StoreRecords::StoreRecords(std::shared_ptr<const DataLocation> location)
    : StoreRecords(std::move(location), {Schema::criadoresFile, Schema::variedadFile, Schema::parejasFile})
{
}

StoreRecords::StoreRecords(std::shared_ptr<const DataLocation> location, Files files)
    : location_(std::move(location)), files_(std::move(files))
{
    // Checked at construction because every source later dereferences location_ when it first
    // opens its file.
    if (!location_)
        throw DataError(DataError::PathNotValid, QStringLiteral("No se ha indicado dónde están los datos."));
}

StoreRecords::~StoreRecords() = default;

const std::shared_ptr<Database>& StoreRecords::parejasFile()
{
    // The first of pajaros, temporadas and consanguinidad to run opens the connection, and the
    // other two reuse the same shared Database.
    if (!parejas_)
        parejas_ = location_->open(files_.parejas, true);
    return parejas_;
}

BirdSource& StoreRecords::pajaros()
{
    if (!birds_)
        birds_ = std::make_unique<StoreBirds>(parejasFile());
    return *birds_;
}

SeasonSource& StoreRecords::temporadas()
{
    if (!season_)
        season_ = std::make_unique<StoreSeason>(parejasFile());
    return *season_;
}

Consanguinidad& StoreRecords::consanguinidad()
{
    if (!consanguinidad_)
        consanguinidad_ = std::make_unique<Consanguinidad>(std::make_shared<StorePedigree>(parejasFile()));
    return *consanguinidad_;
}

BreederSource& StoreRecords::criadores()
{
    if (!breeders_) {
        // The Database is kept in criadoresDb_ beside the source built on it, so the connection
        // lives as long as this object.
        criadoresDb_ = location_->open(files_.criadores, true);
        breeders_ = std::make_unique<StoreBreeders>(criadoresDb_);
    }
    return *breeders_;
}

VarietySource& StoreRecords::variedades()
{
    if (!varieties_) {
        variedadDb_ = location_->open(files_.variedad, true);
        varieties_ = std::make_unique<StoreVarieties>(variedadDb_);
    }
    return *varieties_;
}

} // namespace torvel
