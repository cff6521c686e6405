#pragma once

#include <QString>

namespace torvel {

// The search of a season's pairs: by pair number, by the ring of the male
// or of the female, or by the ring of one of the young (any clutch). The
// filled ones are joined with "and"; rings are matched whole, letter case
// ignored.
namespace BusquedaParejas {

// True when the text, blanks aside, is a whole number (a pair or cage number).
bool esEntero(const QString& texto);

// The criterion over the season's pairs; empty when every field is empty.
// A pair number that is not whole is left out (the dialog refuses it).
QString criterio(const QString& pareja, const QString& anillaMacho, const QString& anillaHembra,
                 const QString& anillaCria);

} // namespace BusquedaParejas
} // namespace torvel
