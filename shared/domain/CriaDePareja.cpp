/*
 * Looks up the male and the female of a planned pair in the birds register by breeder, ring and
 * year, and asks for their kinship only when each names exactly one bird. Otherwise it gathers
 * every reason in words, the missing birds first.
 */
#include "domain/CriaDePareja.h"

#include "domain/BirdSource.h"

#include <QStringList>
#include <array>

namespace torvel {

CriaDePareja CriaDePareja::calcular(const Identidad& macho, const Identidad& hembra, BirdSource& pajaros,
                                    Consanguinidad& consanguinidad)
{
    const std::array<QString, 2> quien{QStringLiteral("el macho"), QStringLiteral("la hembra")};
    const std::array<const Identidad*, 2> aves{&macho, &hembra};
    std::array<qint64, 2> ids{};
    QStringList motivos;
    for (int i = 0; i < 2; ++i) {
        // An empty identity is not looked up here; its reason is prepended after the loop so it
        // reads first.
        if (aves[i]->vacia())
            continue;
        const QList<Pajaro> registrados = pajaros.conIdentidad(*aves[i]);
        if (registrados.isEmpty())
            motivos << quien[i] + QLatin1Char(' ') + aves[i]->texto() + QStringLiteral(" no está en el registro de pájaros");
        else if (registrados.size() > 1)
            motivos << QStringLiteral("%1 %2 está %3 veces en el registro de pájaros")
                           .arg(quien[i], aves[i]->texto(), QString::number(registrados.size()));
        else
            ids[i] = registrados.first().id;
    }
    // For example, an empty male and a female registered twice give "falta el macho; la hembra
    // T|H|2020 está 2 veces en el registro de pájaros".
    if (macho.vacia() && hembra.vacia())
        motivos.prepend(QStringLiteral("faltan el macho y la hembra"));
    else if (macho.vacia() || hembra.vacia())
        motivos.prepend(QStringLiteral("falta ") + quien[macho.vacia() ? 0 : 1]);

    CriaDePareja cria;
    // Any reason leaves pareja empty, so coeficiente() has no value and the calculator only ever
    // receives two found ids.
    if (!motivos.isEmpty())
        cria.motivo = motivos.join(QStringLiteral("; "));
    else
        cria.pareja = consanguinidad.pair(ids[0], ids[1]);
    return cria;
}

} // namespace torvel
