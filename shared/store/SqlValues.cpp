#include "store/SqlValues.h"

#include "store/SqlFlavour.h"

namespace torvel {

QString SqlValues::add(const QVariant& value)
{
    if (literals_)
        return literals_->literal(value);
    params_ << value;
    return QStringLiteral("?");
}

QString SqlFlavour::numberComparison(const QString& column, const QString& op, const QVariant& value,
                                    SqlValues& values) const
{
    return column + QLatin1Char(' ') + op + QLatin1Char(' ') + values.add(value);
}

} // namespace torvel
