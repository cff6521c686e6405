/*
 * Reads Pajaro rows from the pajaros table for BirdSource. The constructor builds the SELECT of
 * every column once. Each look-up appends a WHERE, renders its condition with SqlRenderer and
 * fetches the statement from the cache by its full text, so repeated look-ups of the same shape
 * reuse one prepared statement. read turns each result row into a Pajaro.
 */
#include "store/StoreBirds.h"

#include "store/Criteria.h"
#include "store/Database.h"
#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/StatementCache.h"
#include "store/Statement.h"

namespace torvel {

namespace {

const TableDef& pajaros()
{
    // Dereferenced without a check, so the schema must define pajaros.
    return *Schema::findTable(QStringLiteral("pajaros"));
}

// The fields in the table's order.
Pajaro read(const Statement& row)
{
    Pajaro p;
    p.id = RowValues::leadingNumber(row.column(0));
    p.criador = RowValues::text(row.column(1));
    p.anilla = RowValues::text(row.column(2));
    p.anyo = RowValues::text(row.column(3));
    p.variedad = RowValues::text(row.column(4));
    p.esMacho = RowValues::leadingNumber(row.column(5));
    p.observaciones = RowValues::text(row.column(6));
    p.asMacho = RowValues::leadingNumber(row.column(7));
    p.asHembra = RowValues::leadingNumber(row.column(8));
    return p;
}

} // namespace

StoreBirds::StoreBirds(std::shared_ptr<Database> db)
    : db_(std::move(db)), statements_(std::make_unique<StatementCache>(*db_))
{
    const SqlFlavour& f = db_->flavour();
    select_ = QStringLiteral("SELECT %1 FROM %2").arg(RowValues::columns(f, pajaros()), f.name(pajaros().name));
}

StoreBirds::~StoreBirds() = default;

std::optional<Pajaro> StoreBirds::pajaro(qint64 id)
{
    // The key column comes from the flavour, which gives rowid when the table names no key field.
    Statement& byKey = (*statements_)(select_ + QStringLiteral(" WHERE %1 = ?").arg(db_->flavour().rowKey(pajaros())));
    byKey.bind({id});
    if (!byKey.step())
        return std::nullopt;
    const Pajaro found = read(byKey);
    // The reset is needed here because the step stopped on a row and did not reach the end.
    byKey.reset();
    return found;
}

QList<Pajaro> StoreBirds::where(const SqlPart& condition)
{
    // Ordering by the row key gives repeated calls the matches in a stable order.
    Statement& rows = (*statements_)(select_ + QStringLiteral(" WHERE ") + condition.sql + QStringLiteral(" ORDER BY ")
                                     + db_->flavour().rowKey(pajaros()));
    rows.bind(condition.params);
    QList<Pajaro> found;
    // Stepping to the end leaves the cached statement ready for its next use.
    while (rows.step())
        found << read(rows);
    return found;
}

QList<Pajaro> StoreBirds::conIdentidad(const Identidad& identidad)
{
    const TableDef& t = pajaros();
    // All three identity fields must match, which renders as an AND chain with three parameters;
    // text fields compare through the flavour's folded comparison.
    return where(SqlRenderer(db_->flavour())
                     .condition(Criteria::all({Criteria::equal(t, QStringLiteral("Criador"), identidad.criador),
                                               Criteria::equal(t, QStringLiteral("Anilla"), identidad.anilla),
                                               Criteria::equal(t, QStringLiteral("Anyo"), identidad.anyo)})));
}

QList<Pajaro> StoreBirds::crias(Progenitor progenitor, qint64 id)
{
    // Padre looks for the bird in the sire link, and any other progenitor in the dam link.
    const QString link = progenitor == Progenitor::Padre ? QStringLiteral("As_macho") : QStringLiteral("As_hembra");
    return where(SqlRenderer(db_->flavour()).condition(Criteria::equal(pajaros(), link, id)));
}

QString StoreBirds::sentenciaCrias(Progenitor progenitor, qint64 id)
{
    const QString campo = progenitor == Progenitor::Padre ? QStringLiteral(" (pajaros.As_macho=")
                                                          : QStringLiteral(" (pajaros.As_hembra=");
    // A non-negative id gets a leading blank and a negative one does not, so Padre with -3 gives
    // "... Where (pajaros.As_macho=-3)".
    const QString numero = id < 0 ? QString::number(id) : QLatin1Char(' ') + QString::number(id);
    return QStringLiteral("SELECT PAJAROS.* From Pajaros Where") + campo + numero + QStringLiteral(")");
}

} // namespace torvel
