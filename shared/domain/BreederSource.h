#pragma once

#include "domain/Criador.h"

#include <optional>

namespace torvel {

// Where the breeders of Criadores are read from.
class BreederSource {
public:
    virtual ~BreederSource() = default;

    // The first breeder of the table with this licence, letter case
    // ignored; nothing when there is none.
    virtual std::optional<Criador> criador(const QString& licencia) = 0;
};

} // namespace torvel
