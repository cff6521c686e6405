/*
 * Formats a breeder's name for an origin box and for a heading.
 */
#include "domain/Criador.h"

namespace torvel {

QString Criador::procedencia() const
{
    // Nothing is trimmed here, so an empty part still leaves ", " behind.
    return apellidos + QStringLiteral(", ") + nombre;
}

QString Criador::nombreCompleto() const
{
    const QString n = nombre.trimmed();
    const QString a = apellidos.trimmed();
    return n.isEmpty() || a.isEmpty() ? n + a : n + QLatin1Char(' ') + a;
}

} // namespace torvel
