#pragma once

#include <QList>
#include <cstdint>

namespace torvel::datos {

// A small PCG32 generator. The demo data must come out the same for the same
// sizes on every machine and every run, so it never takes a seed from the
// system or the clock.
class Random {
public:
    explicit Random(std::uint64_t seed, std::uint64_t stream = 1)
        : inc_((stream << 1u) | 1u)
    {
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next()
    {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }

    // 0 .. n-1; 0 when n is not positive.
    int below(int n)
    {
        if (n <= 0)
            return 0;
        return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint64_t>(n)) >> 32);
    }

    // lo .. hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

    bool percent(int chance) { return below(100) < chance; }

    template <typename T>
    const T& pick(const QList<T>& list) { return list.at(below(static_cast<int>(list.size()))); }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_;
};

} // namespace torvel::datos
