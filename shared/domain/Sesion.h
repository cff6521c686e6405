#pragma once

#include <QString>

namespace torvel {

// A season of the pairs register: one breeder in one aviary in one year,
// as the session start sets them (texts, compared letter case ignored).
struct Sesion {
    QString criador; // the breeder's licence
    QString aviario; // the aviary's name
    QString anyo;
};

} // namespace torvel
