#pragma once

#include <QString>
#include <QVariantList>

namespace torvel {

// An SQL fragment with its ? parameters, in order.
struct SqlPart {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};

} // namespace torvel
