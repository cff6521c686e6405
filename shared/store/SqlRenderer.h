#pragma once

#include "store/Condition.h"
#include "store/SourceQuery.h"
#include "store/SourceTree.h"
#include "store/SqlPart.h"

namespace torvel {

class SqlFlavour;

// Writes the dialect's trees as SQL of one flavour, with every value a ?
// parameter (in a view's definition, a literal). Brackets go only where
// SQL's precedence needs them (NOT binds tighter than AND, AND tighter than
// OR), so chains stay flat and the text grows with the tree.
class SqlRenderer {
public:
    explicit SqlRenderer(const SqlFlavour& flavour) : flavour_(flavour) {}

    SqlPart condition(const Condition& condition) const;
    SourceQuery source(const SourceTree& tree) const;

    // The statement that reads the row keys of a source, in its order; its
    // parameters are query.where.params.
    QString keysStatement(const SourceQuery& query) const;
    // The statement that reads the row keys of the rows of a table that
    // meet a condition; its parameters are condition.params.
    QString matchesStatement(const TableDef& table, const SqlPart& condition) const;
    // The SELECT of a view with the rows of a source, in its order.
    QString view(const SourceTree& tree) const;

private:
    QString orderBy(const SourceTree& tree) const;

    const SqlFlavour& flavour_;
};

} // namespace torvel
