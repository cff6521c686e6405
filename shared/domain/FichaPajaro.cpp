/*
 * Gathers a bird's card: the bird read by id, or nothing when it is absent, its variety and
 * breeder from their sources, its ancestry twice (the tree walk of arbol and the pedigree of
 * pedigri) and its inbreeding looked up by the bird's id.
 */
#include "domain/FichaPajaro.h"

#include "domain/BirdSource.h"
#include "domain/BreederSource.h"
#include "domain/RecordSources.h"
#include "domain/VarietySource.h"

namespace torvel {

std::optional<FichaPajaro> FichaPajaro::leer(qint64 id, RecordSources& fuentes)
{
    const std::optional<Pajaro> pajaro = fuentes.pajaros().pajaro(id);
    if (!pajaro)
        return std::nullopt;
    FichaPajaro ficha;
    ficha.pajaro = *pajaro;
    ficha.variedad = fuentes.variedades().variedad(pajaro->variedad);
    ficha.criador = fuentes.criadores().criador(pajaro->criador);
    ficha.antepasados = Genealogia::arbol(*pajaro, fuentes.pajaros());
    ficha.pedigri = Genealogia::pedigri(*pajaro, fuentes.pajaros());
    ficha.consanguinidad = fuentes.consanguinidad().bird(pajaro->id);
    return ficha;
}

} // namespace torvel
