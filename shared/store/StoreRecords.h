#pragma once

#include "domain/RecordSources.h"

#include <QString>
#include <memory>

namespace torvel {

class Database;
class DataLocation;
class StoreBirds;
class StoreBreeders;
class StorePedigree;
class StoreSeason;
class StoreVarieties;

// The read models' sources over one data location: each of the three files
// is opened read-only on first use, on a connection of its own, and kept.
// Opening throws DataError as Database::open does.
class StoreRecords final : public RecordSources {
public:
    // The files by their logical names; a window that was pointed at a
    // file of another name gives that name.
    struct Files {
        QString criadores;
        QString variedad;
        QString parejas;
    };
    explicit StoreRecords(std::shared_ptr<const DataLocation> location);
    StoreRecords(std::shared_ptr<const DataLocation> location, Files files);
    ~StoreRecords() override;
    StoreRecords(const StoreRecords&) = delete;
    StoreRecords& operator=(const StoreRecords&) = delete;

    BirdSource& pajaros() override;
    BreederSource& criadores() override;
    VarietySource& variedades() override;
    SeasonSource& temporadas() override;
    Consanguinidad& consanguinidad() override;

private:
    const std::shared_ptr<Database>& parejasFile();

    std::shared_ptr<const DataLocation> location_;
    Files files_;
    std::shared_ptr<Database> parejas_;
    std::unique_ptr<StoreBirds> birds_;
    std::unique_ptr<StoreSeason> season_;
    std::unique_ptr<Consanguinidad> consanguinidad_;
    std::shared_ptr<Database> criadoresDb_;
    std::unique_ptr<StoreBreeders> breeders_;
    std::shared_ptr<Database> variedadDb_;
    std::unique_ptr<StoreVarieties> varieties_;
};

} // namespace torvel
