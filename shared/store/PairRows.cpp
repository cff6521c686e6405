/*
 * Turns rows of parejas into Pareja values. The rows are selected as the row key and then every
 * field in the schema's order, and each field's column is found by its name.
 */
#include "store/PairRows.h"

#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/Statement.h"

#include <QHash>

namespace torvel::PairRows {

namespace {

const TableDef& parejas()
{
    return *Schema::findTable(QStringLiteral("parejas"));
}

// Each field by its column, after the row key.
int column(const QString& field)
{
    // Built once, on the first call. The table's first field maps to column 1, because column 0
    // holds the row key that columns() lists first.
    static const QHash<QString, int> places = [] {
        QHash<QString, int> p;
        const TableDef& t = parejas();
        for (int i = 0; i < t.fields.size(); ++i)
            p.insert(t.fields.at(i).name, i + 1);
        return p;
    }();
    return places.value(field);
}

} // namespace

QString columns(const SqlFlavour& flavour)
{
    return flavour.rowKey(parejas()) + QStringLiteral(", ") + RowValues::columns(flavour, parejas());
}

Pareja read(const Statement& row)
{
    const auto text = [&row](const QString& field) { return RowValues::text(row.column(column(field))); };
    // Both birds' fields share a side prefix: "Macho_" with "anilla" gives "Macho_anilla".
    const auto ave = [&text](const QString& lado) {
        return Pareja::Ave{text(lado + QStringLiteral("criador")), text(lado + QStringLiteral("anilla")),
                           text(lado + QStringLiteral("anyo")), text(lado + QStringLiteral("procede")),
                           text(lado + QStringLiteral("variedad"))};
    };
    Pareja p;
    // Column 0 is the row key, as columns() puts it first.
    p.clave = row.columnInt64(0);
    p.criador = text(QStringLiteral("Criador"));
    p.aviario = text(QStringLiteral("Aviario"));
    p.anyo = text(QStringLiteral("Anyo"));
    // Jaula and Pareja are read as whole numbers, not as text.
    p.jaula = RowValues::wholeNumber(row.column(column(QStringLiteral("Jaula"))));
    p.pareja = RowValues::wholeNumber(row.column(column(QStringLiteral("Pareja"))));
    p.macho = ave(QStringLiteral("Macho_"));
    p.hembra = ave(QStringLiteral("Hembra_"));
    p.observaciones = text(QStringLiteral("Observaciones"));
    // Each laying's fields end in its number from 1: k = 0 reads "Fecha_puesta1".
    for (int k = 0; k < Puestas::cuantas; ++k) {
        const QString n = QString::number(k + 1);
        p.puestas[static_cast<std::size_t>(k)] = {
            text(QStringLiteral("Fecha_puesta") + n), text(QStringLiteral("Huevos_puesta") + n),
            text(QStringLiteral("Hueros_puesta") + n), text(QStringLiteral("Bajas_puesta") + n),
            text(QStringLiteral("Anillas_puesta") + n)};
    }
    return p;
}

} // namespace torvel::PairRows
