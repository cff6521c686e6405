/*
 * Builds the print and PDF menu commands for a document and carries them out. items() turns an
 * Entry into one or two menu rows plus two items; the items' actions call the Entry's maker only
 * when they are chosen. Each action then hands the new document to preview() or exportPdf() for
 * just that call. preview() draws the pages through a preview dialog, and exportPdf() asks for a
 * path, rejects names that do not end in .pdf and reports errors from writing.
 */
#include "ui/DocumentCommands.h"

#include "print/Document.h"
#include "print/PageSetup.h"
#include "print/PdfFile.h"
#include "ui/BusyPointer.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

namespace torvel::DocumentCommands {

QString pdfTitle()
{
    return QStringLiteral("Exportar a PDF");
}

QString pdfFilter()
{
    return QStringLiteral("Documentos PDF (*.pdf)|*.pdf");
}

QList<Command> items(QWidget* window, const QString& parent, const Entry& entry)
{
    QList<Command> rows;
    // The items go straight into parent unless the entry names a submenu. For example, name
    // "Factura" with a caption gives the submenu "mnuFactura" holding "mnuImprimirFactura" and
    // "mnuPdfFactura".
    QString menu = parent;
    if (!entry.menu.isEmpty()) {
        menu = QStringLiteral("mnu") + entry.name;
        rows << Command::menu(menu, entry.menu, parent);
    }
    // The actions keep their own copy of the maker, because entry is only a reference and may be
    // gone when a command runs.
    const Maker make = entry.make;
    rows << Command::item(QStringLiteral("mnuImprimir") + entry.name, QStringLiteral("&Imprimir…"), menu, entry.print,
                          [window, make] {
                              // A null document means there is nothing to put on paper, so no
                              // dialog opens; the document lives only for this call.
                              if (const std::unique_ptr<Document> d = make())
                                  preview(window, *d);
                          });
    rows << Command::item(QStringLiteral("mnuPdf") + entry.name, QStringLiteral("Exportar a &PDF…"), menu, entry.pdf,
                          [window, make] {
                              if (const std::unique_ptr<Document> d = make())
                                  exportPdf(window, *d);
                          });
    return rows;
}

void preview(QWidget* window, const Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title());
    PageSetup::apply(printer, document);

    QPrintPreviewDialog dialog(&printer, window);
    dialog.setObjectName(QStringLiteral("dlgVistaPrevia"));
    dialog.setWindowTitle(document.title());
    // The pages are drawn again for every printer or paper the user
    // chooses, and for the printer itself.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* p) { document.render(*p); });
    BusyPointer::normal();
    dialog.exec();
}

bool exportPdf(QWidget* window, const Document& document)
{
    // An empty path means the user cancelled: false, with no message.
    const QString path = Prompts::saveFile(window, {pdfTitle(), pdfFilter(), QString(), document.fileName()});
    if (path.isEmpty())
        return false;
    // The PDF takes the place of the file chosen: never of a file of
    // another kind (a data file typed with its name by mistake).
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        // The suffix check ignores case, so "informe.PDF" passes, while "datos.mdb" or a name with
        // no suffix is refused here.
        Prompts::message(window,
                         QStringLiteral("El PDF no se ha guardado: el nombre del archivo debe terminar en .pdf (%1).")
                             .arg(QFileInfo(path).fileName()),
                         document.title(), Prompts::Icon::Warning);
        return false;
    }
    // An empty string from write means success; any other text is shown with the path.
    const QString error = PdfFile::write(document, path);
    if (error.isEmpty())
        return true;
    Prompts::message(window, QStringLiteral("No se ha podido guardar el PDF %1: %2").arg(path, error),
                     document.title(), Prompts::Icon::Critical);
    return false;
}

} // namespace torvel::DocumentCommands
