#include "store/StorePedigree.h"

#include "domain/Consanguinidad.h"
#include "store/Database.h"
#include "store/SqlFlavour.h"
#include "store/Statement.h"

namespace torvel {

namespace {

const QString parentsIndex = QStringLiteral("idx_pajaros_padres");

// A bird's parents from the small index of the parent links touch far
// fewer pages than the table's rows.
QString parentsSql(Database& db)
{
    const QString hint = db.hasIndex(parentsIndex) ? db.flavour().indexedBy(parentsIndex) : QString();
    return QStringLiteral("SELECT As_macho, As_hembra FROM pajaros%1 WHERE Id_pajaro = ?").arg(hint);
}

} // namespace

StorePedigree::StorePedigree(std::shared_ptr<Database> db)
    : db_(std::move(db)),
      parents_(std::make_unique<Statement>(*db_, parentsSql(*db_))),
      identity_(std::make_unique<Statement>(*db_, QStringLiteral("SELECT Criador, Anilla, Anyo FROM pajaros "
                                                                  "WHERE Id_pajaro = ?")))
{
}

StorePedigree::~StorePedigree()
{
    parents_.reset();
    identity_.reset();
}

PedigreeSource::Parents StorePedigree::parents(qint64 id)
{
    Parents found;
    parents_->bind({id});
    if (parents_->step()) {
        found.found = true;
        found.sire = parents_->columnInt64(0);
        found.dam = parents_->columnInt64(1);
        parents_->reset();
    }
    return found;
}

QString StorePedigree::identity(qint64 id)
{
    identity_->bind({id});
    if (!identity_->step())
        return QString();
    const QString text = Consanguinidad::identityText(identity_->column(0).toString(), identity_->column(1).toString(),
                                                      identity_->column(2).toString());
    identity_->reset();
    return text;
}

PedigreeSource::Version StorePedigree::version()
{
    const Database::ChangeToken token = db_->changeToken();
    return {token.theirs, token.ours};
}

void StorePedigree::forEachBird(const std::function<void(qint64 id, qint64 sire, qint64 dam)>& bird)
{
    Statement all(*db_, QStringLiteral("SELECT Id_pajaro, As_macho, As_hembra FROM pajaros ORDER BY Id_pajaro"));
    while (all.step())
        bird(all.columnInt64(0), all.columnInt64(1), all.columnInt64(2));
}

// One read transaction around the look-ups of a computation, unless the
// connection is inside one already: the pedigree read is one snapshot, and
// the engine takes its read lock once.
void StorePedigree::beginReading()
{
    if (readings_++ == 0) {
        ownTransaction_ = !db_->inTransaction();
        if (ownTransaction_)
            db_->begin(Database::TransactionKind::Read);
    }
}

void StorePedigree::endReading() noexcept
{
    if (--readings_ == 0 && ownTransaction_) {
        ownTransaction_ = false;
        try {
            db_->commit();
        } catch (...) {
            db_->rollback();
        }
    }
}

} // namespace torvel
