#pragma once

#include <QString>

namespace torvel {
class DataLocation;
}

namespace torvel::datos {

struct DemoSizes {
    int pajaros = 400; // birds in pajaros, the young of the pairs included
    int parejas = 40;  // pairs over the two seasons
};

struct DemoSummary {
    int aviarios = 0;
    int criadores = 0;
    int variedades = 0;
    int pajaros = 0;
    int pollos = 0; // of the birds, the young of the two seasons
    int parejas = 0;
    int puestas = 0;
    QString text() const;
};

// A realistic data set for trying the programs and for benchmarks: aviaries,
// breeders, varieties, birds with pedigrees over five years and two seasons
// of pairs with their clutches and the rings of the young, who are birds of
// the register as long as the requested number of birds allows. The same
// sizes always give the same data: the generator has a fixed seed and reads
// neither the clock nor the current date.
class DemoData {
public:
    static constexpr int firstYear = 2020;  // founders of the pedigrees
    static constexpr int firstSeason = 2025; // the two seasons of pairs
    static constexpr int lastSeason = 2026;

    explicit DemoData(DemoSizes sizes);

    // Makes the suite's data at location and fills it (see
    // DataLocation::create): refused where any of it exists.
    DemoSummary fill(const DataLocation& location);

private:
    DemoSizes sizes_;
};

} // namespace torvel::datos
