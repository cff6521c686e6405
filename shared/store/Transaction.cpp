#include "store/Transaction.h"

#include "store/Database.h"

#include <sqlite3.h>

namespace torvel {

Transaction::Transaction(Database& db, Kind kind)
    : db_(db), kind_(kind), own_(sqlite3_get_autocommit(db.handle()) != 0)
{
    if (own_)
        db_.exec(kind == Kind::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    if (own_ && sqlite3_get_autocommit(db_.handle()) == 0)
        sqlite3_exec(db_.handle(), kind_ == Kind::Write ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    if (!own_)
        return;
    own_ = false;
    try {
        db_.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (sqlite3_get_autocommit(db_.handle()) == 0)
            sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace torvel
