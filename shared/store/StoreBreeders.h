#pragma once

#include "domain/BreederSource.h"

#include <memory>

namespace torvel {

class Database;
class StatementCache;

// The breeders of Criadores in one data file (criadores.mdb), looked up by
// licence through its index. The connection may be read-only.
class StoreBreeders final : public BreederSource {
public:
    explicit StoreBreeders(std::shared_ptr<Database> db);
    ~StoreBreeders() override;

    std::optional<Criador> criador(const QString& licencia) override;

private:
    std::shared_ptr<Database> db_;
    std::unique_ptr<StatementCache> statements_;
};

} // namespace torvel
