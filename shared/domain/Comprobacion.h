#pragma once

#include "domain/Hallazgo.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace torvel {

class CheckSource;

// The check of the records ("Comprobar datos"): what a breeder gets wrong
// in the birds and the pairs, found over the whole data set. It reads and
// never writes. Texts are compared as everywhere in the suite, letter case
// ignored across Unicode; a field left empty is not checked (a pair not yet
// given its male, a bird without a variety).
//
// Birds:
//  - a bird that is its own ancestor (a loop in the parent links), naming
//    the link that closes it, the one most likely typed wrong;
//  - a parent link (As_macho, As_hembra) to an Id_pajaro that no bird has;
//  - a father that is not a male, a mother that is not a female, the same
//    bird as father and mother;
//  - a parent whose year is the young's year or later;
//  - the same breeder, ring and year as a bird registered before;
//  - a variety that Variedades does not hold (a warning).
// Pairs:
//  - a male or female (breeder, ring and year) that is not in the birds
//    register (a warning: birds from outside are allowed), or that is
//    registered with the other sex (undetermined: a warning);
//  - a breeder that Criadores does not hold (a warning);
//  - in a clutch: more clear eggs than eggs, more young lost than young
//    hatched, more rings than young alive, a laying date that is not a
//    date or that is not of the pair's year;
//  - the same cage and pair numbers as a pair stored before in its season.
namespace Comprobacion {

// The progress of a long check: what is being read ("pájaros",
// "parejas"), how many of how many.
using Progreso = std::function<void(const QString& que, qint64 hechos, qint64 total)>;

// Every finding: the birds' (by Id_pajaro), then the pairs' (by row key);
// the findings of one record in a fixed order. Throws what the source
// throws.
QList<Hallazgo> comprobar(CheckSource& fuente, const Progreso& progreso = {});

// A year as the check reads a bird's or a pair's: four digits, blanks
// around them allowed; nothing for any other text.
std::optional<int> anyo(const QString& texto);

} // namespace Comprobacion
} // namespace torvel
