/*
 * Reads what the record check needs from one data location. parejas() opens parejas.mdb once and
 * keeps it for the bird and pair counts, the walks and the read transaction, while licences and
 * varieties open their own file on each call. beginReading and endReading bracket the walks so
 * they see one snapshot, and the destructor ends any transaction still open.
 */
#include "store/StoreCheck.h"

#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/PairRows.h"
#include "store/RecordSet.h"
#include "store/RowValues.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/Statement.h"

namespace torvel {

StoreCheck::StoreCheck(std::shared_ptr<const DataLocation> location) : location_(std::move(location))
{
}

StoreCheck::~StoreCheck()
{
    endReading();
}

Database& StoreCheck::parejas()
{
    // Opened read-only on first use and kept for every later call.
    if (!parejas_)
        parejas_ = location_->open(Schema::parejasFile, true);
    return *parejas_;
}

// The counts the file keeps: no table is read for them.
qint64 StoreCheck::cuantosPajaros()
{
    // Called so that parejas_ is open before RecordSet takes it.
    parejas();
    return RecordSet(parejas_, QStringLiteral("pajaros")).recordCount();
}

qint64 StoreCheck::cuantasParejas()
{
    parejas();
    return RecordSet(parejas_, QStringLiteral("parejas")).recordCount();
}

void StoreCheck::forEachBird(const std::function<void(const Pajaro&)>& bird)
{
    Database& db = parejas();
    const SqlFlavour& f = db.flavour();
    QStringList columns;
    for (const char* field : {"Id_pajaro", "Criador", "Anilla", "Anyo", "Variedad", "EsMacho", "As_macho", "As_hembra"})
        columns << f.name(QString::fromLatin1(field));
    // A fresh statement is made for each walk and destroyed when the call returns.
    Statement rows(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(columns.join(QStringLiteral(", ")), f.name(QStringLiteral("pajaros")),
                                f.name(QStringLiteral("Id_pajaro"))));
    // One Pajaro is reused for every row, and observaciones is never read, so it keeps its
    // default. The callback sees the same object each time and must copy whatever it keeps.
    Pajaro p;
    while (rows.step()) {
        p.id = rows.columnInt64(0);
        p.criador = RowValues::text(rows.column(1));
        p.anilla = RowValues::text(rows.column(2));
        p.anyo = RowValues::text(rows.column(3));
        p.variedad = RowValues::text(rows.column(4));
        p.esMacho = RowValues::leadingNumber(rows.column(5));
        p.asMacho = RowValues::leadingNumber(rows.column(6));
        p.asHembra = RowValues::leadingNumber(rows.column(7));
        bird(p);
    }
}

void StoreCheck::forEachPair(const std::function<void(const Pareja&)>& pair)
{
    Database& db = parejas();
    const SqlFlavour& f = db.flavour();
    const TableDef& table = *Schema::findTable(QStringLiteral("parejas"));
    Statement rows(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(PairRows::columns(f), f.name(table.name), f.rowKey(table)));
    while (rows.step())
        pair(PairRows::read(rows));
}

QStringList StoreCheck::column(const QString& file, const QString& table, const QString& field)
{
    // A separate connection is opened on every call, and this function's reference to it is
    // released on return.
    const auto db = location_->open(file, true);
    const SqlFlavour& f = db->flavour();
    // With no ORDER BY, the values come in whatever order the engine returns them.
    Statement rows(*db, QStringLiteral("SELECT %1 FROM %2").arg(f.name(field), f.name(table)));
    QStringList values;
    while (rows.step())
        values << RowValues::text(rows.column(0));
    return values;
}

QStringList StoreCheck::licencias()
{
    return column(Schema::criadoresFile, QStringLiteral("Criadores"), QStringLiteral("Licencia"));
}

QStringList StoreCheck::variedades()
{
    return column(Schema::variedadFile, QStringLiteral("Variedades"), QStringLiteral("Variedad"));
}

// One read transaction over parejas.mdb: the birds and the pairs are read
// as they stood at its start.
void StoreCheck::beginReading()
{
    Database& db = parejas();
    // When the connection is already in a transaction, nothing is begun and reading_ stays false,
    // so endReading leaves that transaction alone; a second beginReading is likewise a no-op.
    if (!db.inTransaction()) {
        db.begin(Database::TransactionKind::Read);
        reading_ = true;
    }
}

void StoreCheck::endReading() noexcept
{
    // Only a transaction this object began is ended.
    if (!reading_)
        return;
    reading_ = false;
    try {
        // A failed commit falls back to a rollback, so the commit's exception does not leave this
        // noexcept method.
        parejas_->commit();
    } catch (...) {
        parejas_->rollback();
    }
}

} // namespace torvel
