#pragma once

namespace torvel {

class Database;

// A transaction on one connection, unless the connection is inside one
// already (then the outer one decides). A read transaction reads one
// snapshot and ends when dropped. A write transaction takes the file's
// write lock at once, so that what it reads stays as read until it
// writes; it is undone when dropped before commit().
class Transaction {
public:
    enum class Kind { Read, Write };

    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DataError when the file refuses it; the transaction is then over.
    void commit();

private:
    Database& db_;
    Kind kind_;
    bool own_;
};

} // namespace torvel
