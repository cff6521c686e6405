/*
 * Builds the search criterion over a season's pairs from the pair number and the rings typed. Each
 * filled field adds one part, the parts are joined with "and", and typed values go through
 * quotedInner.
 */
#include "BusquedaParejas.h"

#include "domain/Puestas.h"
#include "SesionParejas.h"
#include "store/Quoting.h"

#include <QStringList>

namespace torvel::BusquedaParejas {

bool esEntero(const QString& texto)
{
    bool ok = false;
    // Blanks are trimmed first, so " 12 " counts as whole. "12a" and an empty text do not.
    texto.trimmed().toLongLong(&ok);
    return ok;
}

namespace {

// A ring among the "|"-joined rings of one clutch field: the only ring, the
// first, the last or one in between.
QString anillaEnPuesta(const QString& campo, const QString& anilla)
{
    // The equality test uses the plain quoted ring, and the like patterns use patronLiteral so
    // that "*", "?", "#" and "[" match themselves. For ring A1, the field matches "A1", "A1|B2",
    // "B2|A1" and "B2|A1|C3".
    const QString literal = quotedInner(anilla);
    const QString patron = SesionParejas::patronLiteral(anilla);
    return QStringLiteral("%1 = '%2' or %1 like '%3|*' or %1 like '*|%3' or %1 like '*|%3|*'")
        .arg(campo, literal, patron);
}

} // namespace

QString criterio(const QString& pareja, const QString& anillaMacho, const QString& anillaHembra,
                 const QString& anillaCria)
{
    QStringList partes;
    // A pair number that is not whole adds nothing, so "12a" with every ring empty gives an empty
    // criterion.
    if (esEntero(pareja))
        partes << QStringLiteral("Pareja = ") + QString::number(pareja.trimmed().toLongLong());
    if (!anillaMacho.isEmpty())
        partes << QStringLiteral("Macho_anilla = '") + quotedInner(anillaMacho) + QLatin1Char('\'');
    if (!anillaHembra.isEmpty())
        partes << QStringLiteral("Hembra_anilla = '") + quotedInner(anillaHembra) + QLatin1Char('\'');
    if (!anillaCria.isEmpty()) {
        QStringList puestas;
        // One clause for each clutch field, 1 to cuantas. They are wrapped in parentheses so their
        // "or"s do not bind with the outer "and".
        for (int n = 1; n <= Puestas::cuantas; ++n)
            puestas << anillaEnPuesta(QStringLiteral("Anillas_puesta%1").arg(n), anillaCria);
        partes << QLatin1Char('(') + puestas.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return partes.join(QStringLiteral(" and "));
}

} // namespace torvel::BusquedaParejas
