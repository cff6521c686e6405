#pragma once

#include <QIcon>
#include <QList>

namespace torvel {

// The pictures of PAJAROS's genealogy tree, drawn in code.
namespace Dibujos {

// The tree's images, in order: a red male sign, a blue female sign, and a
// sign half red and half blue.
QList<QIcon> sexos();

} // namespace Dibujos
} // namespace torvel
