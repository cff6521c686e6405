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
    Statement rows(*db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(PairRows::columns(f), f.name(t.name), query.where.sql, query.orderBy));
    rows.bind(query.where.params);
    QList<Pareja> found;
    while (rows.step())
        found << PairRows::read(rows);
    return found;
}

QStringList StoreSeason::anyos(const QString& criador, const QString& aviario)
{
    const SqlFlavour& f = db_->flavour();
    const TableDef& t = *Schema::findTable(QStringLiteral("parejas"));
    const SqlPart match = SqlRenderer(f).condition(Criteria::all(
        {Criteria::equal(t, QStringLiteral("Criador"), criador), Criteria::equal(t, QStringLiteral("Aviario"), aviario)}));
    const QString anyo = f.name(QStringLiteral("Anyo"));
    Statement rows(*db_, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 ORDER BY %1")
                             .arg(anyo, f.name(t.name), match.sql));
    rows.bind(match.params);
    QStringList found;
    while (rows.step())
        found << RowValues::text(rows.column(0));
    return found;
}

} // namespace torvel
