/*
 * Writes CSV fields and lines, either as QString or as UTF-8 bytes appended to a caller's buffer.
 * A field is quoted only when it contains a comma, a double quote or a line break.
 */
#include "domain/Csv.h"

namespace torvel::Csv {

QString field(const QString& text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quote)
        return text;
    // Since text is const, it is copied before replace.
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString line(const QStringList& fields)
{
    QString out;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        out += field(fields.at(i));
    }
    out += u'\n';
    return out;
}

void appendLine(QByteArray& out, const QList<QByteArrayView>& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const QByteArrayView field = fields.at(i);
        bool quote = false;
        // A first scan decides whether quoting is needed, so a plain field is appended in one
        // piece.
        for (char c : field) {
            if (c == ',' || c == '"' || c == '\n' || c == '\r') {
                quote = true;
                break;
            }
        }
        if (!quote) {
            out += field;
            continue;
        }
        out += '"';
        for (char c : field) {
            // Each double quote is written twice, so a"b becomes "a""b".
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += '\n';
}

} // namespace torvel::Csv
