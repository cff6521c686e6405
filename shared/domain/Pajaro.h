#pragma once

#include "domain/Identidad.h"

#include <QString>

namespace torvel {

// The two parent links of a bird.
enum class Progenitor { Padre, Madre };

// A bird of pajaros with its fields, numbers read as the windows read them:
// the number the stored text begins with, 0 for an empty one.
struct Pajaro {
    enum class Sexo { Macho, Hembra, Indeterminado, Otro };

    qint64 id = 0; // Id_pajaro
    QString criador;
    QString anilla;
    QString anyo;
    QString variedad;
    // -1 male, 0 female (an empty value too), 10 undetermined; any other
    // number is kept as stored.
    qint64 esMacho = 0;
    QString observaciones;
    qint64 asMacho = 0;  // the father's Id_pajaro; 0 unknown
    qint64 asHembra = 0; // the mother's

    Identidad identidad() const { return {criador, anilla, anyo}; }
    Sexo sexo() const;
};

} // namespace torvel
