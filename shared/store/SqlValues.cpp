/*
 * Places values into rendered SQL: SqlValues::add either appends a bound parameter or asks the
 * flavour for a literal, and SqlFlavour's default literal and number comparison rely on it.
 */
#include "store/SqlValues.h"

#include "store/SqlFlavour.h"
#include "store/StoredValue.h"

namespace torvel {

QString SqlValues::add(const QVariant& value)
{
    // In literal mode params_ is never touched, so params() stays empty.
    if (literals_)
        return literals_->literal(value);
    params_ << value;
    return QStringLiteral("?");
}

QString SqlFlavour::literal(const QVariant& value) const
{
    // Null becomes NULL and numbers are left unquoted; text goes between single quotes with each
    // quote doubled, so O'Neil becomes 'O''Neil'.
    switch (StoredValue::kindOf(value)) {
    case StoredValue::Kind::Null:
        return QStringLiteral("NULL");
    case StoredValue::Kind::Integer:
        return QString::number(StoredValue::integer(value));
    case StoredValue::Kind::Real:
        // Seventeen significant digits are enough for a double to read back unchanged.
        return QString::number(value.toDouble(), 'g', 17);
    case StoredValue::Kind::Text:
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
