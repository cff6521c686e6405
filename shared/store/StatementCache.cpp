/*
 * Maps SQL text to its prepared Statement on one Database, preparing it on the first request and
 * returning the same object afterwards.
 */
#include "store/StatementCache.h"

#include "store/Statement.h"

namespace torvel {

StatementCache::StatementCache(Database& db) : db_(db) {}

StatementCache::~StatementCache() = default;

Statement& StatementCache::operator()(const QString& sql)
{
    // operator[] inserts an empty pointer for text not seen before, and the check below fills it.
    std::shared_ptr<Statement>& statement = statements_[sql];
    if (!statement)
        statement = std::make_shared<Statement>(db_, sql);
    return *statement;
}

} // namespace torvel
