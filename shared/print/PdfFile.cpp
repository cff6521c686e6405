/*
 * Writes a document to a PDF through an OutputFile: the file is opened, a QPdfWriter that lives
 * only in the inner block draws every page into it, and then the file is either cancelled after a
 * failed drawing or committed. An empty text means it was written.
 */
#include "print/PdfFile.h"

#include "output/OutputFile.h"
#include "print/Document.h"
#include "print/PageSetup.h"

#include <QPdfWriter>

namespace torvel::PdfFile {

QString write(const Document& document, OutputFile& file)
{
    if (!file.open())
        return file.why();
    bool drawn = false;
    {
        // The writer ends its file when it goes, before the commit.
        QPdfWriter writer(&file);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Torvel98"));
        PageSetup::apply(writer, document);
        drawn = document.render(writer);
    }
    // The writer has already gone at this point, so cancelling discards a file it has finished.
    if (!drawn) {
        file.cancel();
        return QStringLiteral("no se ha podido dibujar el documento");
    }
    if (!file.commit())
        return file.why();
    return QString();
}

QString write(const Document& document, const QString& path)
{
    OutputFile file(path);
    return write(document, file);
}

} // namespace torvel::PdfFile
