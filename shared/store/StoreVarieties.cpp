/*
 * Looks up a variety by name in the Variedades table and returns the stored name of the first
 * match by row key, or nothing when none matches. The statement text is the same on every call, so
 * StatementCache hands back one prepared statement each time.
 */
#include "store/StoreVarieties.h"

#include "store/Criteria.h"
#include "store/Database.h"
#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/StatementCache.h"
#include "store/Statement.h"

namespace torvel {

StoreVarieties::StoreVarieties(std::shared_ptr<Database> db)
    : db_(std::move(db)), statements_(std::make_unique<StatementCache>(*db_))
{
}

StoreVarieties::~StoreVarieties() = default;

std::optional<QString> StoreVarieties::variedad(const QString& nombre)
{
    const TableDef& t = *Schema::findTable(QStringLiteral("Variedades"));
    const SqlFlavour& f = db_->flavour();
    const QString field = QStringLiteral("Variedad");
    const SqlPart match = SqlRenderer(f).condition(Criteria::equal(t, field, nombre));
    Statement& first = (*statements_)(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                          .arg(f.name(field), f.name(t.name), match.sql, f.rowKey(t)));
    first.bind(match.params);
    if (!first.step())
        return std::nullopt;
    const QString found = RowValues::text(first.column(0));
    // Reset after the value has been copied out, so the cached statement is idle for its next
    // bind.
    first.reset();
    return found;
}

} // namespace torvel
