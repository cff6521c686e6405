/*
 * Doubles each apostrophe so typed text stays one SQL literal: it's becomes 'it''s'.
 */
#include "store/Quoting.h"

namespace torvel {

QString quotedInner(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return doubled;
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + quotedInner(text) + QLatin1Char('\'');
}

} // namespace torvel
