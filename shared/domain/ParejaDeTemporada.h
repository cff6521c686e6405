#pragma once

#include "domain/CriaDePareja.h"
#include "domain/Pareja.h"
#include "domain/Puestas.h"

#include <array>

namespace torvel {

class BirdSource;
class Consanguinidad;

// A pair of a season with what the register derives from it.
struct ParejaDeTemporada {
    Pareja pareja;
    std::array<Puestas::PuestaLeida, Puestas::cuantas> puestas;
    // As the totals tab computes them: only dated clutches count.
    Puestas::Totales totales;
    // The inbreeding of its young.
    CriaDePareja cria;

    // Throws what the sources throw.
    static ParejaDeTemporada leer(const Pareja& pareja, BirdSource& pajaros, Consanguinidad& consanguinidad);
};

} // namespace torvel
