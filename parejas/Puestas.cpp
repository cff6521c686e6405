/*
 * The clutch arithmetic over counts typed as text. cuenta accepts only a whole number from 0 to
 * maximoCuenta, and every derived value (nacidos, vivos, anillasNecesarias, totales) reads other
 * text as 0 through cuentaOCero, while avisoCuenta words the warning for it. numero reads back the
 * leading number of a computed text, such as the sign-position form that conSigno writes. totales
 * sums only the dated clutches and grades the young alive per clutch.
 */
#include "Puestas.h"

#include "store/UserText.h"
#include "ui/General.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace torvel::Puestas {

double numero(const QString& texto)
{
    // For example, "  -3.5x" skips the blanks, sets inicio at "-", reads "3", "." and "5", stops
    // at "x", and converts "-3.5".
    int i = 0;
    const int n = int(texto.size());
    while (i < n && texto.at(i) == QLatin1Char(' '))
        ++i;
    const int inicio = i;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        ++i;
    // Set only once a digit is seen, so "-", "." or "+." alone give 0.
    bool cifras = false;
    while (i < n && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9')) {
        ++i;
        cifras = true;
    }
    if (i < n && texto.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9')) {
            ++i;
            cifras = true;
        }
    }
    if (!cifras)
        return 0;
    bool ok = false;
    const double valor = texto.mid(inicio, i - inicio).toDouble(&ok);
    return ok ? valor : 0;
}

std::optional<int> cuenta(const QString& texto)
{
    QString cifras = texto.trimmed();
    // Only the digits 0-9: toInt() would also take a sign or blanks inside.
    for (const QChar c : std::as_const(cifras))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Leading zeros are dropped before the length test, so "00012" counts as 12 and "00" becomes
    // empty, giving 0.
    while (cifras.startsWith(QLatin1Char('0')))
        cifras.remove(0, 1);
    if (cifras.isEmpty())
        return 0;
    // Only up to four digits are converted, so toInt cannot overflow. A longer string of digits is
    // pushed past maximoCuenta and refused.
    const int valor = cifras.size() <= 4 ? cifras.toInt() : maximoCuenta + 1;
    if (valor > maximoCuenta)
        return std::nullopt;
    return valor;
}

int cuentaOCero(const QString& texto)
{
    return cuenta(texto).value_or(0);
}

QString avisoCuenta(const QString& caja, const QString& texto)
{
    if (cuenta(texto))
        return QString();
    // The returned line is empty when the count is valid. Otherwise it quotes an excerpt of the
    // trimmed text.
    return caja + QStringLiteral(": «") + UserText::excerpt(texto.trimmed(), 0)
         + QStringLiteral("» no es un número entero de 0 a ") + QString::number(maximoCuenta)
         + QStringLiteral("; no se cuenta en los nacidos ni en los totales.");
}

QString avisoCuentas(const QString& huevos, const QString& hueros, const QString& bajas)
{
    QStringList lineas;
    for (const QString& linea : {avisoCuenta(QStringLiteral("Huevos"), huevos),
                                 avisoCuenta(QStringLiteral("Hueros"), hueros),
                                 avisoCuenta(QStringLiteral("Bajas"), bajas)})
        if (!linea.isEmpty())
            lineas << linea;
    // Only the invalid boxes give lines, so three valid counts give an empty text.
    return lineas.join(QLatin1Char('\n'));
}

