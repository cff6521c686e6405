#pragma once

#include "domain/Criador.h"
#include "domain/ParejaDeTemporada.h"
#include "domain/Puestas.h"
#include "domain/Sesion.h"

#include <QList>
#include <optional>

namespace torvel {

class RecordSources;

// A season as stored: its aviary, breeder and year, the breeder's record,
// and its pairs in the register's order with their clutches, totals,
// grades and the inbreeding of their young.
struct Temporada {
    // The figures of every pair added up.
    struct Suma {
        int parejas = 0;
        int puestas = 0; // dated clutches
        Puestas::Cuentas cuentas;
        int anillas = 0;
    };

    Sesion sesion;
    std::optional<Criador> criador; // nothing when Criadores has no such licence
    QList<ParejaDeTemporada> parejas;

    Suma suma() const;

    // Throws what the sources throw.
    static Temporada leer(const Sesion& sesion, RecordSources& fuentes);
    // The season with only the pair of this record key (the register's
    // current one); no pairs when the season has none with that key.
    static Temporada leerPareja(const Sesion& sesion, qint64 clave, RecordSources& fuentes);
};

} // namespace torvel
