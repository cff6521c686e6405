#pragma once

#include "domain/Rgb.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace torvel {

// The arithmetic of the clutches ("puestas") of a pair: counts typed as
// text, the derived young and hatching date, the stored ring text, and the
// totals of a season with the pair's grade. The register reads its boxes
// into these and writes the results back; the season's read model reads
// the stored pairs through the same rules.
namespace Puestas {

constexpr int cuantas = 7; // clutches of a pair

// The number a text begins with: blanks before it skipped, an optional
// sign, "." as the decimal point; 0 when it begins with no number
// ("7x" counts 7, "" and "x7" count 0).
double numero(const QString& texto);

// The counts of a clutch (eggs, clear eggs, young lost) are whole numbers
// from 0 to maximoCuenta, blanks around them allowed; an empty box counts 0.
// Any other text ("1e9", "-5", "7x", a number too long to be a count) is no
// count: it counts for nothing in the derived figures and the totals, and
// the window tells the user so, keeping what was typed.
constexpr int maximoCuenta = 9999;
std::optional<int> cuenta(const QString& texto);
// The same rule over a stored text's UTF-8 bytes, as the store reads many
// at once.
std::optional<int> cuenta(QByteArrayView utf8);
// What a count box adds to the derived figures: its count, or 0.
int cuentaOCero(const QString& texto);
// The message for a text that is no count, in the box called `caja`
// ("Huevos", "Hueros", "Bajas"); empty when it is a count.
QString avisoCuenta(const QString& caja, const QString& texto);
// The same for the three count boxes of a clutch, one line per box that
// holds no count; empty when all three do.
QString avisoCuentas(const QString& huevos, const QString& hueros, const QString& bajas);

// A number the window computes, written back in sign-position form: a blank
// before zero and positive values, a minus before negative ones (" 4", "-2").
QString conSigno(double valor);

// Young hatched: eggs minus clear eggs, in sign-position form.
QString nacidos(const QString& huevos, const QString& hueros);

// Young alive: the young hatched (the number its box begins with: the box
// takes typing, and a computed value may be negative) minus the young lost.
double vivos(const QString& nacidos, const QString& bajas);

// The rings a clutch needs (its young alive), as a whole number.
int anillasNecesarias(const QString& nacidos, const QString& bajas);

// A laying date typed in the register: day first, as the register asks
// for it (dd/mm/aaaa: day and month of one or two digits, "/", "-" or "."
// between them, a year of two or four digits, 00-29 meaning 2000-2029),
// or year first (aaaa-mm-dd, aaaa/mm/dd), blanks around allowed. Nothing
// when the text is no date.
std::optional<QDate> leerFecha(const QString& texto);

// The days from laying to hatching.
constexpr int diasDeIncubacion = 13;

// The hatching date of a laying date: 13 days later, as dd/mm/aaaa; empty
// when the text is no date.
QString fechaEclosion(const QString& fechaPuesta);

// The rings of a stored ring text: cut at every "|"; each piece before a "|"
// is a ring (an empty piece an empty ring), the piece after the last "|"
// only when it is not empty.
QStringList separarAnillas(const QString& texto);
// The stored ring text of a list of rings: joined by "|".
QString unirAnillas(const QStringList& anillas);

// What one clutch holds, as its boxes show it.
struct Puesta {
    QString fecha;
    QString huevos;
    QString hueros;
    QString bajas;
    QString anillas; // the stored ring text
};

// A clutch counts in the totals when its laying-date box holds more than
// blanks, whatever it holds.
bool fechada(const Puesta& puesta);
bool fechada(QByteArrayView fechaUtf8);

// How many rings a stored ring text holds: as many as separarAnillas gives
// (an empty ring between two "|" is one).
int cuantasAnillas(QStringView texto);
int cuantasAnillas(QByteArrayView utf8);

// A stored clutch with what the register derives from it.
struct PuestaLeida {
    Puesta textos;                      // as typed and stored
    bool fechada = false;               // it counts in the totals
    std::optional<QDate> fechaPuesta;   // the laying date read; none when it is no date
    std::optional<QDate> fechaEclosion; // 13 days after it
    // The three counts; none when the text is no count (it counts 0).
    std::optional<int> huevos;
    std::optional<int> hueros;
    std::optional<int> bajas;
    int nacidos = 0; // eggs less clear eggs
    int vivos = 0;   // young hatched less young lost
    QStringList anillas;

    // Every count of the clutch is one.
    bool cuentasValidas() const { return huevos && hueros && bajas; }
};

PuestaLeida leer(const Puesta& puesta);

// The grade's background: green (0, 255, 0), yellow (255, 255, 0) or red
// (255, 0, 0).
namespace Colores {
inline constexpr Rgb verde{0, 255, 0};
inline constexpr Rgb amarillo{255, 255, 0};
inline constexpr Rgb rojo{255, 0, 0};
} // namespace Colores

struct Calificacion {
    QString texto;
    Rgb fondo;
};

// The grade of a quotient of young alive per clutch: 4 or more
// "Excelente", 3 "Buena" (green), 2 "Regular" (yellow), 1 "Mala" and 0 or
// less "MUY MALA" (red).
Calificacion calificacion(int cociente);

// Figures of clutches added up.
struct Cuentas {
    int huevos = 0;
    int hueros = 0;
    int nacidos = 0;
    int bajas = 0;
    int pajaros = 0; // young alive
};

struct Totales {
    int puestas = 0; // clutches with a laying date
    // In sign-position form, as the totals tab shows them; empty when no
    // clutch has a laying date.
    QString huevos;
    QString hueros;
    QString nacidos;
    QString bajas;
    QString pajaros; // young alive
    Cuentas cuentas; // the same as numbers (all 0 when no clutch is dated)
    QStringList anillas;
    int cociente = 0; // young alive per clutch, rounded down
    Calificacion calificacion;
};

// A pair's seven clutches as stored, in UTF-8 bytes: what the store hands
// over when it reads the clutches of many pairs at once.
struct PuestasUtf8 {
    std::array<QByteArrayView, cuantas> fecha;
    std::array<QByteArrayView, cuantas> huevos;
    std::array<QByteArrayView, cuantas> hueros;
    std::array<QByteArrayView, cuantas> bajas;
    std::array<QByteArrayView, cuantas> anillas;
};

// The dated clutches of a pair added up: what totales() adds, as numbers.
struct Suma {
    int puestas = 0; // clutches with a laying date
    Cuentas cuentas;
    int anillas = 0;
};
Suma sumar(const std::array<Puesta, cuantas>& puestas);
Suma sumar(const PuestasUtf8& puestas);

// The season of a pair: the clutches that have a laying date (a date box
// holding only blanks counts as empty) are added up, whichever of the seven
// they are, with their rings; the grade is their young alive per clutch.
Totales totales(const std::array<Puesta, cuantas>& puestas);

} // namespace Puestas
} // namespace torvel
