#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace torvel {

class SqlFlavour;

// Where the values of rendered SQL go: bound as ? parameters, in the order
// they are added, or, in a definition (a view has no parameters), written
// as the flavour's literals.
class SqlValues {
public:
    SqlValues() = default;
    explicit SqlValues(const SqlFlavour& literals) : literals_(&literals) {}

    // What stands for value in the SQL text.
    QString add(const QVariant& value);
    const QVariantList& params() const { return params_; }

private:
    const SqlFlavour* literals_ = nullptr;
    QVariantList params_;
};

} // namespace torvel
