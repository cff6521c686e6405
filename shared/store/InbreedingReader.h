#pragma once

#include "domain/Consanguinidad.h"
#include "domain/CriaDePareja.h"

#include <QString>
#include <memory>

namespace torvel {

class BirdSource;
class Database;
class DataLocation;
class StoreBirds;

// The birds of one parejas.mdb for a window: their look-ups and their
// inbreeding. The file is opened read-only on first use, on a connection
// of its own (the window's record sources never see it, and it can never
// write), and opened again when the window has been pointed at another
// file. What the computation has read stays known between calls until the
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

    // The young of a pair named by its birds' identities, as
    // CriaDePareja::calcular. Throws DataError.
    CriaDePareja cria(const std::shared_ptr<const DataLocation>& location, const QString& fileName,
                      const Identidad& macho, const Identidad& hembra);

    // The birds of the file, looked up one by one. Throws DataError.
    BirdSource& birds(const std::shared_ptr<const DataLocation>& location, const QString& fileName);

private:
    Consanguinidad& open(const std::shared_ptr<const DataLocation>& location, const QString& fileName);

    QString path_; // the file open, as its location describes it
    std::shared_ptr<Database> db_;
    std::unique_ptr<Consanguinidad> core_;
    std::unique_ptr<StoreBirds> birds_;
};

} // namespace torvel
