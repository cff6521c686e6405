#pragma once

#include "domain/Consanguinidad.h"
#include "domain/Criador.h"
#include "domain/Genealogia.h"
#include "domain/Pajaro.h"

#include <optional>

namespace torvel {

class RecordSources;

// A bird's card: the bird with its fields and notes, its variety, its
// breeder, its ancestors as the genealogy tab finds them and over the four
// generations above it of a pedigree, and its coefficient of inbreeding with the common ancestors that
// make it.
struct FichaPajaro {
    Pajaro pajaro;
    // Its variety as Variedades keeps it; nothing when the variety is not
    // there (the bird's own text is in pajaro.variedad).
    std::optional<QString> variedad;
    // Its breeder; nothing when Criadores has no such licence.
    std::optional<Criador> criador;
    // Index 0 the bird itself, then its ancestors in heap order.
    Genealogia::Arbol antepasados;
    // The same over the four generations of a pedigree certificate (31
    // places, Genealogia::pedigri).
    QList<Antepasado> pedigri;
    // The kinship of its father and mother over every generation recorded.
    Consanguinidad::Pair consanguinidad;

    // Nothing when no bird has this id. Throws what the sources throw.
    static std::optional<FichaPajaro> leer(qint64 id, RecordSources& fuentes);
};

} // namespace torvel
