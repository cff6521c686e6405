#pragma once

#include "domain/Identidad.h"
#include "domain/Puestas.h"

#include <QString>
#include <array>
#include <optional>

namespace torvel {

// A pair of parejas as stored: its placement, its two birds, its notes and
// its seven clutches as typed.
struct Pareja {
    // A bird of the pair (the Macho_ or Hembra_ fields).
    struct Ave {
        QString criador;
        QString anilla;
        QString anyo;
        QString procede;
        QString variedad;
        Identidad identidad() const { return {criador, anilla, anyo}; }
    };

    qint64 clave = 0; // the record's row key
    QString criador;
    QString aviario;
    QString anyo;
    // The cage and pair numbers; nothing when the field is empty or holds
    // no whole number.
    std::optional<qint64> jaula;
    std::optional<qint64> pareja;
    Ave macho;
    Ave hembra;
    QString observaciones;
    std::array<Puestas::Puesta, Puestas::cuantas> puestas;
};

} // namespace torvel
