#pragma once

#include "store/Database.h"

namespace torvel {

// A transaction on one connection, unless the connection is inside one
// already (then the outer one decides). A read transaction reads one
// snapshot and ends when dropped. A write transaction keeps other writers
// out from its start, so that what it reads stays as read until it writes;
// it is undone when dropped before commit().
class Transaction {
public:
    using Kind = Database::TransactionKind;

    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DataError when the data refuses it; the transaction is then over.
    void commit();

private:
    Database& db_;
    Kind kind_;
    bool own_;
};

} // namespace torvel
