#pragma once

#include "domain/CheckSource.h"

#include <memory>

namespace torvel {

class Database;
class DataLocation;

// What the check of the records reads, from the files of one data
// location: the birds and the pairs of parejas.mdb as one snapshot, the
// licences of criadores.mdb and the varieties of variedad.mdb. Each file is
// opened read-only on first use, on a connection of its own; opening
// throws DataError as Database::open does.
class StoreCheck final : public CheckSource {
public:
    explicit StoreCheck(std::shared_ptr<const DataLocation> location);
    ~StoreCheck() override;
    StoreCheck(const StoreCheck&) = delete;
    StoreCheck& operator=(const StoreCheck&) = delete;

    qint64 cuantosPajaros() override;
    qint64 cuantasParejas() override;
    void forEachBird(const std::function<void(const Pajaro&)>& bird) override;
    void forEachPair(const std::function<void(const Pareja&)>& pair) override;
    QStringList licencias() override;
    QStringList variedades() override;
    void beginReading() override;
    void endReading() noexcept override;

private:
    Database& parejas();
    QStringList column(const QString& file, const QString& table, const QString& field);

    std::shared_ptr<const DataLocation> location_;
    std::shared_ptr<Database> parejas_;
    bool reading_ = false;
};

} // namespace torvel
