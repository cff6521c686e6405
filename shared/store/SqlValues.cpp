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

QString SqlFlavour::literal(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        break;
    }
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString SqlFlavour::numberComparison(const QString& column, const QString& op, const QVariant& value,
                                    SqlValues& values) const
{
    return column + QLatin1Char(' ') + op + QLatin1Char(' ') + values.add(value);
}

} // namespace torvel
