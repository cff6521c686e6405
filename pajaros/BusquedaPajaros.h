#pragma once

#include <QString>

namespace torvel {

// The criteria text of the bird search.
namespace BusquedaPajaros {

// Breeder, ring and year joined by " and ", each value closed by an
// apostrophe and a blank (the year's without the blank when no breeder is
// given). Typed texts go in through quotedInner(). All three empty gives an
// empty text: nothing to search.
QString criterio(const QString& criador, const QString& anilla, const QString& anyo);

} // namespace BusquedaPajaros
} // namespace torvel
