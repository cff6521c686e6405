#include "print/Document.h"

namespace torvel {

QString Document::fileNamePart(const QString& text)
{
    QString part;
    for (const QChar c : text.trimmed())
        part += c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.')
                    ? c
                    : QLatin1Char('_');
    // A name never starts with a dot (a hidden file) nor is only dots.
    while (part.startsWith(QLatin1Char('.')))
        part[0] = QLatin1Char('_');
    return part;
}

} // namespace torvel
