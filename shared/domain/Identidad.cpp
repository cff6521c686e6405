#include "domain/Identidad.h"

#include "domain/Consanguinidad.h"

namespace torvel {

bool Identidad::vacia() const
{
    return criador.trimmed().isEmpty() && anilla.trimmed().isEmpty() && anyo.trimmed().isEmpty();
}

QString Identidad::texto() const
{
    return Consanguinidad::identityText(criador, anilla, anyo);
}

} // namespace torvel
