#pragma once

#include <optional>

namespace torvel {

// A rate of the statistics as its two terms: what it is made of stays in
// view, and a divisor of 0 (or one below 0, which only a data-entry error
// gives: more clear eggs than eggs, more young lost than hatched over a
// season) makes no rate at all rather than a division error.
struct Tasa {
    int numerador = 0;
    int divisor = 0;

    std::optional<double> valor() const
    {
        if (divisor <= 0)
            return std::nullopt;
        return double(numerador) / divisor;
    }
    bool operator==(const Tasa&) const = default;
};

} // namespace torvel
