/*
 * Derives a season pair's view: each clutch read on its own, the totals over the clutches, and the
 * inbreeding of its young from the male's and female's identities.
 */
#include "domain/ParejaDeTemporada.h"

namespace torvel {

ParejaDeTemporada ParejaDeTemporada::leer(const Pareja& pareja, BirdSource& pajaros, Consanguinidad& consanguinidad)
{
    ParejaDeTemporada p;
    p.pareja = pareja;
    for (int k = 0; k < Puestas::cuantas; ++k)
        p.puestas[k] = Puestas::leer(pareja.puestas[k]);
    p.totales = Puestas::totales(pareja.puestas);
    p.cria = CriaDePareja::calcular(pareja.macho.identidad(), pareja.hembra.identidad(), pajaros, consanguinidad);
    return p;
}

} // namespace torvel
