/*
 * Parses the boxes of a pair's clutches (counts, laying dates, ring texts), derives the young and
 * the hatching date, and adds the seven clutches of a season into totals and a grade. The rules
 * for counts, dated clutches and ring counts are templates that run over either QStringView or
 * ASCII bytes, so the register's QStrings and the store's UTF-8 views share one code path. UTF-8
 * holding any non-ASCII byte is decoded to QString first. sumar() passes each clutch through
 * sumarPuesta and then cerrar; totales() builds on sumar and adds the ring lists and the grade.
 */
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

namespace {

// The rules over texts are written once for both forms a text comes in:
// UTF-16 (QStringView) and ASCII bytes. A UTF-8 text with any other byte
// is made a QString first, so that a blank outside ASCII (a no-break
// space) counts as a blank there too.
bool blanco(QChar c)
{
    return c.isSpace();
}
// The byte goes through uchar so that a byte of 0x80 or above is never sign-extended into a
// negative code point.
bool blanco(char c)
{
    return QChar::isSpace(char32_t(uchar(c)));
}
char16_t caracter(QChar c)
{
    return c.unicode();
}
char16_t caracter(char c)
{
    return char16_t(uchar(c));
}

bool ascii(QByteArrayView utf8)
{
    for (const char c : utf8)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// Trims blanks at both ends, then accepts only digits. Leading zeros are skipped so they do not
// use up the four-digit limit: " 0120 " gives 120, "00009999" gives 9999, and "10000" fails at its
// fifth significant digit. An empty or all-blank text has no digit and gives 0.
template <typename Texto>
std::optional<int> cuentaDe(Texto texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && blanco(texto[inicio]))
        ++inicio;
    while (fin > inicio && blanco(texto[fin - 1]))
        --fin;
    // Only the digits 0-9: a sign or a blank inside is no count.
    int valor = 0;
    int cifras = 0; // after the leading zeros
    for (qsizetype i = inicio; i < fin; ++i) {
        const char16_t c = caracter(texto[i]);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (cifras == 0 && c == u'0')
            continue;
        // Stopping at the fifth significant digit also keeps valor from overflowing on a long run
        // of digits.
        if (++cifras > 4)
            return std::nullopt;
        valor = valor * 10 + (c - u'0');
    }
    if (valor > maximoCuenta)
        return std::nullopt;
    return valor;
}

template <typename Texto>
bool conTexto(Texto texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!blanco(texto[i]))
            return true;
    return false;
}

// Counts the way separarAnillas splits: every "|" ends a ring, and the final piece counts only
// when it is not empty. So "a||b|" gives 3 and "" gives 0.
template <typename Texto>
int anillasDe(Texto texto)
{
    // "|" is one byte in UTF-8, never part of another character.
    int separadores = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (caracter(texto[i]) == u'|')
            ++separadores;
    const bool ultima = !texto.isEmpty() && caracter(texto[texto.size() - 1]) != u'|';
    return separadores + (ultima ? 1 : 0);
}

// The overloads let sumarPuesta's template pick the rule by argument type; the byte form goes
// through the public cuenta, which decodes non-ASCII text first.
std::optional<int> cuentaDeTexto(QStringView texto)
{
    return cuentaDe(texto);
}
std::optional<int> cuentaDeTexto(QByteArrayView utf8)
{
    return cuenta(utf8);
}
bool fechadaDeTexto(QStringView fecha)
{
    return conTexto(fecha);
}
bool fechadaDeTexto(QByteArrayView utf8)
{
    return fechada(utf8);
}

// A clutch without a laying date adds nothing, neither its counts nor its rings. A box that holds
// no count adds 0, yet the clutch itself still counts.
template <typename Texto>
void sumarPuesta(Suma& s, Texto fecha, Texto huevos, Texto hueros, Texto bajas, Texto anillas)
{
    if (!fechadaDeTexto(fecha))
        return;
    ++s.puestas;
    s.cuentas.huevos += cuentaDeTexto(huevos).value_or(0);
    s.cuentas.hueros += cuentaDeTexto(hueros).value_or(0);
    s.cuentas.bajas += cuentaDeTexto(bajas).value_or(0);
    s.anillas += anillasDe(anillas);
}

// Runs once after every clutch is added and derives hatched and alive from the sums. For example,
// eggs 10, clear 2 and lost 3 give nacidos 8 and pajaros 5; both can go negative when the typed
// counts do.
void cerrar(Suma& s)
{
    if (s.puestas == 0)
        return;
    s.cuentas.nacidos = s.cuentas.huevos - s.cuentas.hueros;
    s.cuentas.pajaros = s.cuentas.nacidos - s.cuentas.bajas;
}

} // namespace

