#pragma once

#include <QString>

namespace torvel {

class Document;

// A document written as a PDF file, on A4 in its orientation, its fonts
// embedded. The pages go to a temporary file beside the target, which takes
// the target's name only once they are all written: a failure leaves no
// file behind, and an existing file as it was.
namespace PdfFile {

// An empty text when written; otherwise why not, in Spanish.
QString write(const Document& document, const QString& path);

} // namespace PdfFile
} // namespace torvel
