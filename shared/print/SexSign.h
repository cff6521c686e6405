#pragma once

#include "domain/Pajaro.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace torvel {

// The signs that tell a bird's sex wherever the suite draws a bird: a red
// male sign, a blue female sign, and for an undetermined bird the female
// sign half red, half blue; the colours of the identifying boxes of the
// birds register.
namespace SexSign {

inline const QColor macho{255, 0, 0};
inline const QColor hembra{0, 0, 255};

// The sign of a sex in a square of the painter's own units; nothing for a
// sex value that is none of the three.
void draw(QPainter& painter, const QRectF& square, Pajaro::Sexo sexo);

// The colour that marks a bird of this sex; black when undetermined or none.
QColor colour(Pajaro::Sexo sexo);

} // namespace SexSign
} // namespace torvel