std::optional<int> cuenta(const QString& texto)
{
    return cuentaDe(QStringView(texto));
}

std::optional<int> cuenta(QByteArrayView utf8)
{
    if (!ascii(utf8))
        return cuenta(QString::fromUtf8(utf8));
    return cuentaDe(utf8);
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
    // The comparison with 0 is also true for -0.0, and the assignment gives a plain zero, which
    // the sign test below writes with a blank.
    if (valor == 0)
        valor = 0; // no "-0"
    // Whole values below 1e15 go through qint64 so they print with no exponent or decimals; other
    // values get up to 15 significant digits. The sign is written separately, before the absolute
    // value: 2.5 gives " 2.5" and -2 gives "-2".
    const QString cifras = valor == std::floor(valor) && std::abs(valor) < 1e15
        ? QString::number(qint64(std::abs(valor)))
        : QString::number(std::abs(valor), 'g', 15);
    return (valor < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + cifras;
}

QString nacidos(const QString& huevos, const QString& hueros)
{
    // A box that holds no count adds 0, so "7" and "x" give " 7".
    return conSigno(cuentaOCero(huevos) - cuentaOCero(hueros));
}

double vivos(const QString& nacidos, const QString& bajas)
{
    // The hatched box is read with numero, not cuenta, because it holds a computed signed value
    // such as "-2".
    return numero(nacidos) - cuentaOCero(bajas);
}

int anillasNecesarias(const QString& nacidos, const QString& bajas)
{
    // Rounded to the nearest whole number, then clamped to the qint16 range: vivos 3.6 gives 4,
    // and a huge typed value stays within ±32767.
    const double redondeo = std::round(vivos(nacidos, bajas));
    constexpr double tope = std::numeric_limits<qint16>::max();
    return int(std::clamp(redondeo, -tope, tope));
}

std::optional<QDate> leerFecha(const QString& texto)
{
    // The patterns are compiled once and reused on every call.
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
        // A two-digit year below 30 falls in the 2000s and any other in the 1900s: 29 gives 2029
        // and 30 gives 1930.
        if (m.captured(3).size() == 2)
            anyo += anyo < 30 ? 2000 : 1900;
    } else if (const QRegularExpressionMatch m = anyoPrimero.match(texto); m.hasMatch()) {
        anyo = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        dia = m.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // QDate rejects impossible days, so a 31 in February gives nothing even though the text
    // matches a pattern.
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
    // An empty text splits into one empty piece, which the check below removes, leaving no rings.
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
    return conTexto(QStringView(puesta.fecha));
}

bool fechada(QByteArrayView fechaUtf8)
{
    if (!ascii(fechaUtf8))
        return conTexto(QStringView(QString::fromUtf8(fechaUtf8)));
    return conTexto(fechaUtf8);
}

int cuantasAnillas(QStringView texto)
{
    return anillasDe(texto);
}

int cuantasAnillas(QByteArrayView utf8)
{
    // Unlike cuenta and fechada, this needs no decoding, since only "|" is sought.
    return anillasDe(utf8);
}

Suma sumar(const std::array<Puesta, cuantas>& puestas)
{
    Suma s;
    for (const Puesta& p : puestas)
        sumarPuesta<QStringView>(s, p.fecha, p.huevos, p.hueros, p.bajas, p.anillas);
    cerrar(s);
    return s;
}

Suma sumar(const PuestasUtf8& puestas)
{
    Suma s;
    for (int k = 0; k < cuantas; ++k)
        sumarPuesta(s, puestas.fecha[k], puestas.huevos[k], puestas.hueros[k], puestas.bajas[k], puestas.anillas[k]);
    cerrar(s);
    return s;
}

PuestaLeida leer(const Puesta& puesta)
{
    PuestaLeida l;
    // Every figure derives from the typed texts. A count that fails stays empty in its optional,
    // while nacidos and vivos take it as 0.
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

// Rings are gathered only from dated clutches, matching what sumar counts.
Totales totales(const std::array<Puesta, cuantas>& puestas)
{
    Totales t;
    const Suma suma = sumar(puestas);
    t.puestas = suma.puestas;
    t.cuentas = suma.cuentas;
    const Cuentas& c = t.cuentas;
    for (const Puesta& p : puestas)
        if (fechada(p))
            t.anillas += separarAnillas(p.anillas);
    // With no dated clutch the sign-form texts stay empty and the grade is that of 0, so the
    // division below never meets zero clutches.
    if (t.puestas == 0) {
        t.calificacion = calificacion(0);
        return t;
    }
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