QString conSigno(double valor)
{
    if (valor == 0)
        valor = 0; // no "-0"
    // Whole values under 1e15 are written without decimals, and others with up to 15 significant
    // digits. Only the magnitude is formatted, and the sign is put in front: -2 gives "-2" and 2.5
    // gives " 2.5".
    const QString cifras = valor == std::floor(valor) && std::abs(valor) < 1e15
        ? QString::number(qint64(std::abs(valor)))
        : QString::number(std::abs(valor), 'g', 15);
    return (valor < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + cifras;
}

QString nacidos(const QString& huevos, const QString& hueros)
{
    // Eggs "5" and clear eggs "1" give " 4". Clear eggs "x" count as 0, which gives " 5".
    return conSigno(cuentaOCero(huevos) - cuentaOCero(hueros));
}

double vivos(const QString& nacidos, const QString& bajas)
{
    // nacidos is read with numero, so its sign-position text " 4" counts as 4.
    return numero(nacidos) - cuentaOCero(bajas);
}

int anillasNecesarias(const QString& nacidos, const QString& bajas)
{
    // Rounded, then clamped to -32767..32767, so the conversion to int can never overflow.
    const double redondeo = std::round(vivos(nacidos, bajas));
    constexpr double tope = std::numeric_limits<qint16>::max();
    return int(std::clamp(redondeo, -tope, tope));
}

QString fechaEclosion(const QString& fechaPuesta)
{
    static const QRegularExpression diaPrimero(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    static const QRegularExpression anyoPrimero(
        QStringLiteral("^\\s*(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})\\s*$"));
    int anyo = 0;
    int mes = 0;
    int dia = 0;
    if (const QRegularExpressionMatch m = diaPrimero.match(fechaPuesta); m.hasMatch()) {
        dia = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        anyo = m.captured(3).toInt();
        // A two-digit year below 30 is taken as 20xx and any other as 19xx, so "5/3/07" gives 2007
        // and "5/3/99" gives 1999.
        if (m.captured(3).size() == 2)
            anyo += anyo < 30 ? 2000 : 1900;
    } else if (const QRegularExpressionMatch m = anyoPrimero.match(fechaPuesta); m.hasMatch()) {
        anyo = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        dia = m.captured(3).toInt();
    } else {
        return QString();
    }
    const QDate puesta(anyo, mes, dia);
    // QDate refuses impossible days such as 31/02, which then give an empty text.
    if (!puesta.isValid())
        return QString();
    // A laying on day 1 of a month hatches on day 14 of that month.
    return puesta.addDays(13).toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList separarAnillas(const QString& texto)
{
    const QString separador = QStringLiteral("|");
    QStringList anillas;
    // The positions from BuscarSeparador are 1-based and 0 ends the loop. "A|B|" gives "A" and "B"
    // (the empty piece after the last "|" is dropped), while "A||B" gives "A", "" and "B".
    int desde = 1; // 1-based start of the piece being read
    for (int p = General::BuscarSeparador(separador, texto, true); p != 0;
         p = General::BuscarSeparador(separador, texto, false)) {
        anillas << texto.mid(desde - 1, p - desde);
        desde = p + 1;
    }
    const QString resto = texto.mid(desde - 1);
    if (!resto.isEmpty())
        anillas << resto;
    return anillas;
}

QString unirAnillas(const QStringList& anillas)
{
    return anillas.join(QLatin1Char('|'));
}

Calificacion calificacion(int cociente)
{
    const QColor verde(0, 255, 0);
    const QColor amarillo(255, 255, 0);
    const QColor rojo(255, 0, 0);
    // Tested from the top down, so every quotient below 1, negatives included, falls to the last
    // grade.
    if (cociente >= 4)
        return {QStringLiteral("Excelente"), verde};
    if (cociente == 3)
        return {QStringLiteral("Buena"), verde};
    if (cociente == 2)
        return {QStringLiteral("Regular"), amarillo};
    if (cociente == 1)
        return {QStringLiteral("Mala"), rojo};
    // No young alive, or more lost than hatched over the season.
    return {QStringLiteral("MUY MALA"), rojo};
}

Totales totales(const std::array<Puesta, cuantas>& puestas)
{
    Totales t;
    double huevos = 0;
    double hueros = 0;
    double bajas = 0;
    for (const Puesta& p : puestas) {
        // A clutch with a blank date is skipped entirely, its counts and rings included.
        if (p.fecha.trimmed().isEmpty())
            continue;
        ++t.puestas;
        huevos += cuentaOCero(p.huevos);
        hueros += cuentaOCero(p.hueros);
        bajas += cuentaOCero(p.bajas);
        t.anillas += separarAnillas(p.anillas);
    }
    // With no dated clutch the texts stay empty and cociente stays 0, which also avoids dividing
    // by zero.
    if (t.puestas == 0) {
        t.calificacion = calificacion(0);
        return t;
    }
    const double vivos = huevos - hueros - bajas;
    t.huevos = conSigno(huevos);
    t.hueros = conSigno(hueros);
    t.nacidos = conSigno(huevos - hueros);
    t.bajas = conSigno(bajas);
    t.pajaros = conSigno(vivos);
    // floor rounds negatives down. Seven young alive over 2 clutches gives 3 (Buena), and -1 over
    // 2 gives -1 (MUY MALA).
    t.cociente = int(std::floor(vivos / t.puestas));
    t.calificacion = calificacion(t.cociente);
    return t;
}

} // namespace torvel::Puestas
