/*
 * Adds up the figures of a breeder's pairs: anadirPareja counts one pair and adds its summed
 * clutches field by field, and += merges two totals.
 */
#include "domain/Cifras.h"

namespace torvel {

void Cifras::anadirPareja(const Puestas::Suma& suma)
{
    ++parejas;
    puestas += suma.puestas;
    huevos += suma.cuentas.huevos;
    hueros += suma.cuentas.hueros;
    nacidos += suma.cuentas.nacidos;
    bajas += suma.cuentas.bajas;
    anillados += suma.anillas;
}

Cifras& Cifras::operator+=(const Cifras& otras)
{
    parejas += otras.parejas;
    puestas += otras.puestas;
    huevos += otras.huevos;
    hueros += otras.hueros;
    nacidos += otras.nacidos;
    bajas += otras.bajas;
    anillados += otras.anillados;
    return *this;
}

} // namespace torvel
