#pragma once

#include "domain/Sesion.h"

#include <QString>

namespace torvel {

// One finding of the check of the records: how grave it is, the record it
// is about and what is wrong, in Spanish.
struct Hallazgo {
    // An error is data that contradicts itself or the other records; a
    // warning ("aviso") is data that may be right but that the other
    // records do not back (a bird from outside, a keeper's table that
    // lacks an entry).
    enum class Gravedad { Error, Aviso };
    enum class Registro { Pajaro, Pareja };

    Gravedad gravedad = Gravedad::Error;
    Registro registro = Registro::Pajaro;
    qint64 clave = 0;    // the bird's Id_pajaro, or the pair's row key
    QString nombre;      // the record as the user knows it
    QString mensaje;
    Sesion temporada;    // a pair's season
    int puesta = -1;     // a clutch's index (0 for clutch 1), -1 when the finding is about no clutch

    // "error" or "aviso".
    static QString texto(Gravedad gravedad);
};

} // namespace torvel
