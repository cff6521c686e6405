#pragma once

#include "domain/Identidad.h"
#include "domain/Pajaro.h"

#include <QList>
#include <optional>

namespace torvel {

// Where the birds of pajaros are read from, one look-up at a time. Texts
// are compared as everywhere in the suite, letter case ignored across
// Unicode. Implementations throw what their store throws.
class BirdSource {
public:
    virtual ~BirdSource() = default;

    // The bird of this Id_pajaro; nothing when no record has it.
    virtual std::optional<Pajaro> pajaro(qint64 id) = 0;
    // The birds registered as this breeder, ring and year, by id.
    virtual QList<Pajaro> conIdentidad(const Identidad& identidad) = 0;
    // The birds whose father (or mother) is the bird of this id, by id.
    virtual QList<Pajaro> crias(Progenitor progenitor, qint64 id) = 0;
};

} // namespace torvel
