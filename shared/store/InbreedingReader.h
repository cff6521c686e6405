#pragma once

#include "domain/Consanguinidad.h"

#include <QString>
#include <memory>

namespace torvel {

class Database;
class DataLocation;

// The inbreeding of the birds of one parejas.mdb for a window: the file is
// opened read-only on first use, on a connection of its own (the window's
// record sources never see it, and it can never write), and opened again
// when the window has been pointed at another file. What the computation has read stays known between calls until the
// file changes.
class InbreedingReader {
public:
    InbreedingReader();
    ~InbreedingReader();
    InbreedingReader(const InbreedingReader&) = delete;
    InbreedingReader& operator=(const InbreedingReader&) = delete;

    // The young of a planned pair, as Consanguinidad::pair. Throws DataError.
    Consanguinidad::Pair pair(const std::shared_ptr<const DataLocation>& location, const QString& fileName,
                              qint64 maleId, qint64 femaleId);

    // The birds registered in pajaros as this breeder, ring and year, the
    // texts compared as everywhere in the suite (letter case ignored): how
    // many there are, and the lowest id among them. Throws DataError.
    struct Birds {
        int count = 0;
        qint64 firstId = 0;
    };
    Birds birdsWith(const std::shared_ptr<const DataLocation>& location, const QString& fileName,
                    const QString& criador, const QString& anilla, const QString& anyo);

private:
    Consanguinidad& open(const std::shared_ptr<const DataLocation>& location, const QString& fileName);

    QString path_; // the file open, as its location describes it
    std::shared_ptr<Database> db_;
    std::unique_ptr<Consanguinidad> core_;
};

} // namespace torvel
