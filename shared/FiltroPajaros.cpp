/*
 * Builds the record selection over the pajaros table from the checked criteria and a sex, plus a
 * one-line description of the criteria. `abre` opens the first clause with "Where" and later ones
 * with "And". Each value goes inside single quotes through quotedInner.
 */
#include "FiltroPajaros.h"

#include "store/Quoting.h"

namespace torvel::FiltroPajaros {

QString sentencia(const CriteriosFiltro& c, Sexo sexo)
{
    QString s = QStringLiteral("SELECT PAJAROS.* From pajaros ");
    bool hayClausula = false;
    // Each call sets hayClausula, so it must be called once for each clause appended.
    auto abre = [&] {
        const QString palabra = hayClausula ? QStringLiteral("And ") : QStringLiteral("Where ");
        hayClausula = true;
        return palabra;
    };
    if (c.marcado[CriteriosFiltro::Criador])
        s += abre() + QStringLiteral("(pajaros.Criador= '") + quotedInner(c.texto[CriteriosFiltro::Criador])
           + QStringLiteral("') ");
    if (c.marcado[CriteriosFiltro::Anyo]) {
        // The first clause is written without blanks around "=".
        const QString igual = hayClausula ? QStringLiteral(" = ") : QStringLiteral("=");
        // With Criador "123" and Anyo "7" checked, the clauses read: "Where (pajaros.Criador=
        // '123') And (pajaros.Anyo = '7') ".
        s += abre() + QStringLiteral("(pajaros.Anyo") + igual + QLatin1Char('\'')
           + quotedInner(c.texto[CriteriosFiltro::Anyo]) + QStringLiteral("') ");
    }
    if (c.marcado[CriteriosFiltro::Variedad])
        s += abre() + QStringLiteral("(pajaros.Variedad like '")
           + quotedInner(c.texto[CriteriosFiltro::Variedad]) + QStringLiteral("*') ");
    switch (sexo) {
    case Sexo::Todos:
        break;
    case Sexo::Macho:
        // Alone, the males' clause is opened by a small "where".
        s += (hayClausula ? QStringLiteral("And ") : QStringLiteral("where "))
           + QStringLiteral("(pajaros.EsMacho = True) ");
        break;
    case Sexo::Hembra:
        s += abre() + QStringLiteral("(pajaros.EsMacho = False) ");
        break;
    }
    return s + QStringLiteral("Order by pajaros.Id_pajaro");
}

QString descripcion(const CriteriosFiltro& c)
{
    QString d = QStringLiteral("Filtro:");
    if (c.marcado[CriteriosFiltro::Criador])
        d += QStringLiteral(" Criador=") + c.texto[CriteriosFiltro::Criador];
    if (c.marcado[CriteriosFiltro::Anyo])
        d += QStringLiteral(" Año=") + c.texto[CriteriosFiltro::Anyo];
    if (c.marcado[CriteriosFiltro::Variedad])
        d += QStringLiteral(" Variedad=") + c.texto[CriteriosFiltro::Variedad];
    // "Ninguno" is added only when none of the three rows is checked.
    if (!c.marcado[0] && !c.marcado[1] && !c.marcado[2])
        d += QStringLiteral(" Ninguno");
    return d;
}

} // namespace torvel::FiltroPajaros
