#pragma once

#include "domain/Consanguinidad.h"
#include "domain/Identidad.h"

#include <QString>
#include <optional>

namespace torvel {

class BirdSource;

// The inbreeding the young of a pair have. A pair names its birds by
// breeder, ring and year; each is looked up in the birds register, and
// only when both are there, once each, is there a coefficient.
struct CriaDePareja {
    // The kinship of the two birds found, with its common ancestors (its
    // coefficient is empty when a loop leaves it undefined).
    std::optional<Consanguinidad::Pair> pareja;
    // Why there is none, in words: "falta el macho", "la hembra
    // T|H|2020 no está en el registro de pájaros", "el macho T|M|2020 está
    // 2 veces en el registro de pájaros", joined by "; ".
    QString motivo;

    std::optional<double> coeficiente() const { return pareja ? pareja->coefficient : std::nullopt; }

    // Throws what the sources throw.
    static CriaDePareja calcular(const Identidad& macho, const Identidad& hembra, BirdSource& pajaros,
                                 Consanguinidad& consanguinidad);
};

} // namespace torvel
