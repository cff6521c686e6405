#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

namespace torvel {

// The arithmetic of the clutches ("puestas") of a pair: counts typed as
// text, the derived young and hatching date, the stored ring text, and the
// totals of a season with the pair's grade. No widgets: the register reads
// its boxes into these and writes the results back.
namespace Puestas {

constexpr int cuantas = 7; // clutches of a pair

// The number a text begins with: blanks before it skipped, an optional
// sign, "." as the decimal point; 0 when it begins with no number
// ("7x" counts 7, "" and "x7" count 0).
double numero(const QString& texto);

// A number the window computes, written back in sign-position form: a blank
// before zero and positive values, a minus before negative ones (" 4", "-2").
QString conSigno(double valor);

// Young hatched: eggs minus clear eggs, in sign-position form.
QString nacidos(const QString& huevos, const QString& hueros);

// The rings a clutch needs (young hatched minus young lost), as a whole number.
int anillasNecesarias(const QString& nacidos, const QString& bajas);

// The hatching date of a laying date typed as dd/mm/aaaa (day and month of
// one or two digits, "/", "-" or "." between them, a year of two or four
// digits): 13 days later, as dd/mm/aaaa. Empty when the text is no date.
QString fechaEclosion(const QString& fechaPuesta);

// The rings of a stored ring text: cut at every "|"; each piece before a "|"
// is a ring (an empty piece an empty ring), the piece after the last "|"
// only when it is not empty. The separators are found with
// General::BuscarSeparador.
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

struct Calificacion {
    QString texto;
    QColor fondo;
};

// The grade of a quotient of young alive per clutch: 4 or more
// "Excelente", 3 "Buena" (green), 2 "Regular" (yellow), 1 "Mala" and 0 or
// less "MUY MALA" (red).
Calificacion calificacion(int cociente);

struct Totales {
    int puestas = 0; // clutches with a laying date
    // Empty when no clutch has a laying date.
    QString huevos;
    QString hueros;
    QString nacidos;
    QString bajas;
    QString pajaros; // young alive
    QStringList anillas;
    int cociente = 0; // young alive per clutch, rounded down
    Calificacion calificacion;
};

// The season of a pair: the clutches that have a laying date (a date box
// holding only blanks counts as empty) are added up, whichever of the seven
// they are, with their rings; the grade is their young alive per clutch.
Totales totales(const std::array<Puesta, cuantas>& puestas);

} // namespace Puestas
} // namespace torvel
