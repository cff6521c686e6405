#pragma once

#include <QString>

namespace torvel::bench {

// A data directory whose birds have pedigrees many generations deep, for
// measuring the inbreeding coefficient where it costs most: `birds` birds
// over `generations` yearly generations (the founders first, every bird
// after its parents), bred by lines of their breeders with a share of
// parents bought from other breeders, and the breeders' names. The same
// sizes always give the same data.
struct DeepPedigrees {
    int birds = 500000;
    int generations = 20;
    int breeders = 2000;
    int boughtPercent = 10; // parents taken from another breeder's line

    // Creates the three files in dir, which must exist without them.
    void make(const QString& dir) const;
};

} // namespace torvel::bench
