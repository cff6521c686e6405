#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvel {

// Comma-separated values as RFC 4180 quotes them: a field with a comma, a
// double quote or a line break goes between double quotes, with its double
// quotes doubled; every other field is written as it is.
namespace Csv {

QString field(const QString& text);
QString line(const QStringList& fields); // ends with "\n"
// The same line in UTF-8, appended to out.
void appendLine(QByteArray& out, const QList<QByteArrayView>& fields);

} // namespace Csv
} // namespace torvel
