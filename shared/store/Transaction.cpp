/*
 * Begins a transaction only when the connection has none open, and ends only the one it began.
 */
#include "store/Transaction.h"

namespace torvel {

Transaction::Transaction(Database& db, Kind kind) : db_(db), kind_(kind), own_(!db.inTransaction())
{
    if (own_)
        db_.begin(kind);
}

Transaction::~Transaction()
{
    if (!own_ || !db_.inTransaction())
        return;
    // A read transaction dropped without commit() is committed, and rolled back only if that
    // commit throws; the destructor never throws.
    if (kind_ == Kind::Read) {
        try {
            db_.commit();
            return;
        } catch (...) {
        }
    }
    db_.rollback();
}

void Transaction::commit()
{
    if (!own_)
        return;
    own_ = false;
    try {
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
}

} // namespace torvel
