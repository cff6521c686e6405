/*
 * Maps the stored sex number onto Sexo: -1 male, 0 female, 10 undetermined, anything else Otro.
 */
#include "domain/Pajaro.h"

namespace torvel {

Pajaro::Sexo Pajaro::sexo() const
{
    switch (esMacho) {
    case -1: return Sexo::Macho;
    case 0: return Sexo::Hembra;
    case 10: return Sexo::Indeterminado;
    default: return Sexo::Otro;
    }
}

} // namespace torvel
