#pragma once

#include <QString>

namespace torvel {

class Document;
class OutputFile;

// A document written as a PDF file, on A4 in its orientation, its fonts
// embedded, through the rule of every output (OutputFile): the target
// resolved, never a data file nor anything but a regular file, the pages
// written to a new file beside it that takes its name only once they are
// all on the disk. A failure leaves no file behind, and an existing file
// as it was.
namespace PdfFile {

// An empty text when written; otherwise why not, in Spanish (a clause,
// no final stop). The file tells a refused target from a failed write.
QString write(const Document& document, OutputFile& file);
// The same for a path.
QString write(const Document& document, const QString& path);

} // namespace PdfFile
} // namespace torvel
