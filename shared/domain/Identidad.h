#pragma once

#include <QString>

namespace torvel {

// What names a bird: its breeder's licence, its ring and its year, all
// texts as typed (fields Criador, Anilla, Anyo of pajaros; the Macho_ and
// Hembra_ fields of a pair).
struct Identidad {
    QString criador;
    QString anilla;
    QString anyo;

    // Nothing but blanks in the three.
    bool vacia() const;
    // "breeder|ring|year", as the genealogy tree writes a bird.
    QString texto() const;
    // How a person reads the bird everywhere else (documents, titles,
    // messages): "breeder · ring · year", a missing part as "—", nothing at
    // all for an empty identity.
    QString legible() const;
};

} // namespace torvel
