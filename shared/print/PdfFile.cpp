#include "print/PdfFile.h"

#include "print/Document.h"
#include "print/PageSetup.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace torvel::PdfFile {

QString write(const Document& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    bool drawn = false;
    {
        // The writer ends its file when it goes, before the commit.
        QPdfWriter writer(&file);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Torvel98"));
        PageSetup::apply(writer, document);
        drawn = document.render(writer);
    }
    if (!drawn) {
        file.cancelWriting();
        return QStringLiteral("no se ha podido dibujar el documento");
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace torvel::PdfFile
