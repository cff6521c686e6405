#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace torvel {

// A document of the suite on paper. It draws all its pages on a paged
// device (a printer for the preview and the printer, a PDF writer for a
// file), so that the preview, the paper and the PDF are the same pages. It
// takes the paper of the device as it is: A4 unless a printer chosen has
// another; PageSetup gives a device the document's usual page first.
class Document {
public:
    virtual ~Document() = default;

    // The title of the preview and of the PDF file.
    virtual QString title() const = 0;
    // The name proposed for its PDF file, without a folder.
    virtual QString fileName() const = 0;
    virtual QPageLayout::Orientation orientation() const { return QPageLayout::Portrait; }
    // The blank edge of its pages, in millimetres.
    virtual double marginMm() const { return 12; }

    // Draws every page, from the first, on a device that no painter has
    // begun. False when the device could not be painted on.
    virtual bool render(QPagedPaintDevice& device) const = 0;

    // A piece of a file name taken from the records (a licence, a ring):
    // letters, digits, "-", "_" and "." stay, anything else (a "/", a
    // blank, a quote) becomes "_".
    static QString fileNamePart(const QString& text);
};

} // namespace torvel
