/*
 * Sorts a QVariant into one of the four ways a statement value is stored, and gives the integer of
 * a whole value.
 */
#include "store/StoredValue.h"

namespace torvel::StoredValue {

Kind kindOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return Kind::Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    case QMetaType::Nullptr:
        return Kind::Null;
    case QMetaType::QString:
        // A QString variant holding a null string counts as NULL, while an empty string stays
        // Text.
        return value.toString().isNull() ? Kind::Null : Kind::Text;
    default:
        return Kind::Text;
    }
}

qint64 integer(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value.toLongLong();
}

} // namespace torvel::StoredValue
