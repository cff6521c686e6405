/*
 * Turns the cells of a statistics table into text: texto() for display, fraccion() for rates in
 * the CSV, and csv(), which formats each row and then the optional total by the type of its
 * column. columna() finds a column by its exact title.
 */
#include "domain/TablaEstadistica.h"

#include "domain/Csv.h"

#include <QStringList>

namespace torvel {

QString TablaEstadistica::texto(const QVariant& celda, Tipo tipo)
{
    // 0.875 becomes "87.5" with one decimal, then "87,5 %".
    if (tipo == Tipo::Tasa && celda.typeId() == QMetaType::Double)
        return QString::number(celda.toDouble() * 100, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
    if (tipo == Tipo::Tasa && !celda.isValid())
        return QStringLiteral("—");
    return celda.isValid() ? celda.toString() : QString();
}

QString TablaEstadistica::fraccion(const QVariant& tasa)
{
    if (tasa.typeId() != QMetaType::Double)
        return QString();
    // Trailing zeros and then a bare point are cut: 0.8750 gives 0.875 and 1.0000 gives 1. A tiny
    // negative that rounds to "-0" is written "0".
    QString cifras = QString::number(tasa.toDouble(), 'f', 4);
    while (cifras.endsWith(QLatin1Char('0')))
        cifras.chop(1);
    if (cifras.endsWith(QLatin1Char('.')))
        cifras.chop(1);
    if (cifras == QLatin1String("-0"))
        cifras = QStringLiteral("0");
    return cifras;
}

namespace {

QString aSalvo(const QString& texto)
{
    // Only the first character decides. The leading apostrophe keeps a spreadsheet from evaluating
    // the cell.
    static const QString formula = QStringLiteral("=+-@\t\r");
    if (!texto.isEmpty() && formula.contains(texto.front()))
        return QLatin1Char('\'') + texto;
    return texto;
}

} // namespace

QString TablaEstadistica::csv() const
{
    QStringList titulos;
    for (const Columna& c : columnas)
        titulos << c.titulo;
    QString out = Csv::line(titulos);
    const auto linea = [this](const Fila& fila) {
        QStringList campos;
        for (int i = 0; i < columnas.size(); ++i) {
            // value() gives an invalid QVariant past the end of the row, so a short row writes
            // empty fields.
            const QVariant celda = fila.celdas.value(i);
            switch (columnas.at(i).tipo) {
            case Tipo::Tasa:
                // A rate cell that already holds text is written as it is, without the apostrophe
                // guard; any other rate cell becomes a fraction.
                campos << (celda.typeId() == QMetaType::QString ? celda.toString() : fraccion(celda));
                break;
            case Tipo::Texto:
            case Tipo::Calificacion:
                campos << aSalvo(texto(celda, Tipo::Texto));
                break;
            case Tipo::Entero:
                campos << texto(celda, Tipo::Entero);
                break;
            }
        }
        return Csv::line(campos);
    };
    for (const Fila& fila : filas)
        out += linea(fila);
    if (total)
        out += linea(*total);
    return out;
}

int TablaEstadistica::columna(const QString& titulo) const
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).titulo == titulo)
            return i;
    return -1;
}

} // namespace torvel
