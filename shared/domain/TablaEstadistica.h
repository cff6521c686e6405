#pragma once

#include "domain/Rgb.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace torvel {

// One table of the statistics as every view of it reads it: the window's
// table and chart, the printed page and the CSV of the window and of
// torvel-datos. Cells hold values, not texts: a whole number, a rate as a
// fraction (invalid: no rate), a text.
struct TablaEstadistica {
    enum class Tipo { Texto, Entero, Tasa, Calificacion };
    struct Columna {
        QString titulo;
        Tipo tipo = Tipo::Texto;
    };
    struct Fila {
        QVariantList celdas;
        std::optional<Rgb> fondo; // the grade's colour
    };

    QString titulo;
    QList<Columna> columnas;
    QList<Fila> filas;
    std::optional<Fila> total; // shown apart, after the rows

    // A cell as it is shown: a rate as a percentage with a decimal comma
    // ("87,5 %"), no rate as "—"; a number as it is; nothing as "".
    static QString texto(const QVariant& celda, Tipo tipo);
    // A rate as a fraction with a decimal point, up to four decimals
    // ("0.875", "1", "-0.5"); no rate as "".
    static QString fraccion(const QVariant& tasa);
    // The table in CSV: the titles, the rows, then the total; rates as
    // fractions. A text that a spreadsheet would run as a formula (one
    // beginning with =, +, -, @, a tab or a carriage return) is written
    // after an apostrophe.
    QString csv() const;
    // The column of this title; -1 when there is none.
    int columna(const QString& titulo) const;
};

} // namespace torvel
