#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

namespace torvel::test {

// A PDF read back as a reader would: its text with pdftotext, its pages and
// fonts with pdfinfo and pdffonts (poppler-utils).
namespace PdfText {

// The text of every page (page 0), or of one page from 1, in reading
// order with the layout kept; lines joined by "\n".
QString text(const QString& path, int page = 0);
// The text within a rectangle of a page, in millimetres from the page's
// top left corner.
QString textIn(const QString& path, int page, const QRectF& mm);
// Its number of pages; -1 when pdfinfo cannot read it.
int pages(const QString& path);
// The paper of its first page, as pdfinfo gives it: "595 x 842 pts (A4)".
QString pageSize(const QString& path);
// The fonts it uses that are not embedded in it, and how many it uses.
QStringList fontsNotEmbedded(const QString& path, int* used = nullptr);

} // namespace PdfText
} // namespace torvel::test
