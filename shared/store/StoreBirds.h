#pragma once

#include "domain/BirdSource.h"

#include <memory>

namespace torvel {

class Database;
class Statement;
class StatementCache;
struct SqlPart;

// The birds of pajaros in one data file (parejas.mdb), read through the
// table's indexes: by key, by identity, by a parent link. The connection
// may be read-only.
class StoreBirds final : public BirdSource {
public:
    explicit StoreBirds(std::shared_ptr<Database> db);
    ~StoreBirds() override;

    std::optional<Pajaro> pajaro(qint64 id) override;
    QList<Pajaro> conIdentidad(const Identidad& identidad) override;
    QList<Pajaro> crias(Progenitor progenitor, qint64 id) override;

    // The record source of the genealogy tab's search source for a bird's
    // young: "SELECT PAJAROS.* From Pajaros Where (pajaros.As_hembra= 57)",
    // the id written with a blank before it when it is not negative.
    static QString sentenciaCrias(Progenitor progenitor, qint64 id);

private:
    QList<Pajaro> where(const SqlPart& condition);

    std::shared_ptr<Database> db_;
    std::unique_ptr<StatementCache> statements_;
    QString select_; // every field FROM pajaros
};

} // namespace torvel
