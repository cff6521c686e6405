/*
 * Builds the texts of a season's register: the statement through StoreSeason, the window caption,
 * the version label, and prefix look-up criteria on breeder licence and variety. In those criteria
 * the typed text is matched literally and quoted.
 */
#include "SesionParejas.h"

#include "Programa.h"
#include "store/Quoting.h"
#include "store/StoreSeason.h"

namespace torvel::SesionParejas {

QString sentencia(const QString& criador, const QString& aviario, const QString& anyo)
{
    return StoreSeason::sentencia({criador, aviario, anyo});
}

QString titulo(const QString& aviario, const QString& criador, const QString& anyo)
{
    // For example, aviary Central, breeder AB12 and year 1999 give "PAREJAS Central, AB12:1999".
    return QStringLiteral("PAREJAS ") + aviario + QStringLiteral(", ") + criador + QLatin1Char(':') + anyo;
}

QString textoVersion()
{
    return Programa::titulo() + QStringLiteral("  v") + Programa::version();
}

QString patronLiteral(const QString& texto)
{
    QString patron;
    for (const QChar c : texto) {
        // Each special character is wrapped in brackets, so "A*1" becomes "A[*]1". The quoting
        // runs afterwards, over the whole pattern.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            patron += QLatin1Char('[') + c + QLatin1Char(']');
        else
            patron += c;
    }
    return quotedInner(patron);
}

QString criterioCriador(const QString& tecleado)
{
    // The "*" is added outside patronLiteral, so it stays a wildcard and makes the criterion a
    // prefix match.
    return QStringLiteral("Licencia Like '") + patronLiteral(tecleado) + QStringLiteral("*'");
}

QString criterioVariedad(const QString& tecleado)
{
    return QStringLiteral("Variedad Like '") + patronLiteral(tecleado) + QStringLiteral("*'");
}

} // namespace torvel::SesionParejas
