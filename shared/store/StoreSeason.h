#pragma once

#include "domain/SeasonSource.h"

#include <memory>

namespace torvel {

struct Condition;
class Database;

// The pairs of parejas in one data file (parejas.mdb), a season read with
// the register's own statement, so in the register's order. The
// connection may be read-only.
class StoreSeason final : public SeasonSource {
public:
    explicit StoreSeason(std::shared_ptr<Database> db);
    ~StoreSeason() override;

    QList<Pareja> parejas(const Sesion& sesion) override;
    QStringList anyos(const QString& criador, const QString& aviario) override;
    QStringList aviarios(const QString& criador) override;
    void puestasDeTemporadas(const QString& criador, const QString& aviario,
                             const std::function<void(const ParejaUtf8&)>& cada) override;

    // The register's record source for a season, the session values set
    // between quotes as typed: select parejas.* from parejas
    // where(parejas.criador='AB12')and (parejas.aviario='Central') and
    // (parejas.anyo='1999') Order by Parejas.pareja
    static QString sentencia(const Sesion& sesion);

private:
    QStringList distintos(const QString& campo, const Condition& donde);

    std::shared_ptr<Database> db_;
};

} // namespace torvel
