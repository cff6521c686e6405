#pragma once

#include "domain/Criador.h"
#include "domain/Pajaro.h"

#include <QDate>
#include <QString>
#include <optional>

namespace torvel {

// The words the documents write about the records.
namespace Textos {

// "Macho", "Hembra", "Indeterminado"; for any other sex value its number.
QString sexo(const Pajaro& pajaro);
// A breeder as a heading names it: "Eva Núñez Peña (AB12)"; the licence
// alone when Criadores does not have it.
QString criador(const std::optional<Criador>& criador, const QString& licencia);
// dd/mm/aaaa
QString fecha(const QDate& fecha);
// A count or a number as the documents write it: 3, "—" for none.
QString numero(std::optional<qint64> n);

} // namespace Textos
} // namespace torvel
