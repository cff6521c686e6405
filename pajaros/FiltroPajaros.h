#pragma once

#include <QString>
#include <array>

namespace torvel {

// The birds filter: which criteria are checked (breeder, year, variety, in
// this order) and the text typed for each.
struct CriteriosFiltro {
    enum Indice { Criador = 0, Anyo = 1, Variedad = 2 };
    std::array<bool, 3> marcado{};
    std::array<QString, 3> texto;
};

// The statement and the status-bar description of a birds filter.
namespace FiltroPajaros {

// "SELECT PAJAROS.* From pajaros " + "Where ..." / "And ..." clauses +
// "Order by pajaros.Id_pajaro". Typed texts go in through quotedInner(), so
// an apostrophe is matched as typed.
QString sentencia(const CriteriosFiltro& criterios);

// "Filtro:" + " Criador=" T0 + " Año=" T1 + " Variedad=" T2, or "Filtro: Ninguno".
QString descripcion(const CriteriosFiltro& criterios);

} // namespace FiltroPajaros
} // namespace torvel
