#pragma once

namespace torvel {

class BirdSource;
class BreederSource;
class Consanguinidad;
class SeasonSource;
class VarietySource;

// One data set of the suite as the read models read it: its birds,
// breeders, varieties and pairs, and the inbreeding of its birds. A store
// implements it over where it keeps the data; what it hands out lives as
// long as it does.
class RecordSources {
public:
    virtual ~RecordSources() = default;

    virtual BirdSource& pajaros() = 0;
    virtual BreederSource& criadores() = 0;
    virtual VarietySource& variedades() = 0;
    virtual SeasonSource& temporadas() = 0;
    // Over the same birds as pajaros().
    virtual Consanguinidad& consanguinidad() = 0;
};

} // namespace torvel
