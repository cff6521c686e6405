#pragma once

#include "domain/Puestas.h"
#include "domain/Tasa.h"

namespace torvel {

// The figures of some pairs of a breeder (one pair, a variety, a season):
// their dated clutches added up by the register's rules, and the three
// rates of the statistics.
struct Cifras {
    int parejas = 0;
    int puestas = 0; // dated clutches
    int huevos = 0;
    int hueros = 0;  // clear eggs
    int nacidos = 0; // eggs less clear eggs
    int bajas = 0;   // young lost
    int anillados = 0;

    // Fertility: fertile eggs (eggs less clear eggs) per egg.
    Tasa fertilidad() const { return {huevos - hueros, huevos}; }
    // Hatching: young hatched per fertile egg. The register derives the
    // young hatched as the fertile eggs, so this is 1 wherever there are
    // fertile eggs.
    Tasa eclosion() const { return {nacidos, huevos - hueros}; }
    // Survival: young alive (hatched less lost) per young hatched.
    Tasa supervivencia() const { return {nacidos - bajas, nacidos}; }

    // One more pair, with the sum of its clutches.
    void anadirPareja(const Puestas::Suma& suma);
    Cifras& operator+=(const Cifras& otras);
    bool operator==(const Cifras&) const = default;
};

} // namespace torvel
