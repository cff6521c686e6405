#pragma once

#include <QString>
#include <optional>

namespace torvel {

// Where the varieties of Variedades are read from.
class VarietySource {
public:
    virtual ~VarietySource() = default;

    // The first variety of the table with this name, letter case ignored,
    // as it is stored; nothing when there is none.
    virtual std::optional<QString> variedad(const QString& nombre) = 0;
};

} // namespace torvel
