#include "store/StoreSeason.h"

#include "store/Criteria.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/Quoting.h"
#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/Statement.h"

#include <QHash>

namespace torvel {

StoreSeason::StoreSeason(std::shared_ptr<Database> db) : db_(std::move(db)) {}

StoreSeason::~StoreSeason() = default;

QString StoreSeason::sentencia(const Sesion& sesion)
{
    return QStringLiteral("select parejas.* from parejas where(parejas.criador='") + quotedInner(sesion.criador)
         + QStringLiteral("')and (parejas.aviario='") + quotedInner(sesion.aviario)
         + QStringLiteral("') and (parejas.anyo='") + quotedInner(sesion.anyo) + QStringLiteral("')")
         + QStringLiteral(" Order by Parejas.pareja");
}

QList<Pareja> StoreSeason::parejas(const Sesion& sesion)
{
    const SqlFlavour& f = db_->flavour();
    const SourceQuery query = SqlRenderer(f).source(Dialect::parseSource(sentencia(sesion)));
    const TableDef& t = *query.table;
    Statement rows(*db_, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5")
                             .arg(f.rowKey(t), RowValues::columns(f, t), f.name(t.name), query.where.sql,
                                  query.orderBy));
    rows.bind(query.where.params);

    // Each field by its place in the table, after the row key.
    QHash<QString, int> places;
    for (int i = 0; i < t.fields.size(); ++i)
        places.insert(t.fields.at(i).name, i + 1);
    const auto at = [&places](const QString& field) { return places.value(field); };
    const auto text = [&rows, &at](const QString& field) { return RowValues::text(rows.column(at(field))); };
    const auto ave = [&text](const QString& lado) {
        return Pareja::Ave{text(lado + QStringLiteral("criador")), text(lado + QStringLiteral("anilla")),
                           text(lado + QStringLiteral("anyo")), text(lado + QStringLiteral("procede")),
                           text(lado + QStringLiteral("variedad"))};
    };
    QList<Pareja> found;
    while (rows.step()) {
        Pareja p;
        p.clave = rows.columnInt64(0);
        p.criador = text(QStringLiteral("Criador"));
        p.aviario = text(QStringLiteral("Aviario"));
        p.anyo = text(QStringLiteral("Anyo"));
        p.jaula = RowValues::wholeNumber(rows.column(at(QStringLiteral("Jaula"))));
        p.pareja = RowValues::wholeNumber(rows.column(at(QStringLiteral("Pareja"))));
        p.macho = ave(QStringLiteral("Macho_"));
        p.hembra = ave(QStringLiteral("Hembra_"));
        p.observaciones = text(QStringLiteral("Observaciones"));
        for (int k = 0; k < Puestas::cuantas; ++k) {
            const QString n = QString::number(k + 1);
            p.puestas[k] = {text(QStringLiteral("Fecha_puesta") + n), text(QStringLiteral("Huevos_puesta") + n),
                            text(QStringLiteral("Hueros_puesta") + n), text(QStringLiteral("Bajas_puesta") + n),
                            text(QStringLiteral("Anillas_puesta") + n)};
        }
        found << p;
    }
    return found;
}

namespace {

const TableDef& tablaParejas()
{
    return *Schema::findTable(QStringLiteral("parejas"));
}

Condition deCriadorEnAviario(const QString& criador, const QString& aviario)
{
    const TableDef& t = tablaParejas();
    return Criteria::all(
        {Criteria::equal(t, QStringLiteral("Criador"), criador), Criteria::equal(t, QStringLiteral("Aviario"), aviario)});
}

} // namespace

QStringList StoreSeason::distintos(const QString& campo, const Condition& donde)
{
    const SqlFlavour& f = db_->flavour();
    const SqlPart match = SqlRenderer(f).condition(donde);
    const QString columna = f.name(campo);
    Statement rows(*db_, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 ORDER BY %1")
                             .arg(columna, f.name(tablaParejas().name), match.sql));
    rows.bind(match.params);
    QStringList found;
    while (rows.step())
        found << RowValues::text(rows.column(0));
    return found;
}

QStringList StoreSeason::anyos(const QString& criador, const QString& aviario)
{
    return distintos(QStringLiteral("Anyo"), deCriadorEnAviario(criador, aviario));
}

QStringList StoreSeason::aviarios(const QString& criador)
{
    return distintos(QStringLiteral("Aviario"), Criteria::equal(tablaParejas(), QStringLiteral("Criador"), criador));
}

void StoreSeason::puestasDeTemporadas(const QString& criador, const QString& aviario,
                                      const std::function<void(const ParejaUtf8&)>& cada)
{
    // Only the columns the sums need, read as the bytes stored: the rules
    // run on them without a text made for each.
    const SqlFlavour& f = db_->flavour();
    const SqlPart match = SqlRenderer(f).condition(deCriadorEnAviario(criador, aviario));
    QStringList columnas{f.name(QStringLiteral("Anyo"))};
    for (const QString& campo : {QStringLiteral("Fecha_puesta"), QStringLiteral("Huevos_puesta"),
                                 QStringLiteral("Hueros_puesta"), QStringLiteral("Bajas_puesta"),
                                 QStringLiteral("Anillas_puesta")})
        for (int k = 1; k <= Puestas::cuantas; ++k)
            columnas << f.name(campo + QString::number(k));
    Statement rows(*db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                             .arg(columnas.join(QStringLiteral(", ")), f.name(tablaParejas().name), match.sql));
    rows.bind(match.params);
    ParejaUtf8 p;
    const std::array<std::array<QByteArrayView, Puestas::cuantas>*, 5> grupos{
        &p.puestas.fecha, &p.puestas.huevos, &p.puestas.hueros, &p.puestas.bajas, &p.puestas.anillas};
    while (rows.step()) {
        p.anyo = rows.columnUtf8(0);
        int columna = 1;
        for (auto* grupo : grupos)
            for (int k = 0; k < Puestas::cuantas; ++k)
                (*grupo)[k] = rows.columnUtf8(columna++);
        cada(p);
    }
}

} // namespace torvel
