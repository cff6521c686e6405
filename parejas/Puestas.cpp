#include "Puestas.h"

#include "ui/General.h"

#include <QDate>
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
    return conSigno(numero(huevos) - numero(hueros));
}

int anillasNecesarias(const QString& nacidos, const QString& bajas)
{
    const double vivos = std::round(numero(nacidos) - numero(bajas));
    constexpr double tope = std::numeric_limits<qint16>::max();
    return int(std::clamp(vivos, -tope, tope));
}

QString fechaEclosion(const QString& fechaPuesta)
{
    static const QRegularExpression forma(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = forma.match(fechaPuesta);
    if (!m.hasMatch())
        return QString();
    int anyo = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        anyo += anyo < 30 ? 2000 : 1900;
    const QDate puesta(anyo, m.captured(2).toInt(), m.captured(1).toInt());
    if (!puesta.isValid())
        return QString();
    return puesta.addDays(13).toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList separarAnillas(const QString& texto)
{
    const QString separador = QStringLiteral("|");
    QStringList anillas;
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
        if (p.fecha.trimmed().isEmpty())
            continue;
        ++t.puestas;
        huevos += numero(p.huevos);
        hueros += numero(p.hueros);
        bajas += numero(p.bajas);
        t.anillas += separarAnillas(p.anillas);
    }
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
    t.cociente = int(std::floor(vivos / t.puestas));
    t.calificacion = calificacion(t.cociente);
    return t;
}

} // namespace torvel::Puestas
