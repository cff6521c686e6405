/*
 * Reads one breeder's pairs from the parejas table: the pairs of one season, the distinct aviaries
 * and years to choose from, and the laying columns that season totals are summed from. A season is
 * fetched by building the register's own statement text, parsing it with Dialect and rendering it
 * for the connection's flavour. The other queries build their conditions with Criteria. Every
 * query binds its values as parameters.
 */
#include "store/StoreSeason.h"

#include "store/Criteria.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/PairRows.h"
#include "store/Quoting.h"
#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/Statement.h"

namespace torvel {

StoreSeason::StoreSeason(std::shared_ptr<Database> db) : db_(std::move(db)) {}

StoreSeason::~StoreSeason() = default;

QString StoreSeason::sentencia(const Sesion& sesion)
{
    // The values go between single quotes, as the register writes them, and this text is parsed
    // again in parejas rather than sent as it is.
    return QStringLiteral("select parejas.* from parejas where(parejas.criador='") + quotedInner(sesion.criador)
         + QStringLiteral("')and (parejas.aviario='") + quotedInner(sesion.aviario)
         + QStringLiteral("') and (parejas.anyo='") + quotedInner(sesion.anyo) + QStringLiteral("')")
         + QStringLiteral(" Order by Parejas.pareja");
}

QList<Pareja> StoreSeason::parejas(const Sesion& sesion)
{
    const SqlFlavour& f = db_->flavour();
    // Only the table, the condition with its parameters and the order are kept from the parsed
    // text; the selected columns are replaced by PairRows' own list, so that PairRows::read finds
    // them in its order.
    const SourceQuery query = SqlRenderer(f).source(Dialect::parseSource(sentencia(sesion)));
    const TableDef& t = *query.table;
    Statement rows(*db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(PairRows::columns(f), f.name(t.name), query.where.sql, query.orderBy));
    rows.bind(query.where.params);
    QList<Pareja> found;
    while (rows.step())
        found << PairRows::read(rows);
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
    // %1 appears twice, so the distinct column is also the sort column; for example,
    // aviarios("AB12") gives each aviary of that breeder once, in sorted order.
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
    // With N = Puestas::cuantas the columns run Anyo, Fecha_puesta1..N, Huevos_puesta1..N, and so
    // on by group; the reading loop below depends on exactly this order.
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
    // Pointers into the single reused ParejaUtf8, listed in the same group order as the columns.
    const std::array<std::array<QByteArrayView, Puestas::cuantas>*, 5> grupos{
        &p.puestas.fecha, &p.puestas.huevos, &p.puestas.hueros, &p.puestas.bajas, &p.puestas.anillas};
    while (rows.step()) {
        p.anyo = rows.columnUtf8(0);
        int columna = 1;
        for (auto* grupo : grupos)
            for (int k = 0; k < Puestas::cuantas; ++k)
                (*grupo)[k] = rows.columnUtf8(columna++);
        // The same p is overwritten for every row, so cada sees each row's values only during its
        // own call.
        cada(p);
    }
}

} // namespace torvel
