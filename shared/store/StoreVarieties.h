#pragma once

#include "domain/VarietySource.h"

#include <memory>

namespace torvel {

class Database;
class StatementCache;

// The varieties of Variedades in one data file (variedad.mdb), looked up
// by name through its index. The connection may be read-only.
class StoreVarieties final : public VarietySource {
public:
    explicit StoreVarieties(std::shared_ptr<Database> db);
    ~StoreVarieties() override;

    std::optional<QString> variedad(const QString& nombre) override;

private:
    std::shared_ptr<Database> db_;
    std::unique_ptr<StatementCache> statements_;
};

} // namespace torvel
