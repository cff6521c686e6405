#pragma once

#include <QString>

namespace torvel {

// A breeder of Criadores.
struct Criador {
    QString licencia;
    QString nombre;
    QString apellidos;

    // What a bird's origin box takes from its breeder: "Ruiz Sanz, Luis".
    QString procedencia() const;
    // The name as a heading writes it: "Luis Ruiz Sanz" (a part that is
    // empty leaves no blank behind).
    QString nombreCompleto() const;
};

} // namespace torvel
