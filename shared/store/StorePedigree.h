#pragma once

#include "domain/PedigreeSource.h"

#include <memory>

namespace torvel {

class Database;
class Statement;

// The parent links of pajaros in one data file (parejas.mdb), read bird by
// bird by Id_pajaro through the index of the parent links where the file
// has it (files made before it have not). The connection may be read-only.
class StorePedigree final : public PedigreeSource {
public:
    explicit StorePedigree(std::shared_ptr<Database> db);
    ~StorePedigree() override;

    Parents parents(qint64 id) override;
    QString identity(qint64 id) override;
    Version version() override;
    void forEachBird(const std::function<void(qint64 id, qint64 sire, qint64 dam)>& bird) override;
    void beginReading() override;
    void endReading() noexcept override;

private:
    std::shared_ptr<Database> db_;
    std::unique_ptr<Statement> parents_;
    std::unique_ptr<Statement> identity_;
    int readings_ = 0;
    bool ownTransaction_ = false;
};

} // namespace torvel
