/*
 * Converts field values read from rows into what the domain uses: text() renders any value as a
 * string, NULL or invalid as empty, and the two number readers build on it or on the stored type.
 */
#include "store/RowValues.h"

#include "domain/Genealogia.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"

#include <QStringList>
#include <cmath>

namespace torvel::RowValues {

QString columns(const SqlFlavour& flavour, const TableDef& table)
{
    QStringList names;
    for (const FieldDef& field : table.fields)
        names << flavour.name(field.name);
    return names.join(QStringLiteral(", "));
}

QString text(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (!value.isValid() || value.isNull())
        return QString();
    // 'g' with 15 significant digits: 2.5 gives "2.5", 1e20 gives "1e+20".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

qint64 leadingNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    return Genealogia::numeroInicial(text(value));
}

std::optional<qint64> wholeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Only whole values below 9e18 in magnitude, within qint64's range: 3.0 gives 3, 3.5 gives
        // nothing.
        if (d == std::trunc(d) && std::abs(d) < 9e18)
            return qint64(d);
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        // " 42 " gives 42 once trimmed; "42x" gives nothing.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace torvel::RowValues
