/*
 * Draws the male, female and undetermined sex signs, in that order, as icons, each painted by
 * SexSign into a 32 by 32 square.
 */
#include "Dibujos.h"

#include "print/SexSign.h"
#include "ui/Icons.h"

#include <QPainter>

namespace torvel::Dibujos {

QList<QIcon> sexos()
{
    QList<QIcon> imagenes;
    for (const Pajaro::Sexo sexo : {Pajaro::Sexo::Macho, Pajaro::Sexo::Hembra, Pajaro::Sexo::Indeterminado})
        imagenes << Icons::draw([sexo](QPainter& p) { SexSign::draw(p, QRectF(0, 0, 32, 32), sexo); });
    return imagenes;
}

} // namespace torvel::Dibujos
