#pragma once

#include "domain/Pareja.h"
#include "domain/Sesion.h"

#include <QList>
#include <QStringList>

namespace torvel {

// Where the pairs of parejas are read from.
class SeasonSource {
public:
    virtual ~SeasonSource() = default;

    // The pairs of a season, in the order of the register: by pair number,
    // then as they were stored.
    virtual QList<Pareja> parejas(const Sesion& sesion) = 0;
    // The years with pairs of a breeder in an aviary (compared letter case
    // ignored), each as stored, in text order.
    virtual QStringList anyos(const QString& criador, const QString& aviario) = 0;
};

} // namespace torvel
