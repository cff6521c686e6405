#include "domain/Puestas.h"

#include "domain/UserText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace torvel::Puestas {

double numero(const QString& texto)
{
    int i = 0;
    const int n = int(texto.size());
    while (i < n && texto.at(i) == QLatin1Char(' '))
        ++i;
    const int inicio = i;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        ++i;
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
    while (cifras.startsWith(QLatin1Char('0')))
        cifras.remove(0, 1);
    if (cifras.isEmpty())
        return 0;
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
    return lineas.join(QLatin1Char('\n'));
}

QString conSigno(double valor)
{
    if (valor == 0)
        valor = 0; // no "-0"
    const QString cifras = valor == std::floor(valor) && std::abs(valor) < 1e15
        ? QString::number(qint64(std::abs(valor)))
        : QString::number(std::abs(valor), 'g', 15);
    return (valor < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + cifras;
}

QString nacidos(const QString& huevos, const QString& hueros)
{
    return conSigno(cuentaOCero(huevos) - cuentaOCero(hueros));
}

double vivos(const QString& nacidos, const QString& bajas)
{
    return numero(nacidos) - cuentaOCero(bajas);
}

int anillasNecesarias(const QString& nacidos, const QString& bajas)
{
    const double redondeo = std::round(vivos(nacidos, bajas));
    constexpr double tope = std::numeric_limits<qint16>::max();
    return int(std::clamp(redondeo, -tope, tope));
}

std::optional<QDate> leerFecha(const QString& texto)
{
    static const QRegularExpression diaPrimero(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    static const QRegularExpression anyoPrimero(
        QStringLiteral("^\\s*(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})\\s*$"));
    int anyo = 0;
    int mes = 0;
    int dia = 0;
    if (const QRegularExpressionMatch m = diaPrimero.match(texto); m.hasMatch()) {
        dia = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        anyo = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            anyo += anyo < 30 ? 2000 : 1900;
    } else if (const QRegularExpressionMatch m = anyoPrimero.match(texto); m.hasMatch()) {
        anyo = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        dia = m.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    const QDate fecha(anyo, mes, dia);
    if (!fecha.isValid())
        return std::nullopt;
    return fecha;
}

QString fechaEclosion(const QString& fechaPuesta)
{
    const std::optional<QDate> puesta = leerFecha(fechaPuesta);
    if (!puesta)
        return QString();
    return puesta->addDays(diasDeIncubacion).toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList separarAnillas(const QString& texto)
{
    QStringList anillas = texto.split(QLatin1Char('|'));
    // The piece after the last "|" is a ring only when it is not empty.
    if (anillas.last().isEmpty())
        anillas.removeLast();
    return anillas;
}

QString unirAnillas(const QStringList& anillas)
{
    return anillas.join(QLatin1Char('|'));
}

bool fechada(const Puesta& puesta)
{
    return !puesta.fecha.trimmed().isEmpty();
}

PuestaLeida leer(const Puesta& puesta)
{
    PuestaLeida l;
    l.textos = puesta;
    l.fechada = fechada(puesta);
    l.fechaPuesta = leerFecha(puesta.fecha);
    if (l.fechaPuesta)
        l.fechaEclosion = l.fechaPuesta->addDays(diasDeIncubacion);
    l.huevos = cuenta(puesta.huevos);
    l.hueros = cuenta(puesta.hueros);
    l.bajas = cuenta(puesta.bajas);
    l.nacidos = l.huevos.value_or(0) - l.hueros.value_or(0);
    l.vivos = l.nacidos - l.bajas.value_or(0);
    l.anillas = separarAnillas(puesta.anillas);
    return l;
}

Calificacion calificacion(int cociente)
{
    if (cociente >= 4)
        return {QStringLiteral("Excelente"), Colores::verde};
    if (cociente == 3)
        return {QStringLiteral("Buena"), Colores::verde};
    if (cociente == 2)
        return {QStringLiteral("Regular"), Colores::amarillo};
    if (cociente == 1)
        return {QStringLiteral("Mala"), Colores::rojo};
    // No young alive, or more lost than hatched over the season.
    return {QStringLiteral("MUY MALA"), Colores::rojo};
}

Totales totales(const std::array<Puesta, cuantas>& puestas)
{
    Totales t;
    Cuentas& c = t.cuentas;
    for (const Puesta& p : puestas) {
        if (!fechada(p))
            continue;
        ++t.puestas;
        c.huevos += cuentaOCero(p.huevos);
        c.hueros += cuentaOCero(p.hueros);
        c.bajas += cuentaOCero(p.bajas);
        t.anillas += separarAnillas(p.anillas);
    }
    if (t.puestas == 0) {
        t.calificacion = calificacion(0);
        return t;
    }
    c.nacidos = c.huevos - c.hueros;
    c.pajaros = c.nacidos - c.bajas;
    t.huevos = conSigno(c.huevos);
    t.hueros = conSigno(c.hueros);
    t.nacidos = conSigno(c.nacidos);
    t.bajas = conSigno(c.bajas);
    t.pajaros = conSigno(c.pajaros);
    // Rounded down: 3.5 gives 3, -0.5 gives -1.
    t.cociente = int(std::floor(double(c.pajaros) / t.puestas));
    t.calificacion = calificacion(t.cociente);
    return t;
}

} // namespace torvel::Puestas
