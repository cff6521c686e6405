#pragma once

#include <QIcon>
#include <QList>

namespace torvel {

// The pictures of PAJAROS, drawn in code.
namespace Dibujos {

// Toolbar: a sheet with a pencil, a waste bin, stacked boxes, a card-index
// drawer and a green question mark.
QIcon nuevo();
QIcon eliminar();
QIcon actualizar();
QIcon buscar();
QIcon ayuda();

// The tree's images, in order: a red male sign, a blue female sign, and a
// sign half red and half blue.
QList<QIcon> sexos();

// The program's icon: a small bird.
QIcon programa();

} // namespace Dibujos
} // namespace torvel
