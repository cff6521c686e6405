/*
 * Looks up a Criador by licence in the Criadores table: it renders an equality on Licencia,
 * selects the licence, name and surname, and keeps the first row in row-key order.
 */
#include "store/StoreBreeders.h"

#include "store/Criteria.h"
#include "store/Database.h"
#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/StatementCache.h"
#include "store/Statement.h"

namespace torvel {

StoreBreeders::StoreBreeders(std::shared_ptr<Database> db)
    : db_(std::move(db)), statements_(std::make_unique<StatementCache>(*db_))
{
}

StoreBreeders::~StoreBreeders() = default;

std::optional<Criador> StoreBreeders::criador(const QString& licencia)
{
    const TableDef& t = *Schema::findTable(QStringLiteral("Criadores"));
    const SqlFlavour& f = db_->flavour();
    const SqlPart match = SqlRenderer(f).condition(Criteria::equal(t, QStringLiteral("Licencia"), licencia));
    // ORDER BY the row key with LIMIT 1 makes a licence that appears more than once return its
    // lowest-keyed row.
    Statement& first = (*statements_)(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 ORDER BY %6 LIMIT 1")
                                          .arg(f.name(QStringLiteral("Licencia")), f.name(QStringLiteral("Nombre")),
                                               f.name(QStringLiteral("Apellidos")), f.name(t.name), match.sql,
                                               f.rowKey(t)));
    first.bind(match.params);
    if (!first.step())
        return std::nullopt;
    Criador c{RowValues::text(first.column(0)), RowValues::text(first.column(1)), RowValues::text(first.column(2))};
    // The reset is needed because the statement stopped on its row instead of running to the end.
    first.reset();
    return c;
}

} // namespace torvel
