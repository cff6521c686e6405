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

} // namespace torvel
