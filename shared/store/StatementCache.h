#pragma once

#include <QHash>
#include <QString>
#include <memory>

namespace torvel {

class Database;
class Statement;

// The statements of a reader, prepared on first use and kept: a text that
// varies with its values only in a few ways (a folded comparison is
// written one way for plain letters and another for the rest) is prepared
// once per way.
class StatementCache {
public:
    explicit StatementCache(Database& db);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    Statement& operator()(const QString& sql);

private:
    Database& db_;
    QHash<QString, std::shared_ptr<Statement>> statements_;
};

} // namespace torvel
