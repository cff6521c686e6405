#pragma once

#include "domain/Pareja.h"
#include "domain/Sesion.h"

#include <QList>

namespace torvel {

// Where the pairs of parejas are read from.
class SeasonSource {
public:
    virtual ~SeasonSource() = default;

    // The pairs of a season, in the order of the register: by pair number,
    // then as they were stored.
    virtual QList<Pareja> parejas(const Sesion& sesion) = 0;
};

} // namespace torvel
