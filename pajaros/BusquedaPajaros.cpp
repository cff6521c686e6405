/*
 * Builds the bird search criterion from up to three typed values. Each non-empty value is escaped
 * with quotedInner and joined to the others by " and ".
 */
#include "BusquedaPajaros.h"

#include "store/Quoting.h"

namespace torvel::BusquedaPajaros {

QString criterio(const QString& criador, const QString& anilla, const QString& anyo)
{
    const bool c = !criador.isEmpty();
    const bool a = !anilla.isEmpty();
    const bool y = !anyo.isEmpty();

    QString s;
    if (c)
        s = QStringLiteral("Criador = '") + quotedInner(criador) + QStringLiteral("' ");
    // With breeder "Ana" and ring "7", the result is "Criador = 'Ana'  and Anilla = '7' ", with
    // two blanks before "and" because the breeder part already ends in a blank.
    if (a)
        s += (c ? QStringLiteral(" and ") : QString()) + QStringLiteral("Anilla = '") + quotedInner(anilla)
           + QStringLiteral("' ");
    // The year part never adds its own closing blank; one is appended only when a breeder was
    // given.
    if (y) {
        s += (c || a ? QStringLiteral(" and ") : QString()) + QStringLiteral("Anyo = '") + quotedInner(anyo)
           + QLatin1Char('\'');
        // The year's value keeps its closing blank only after a breeder.
        if (c)
            s += QLatin1Char(' ');
    }
    return s;
}

} // namespace torvel::BusquedaPajaros
