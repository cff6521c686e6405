/*
 * Builds the season of one breeder's pairs from the record sources and adds up their totals.
 * leer() and leerPareja() both fetch the breeder and all of the season's pairs. leerPareja() keeps
 * only the pair whose clave matches, so an unknown clave gives a season with no pairs.
 */
#include "domain/Temporada.h"

#include "domain/BreederSource.h"
#include "domain/RecordSources.h"
#include "domain/SeasonSource.h"

namespace torvel {

Temporada::Suma Temporada::suma() const
{
    Suma s;
    for (const ParejaDeTemporada& p : parejas) {
        ++s.parejas;
        s.puestas += p.totales.puestas;
        s.cuentas.huevos += p.totales.cuentas.huevos;
        s.cuentas.hueros += p.totales.cuentas.hueros;
        s.cuentas.nacidos += p.totales.cuentas.nacidos;
        s.cuentas.bajas += p.totales.cuentas.bajas;
        s.cuentas.pajaros += p.totales.cuentas.pajaros;
        // Rings are counted by the entries of each pair's list, which holds only the rings of
        // dated clutches.
        s.anillas += int(p.totales.anillas.size());
    }
    return s;
}

Temporada Temporada::leer(const Sesion& sesion, RecordSources& fuentes)
{
    Temporada t;
    t.sesion = sesion;
    t.criador = fuentes.criadores().criador(sesion.criador);
    for (const Pareja& pareja : fuentes.temporadas().parejas(sesion))
        t.parejas << ParejaDeTemporada::leer(pareja, fuentes.pajaros(), fuentes.consanguinidad());
    return t;
}

Temporada Temporada::leerPareja(const Sesion& sesion, qint64 clave, RecordSources& fuentes)
{
    Temporada t;
    t.sesion = sesion;
    t.criador = fuentes.criadores().criador(sesion.criador);
    for (const Pareja& pareja : fuentes.temporadas().parejas(sesion))
        if (pareja.clave == clave)
            t.parejas << ParejaDeTemporada::leer(pareja, fuentes.pajaros(), fuentes.consanguinidad());
    return t;
}

} // namespace torvel
