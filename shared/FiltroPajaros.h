#pragma once

#include <QString>
#include <array>

namespace torvel {

// A filter on the birds table: which criteria are checked (breeder, year,
// variety, in this order) and the text typed for each.
struct CriteriosFiltro {
    enum Indice { Criador = 0, Anyo = 1, Variedad = 2 };
    std::array<bool, 3> marcado{};
    std::array<QString, 3> texto;
};

// The statements of the birds filters: the birds register's filter (every
// bird) and the pair-forming assistant's candidate filter (the males or the
// females), which share their clauses; and the register's description.
namespace FiltroPajaros {

// Which birds a statement keeps besides its criteria.
enum class Sexo {
    Todos,  // no sex clause
    Macho,  // EsMacho = True (-1)
    Hembra, // EsMacho = False (0)
};

// "SELECT PAJAROS.* From pajaros " + the checked criteria, the first opened
// by "Where" and the others by "And" + the sex clause, if any, opened the
// same way ("where" for the males with no criterion) + "Order by
// pajaros.Id_pajaro". Typed texts go in through quotedInner(), so an
// apostrophe is matched as typed.
QString sentencia(const CriteriosFiltro& criterios, Sexo sexo = Sexo::Todos);

// "Filtro:" + " Criador=" T0 + " Año=" T1 + " Variedad=" T2, or "Filtro: Ninguno".
QString descripcion(const CriteriosFiltro& criterios);

} // namespace FiltroPajaros
} // namespace torvel
