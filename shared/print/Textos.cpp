/*
 * Turns record values into the words the documents print: the sex, a breeder's heading, a date and
 * a count.
 */
#include "print/Textos.h"

namespace torvel::Textos {

QString sexo(const Pajaro& pajaro)
{
    switch (pajaro.sexo()) {
    case Pajaro::Sexo::Macho: return QStringLiteral("Macho");
    case Pajaro::Sexo::Hembra: return QStringLiteral("Hembra");
    case Pajaro::Sexo::Indeterminado: return QStringLiteral("Indeterminado");
    case Pajaro::Sexo::Otro: break;
    }
    // The raw esMacho value as a number, for a sex that is none of the three.
    return QString::number(pajaro.esMacho);
}

QString criador(const std::optional<Criador>& criador, const QString& licencia)
{
    // With no breeder record, the licence passed in stands for it.
    if (!criador)
        return licencia;
    const QString nombre = criador->nombreCompleto();
    if (nombre.isEmpty())
        return criador->licencia;
    return nombre + QStringLiteral(" (") + criador->licencia + QLatin1Char(')');
}

QString fecha(const QDate& fecha)
{
    // An invalid date prints as nothing.
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString numero(std::optional<qint64> n)
{
    // An em dash where there is no value.
    return n ? QString::number(*n) : QStringLiteral("—");
}

} // namespace torvel::Textos
