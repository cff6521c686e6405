#pragma once

#include "ui/Command.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace torvel {

class Document;

// The commands that put a document of the suite on paper: "&Imprimir…"
// opens the print preview, from which the user prints or chooses the
// printer, and "Exportar a &PDF…" asks for a file through Prompts and
// writes it. A window gives what its document is made of; the rest is here.
namespace DocumentCommands {

// Makes the document at the moment it is asked for, from what is stored;
// nothing when there is nothing to put on paper (the maker has told the
// user why).
using Maker = std::function<std::unique_ptr<Document>()>;

struct Entry {
    QString name;    // the stem of the items' object names: mnuImprimir<name>, mnuPdf<name>
    QString menu;    // a submenu (mnu<name>) with this caption; empty: the items go into parent
    QKeySequence print;
    QKeySequence pdf;
    Maker make;
};

// The two items of a document in the menu parent (in a submenu of it when
// the entry names one).
QList<Command> items(QWidget* window, const QString& parent, const Entry& entry);

// The print preview of a document on A4, or the paper of the printer the
// user chooses; the printer gets the same pages.
void preview(QWidget* window, const Document& document);
// Asks where to write the PDF, proposing the document's own name, and
// writes it; what went wrong is told in a message. True when written.
bool exportPdf(QWidget* window, const Document& document);

// The title of the file dialog and the filter of its PDF files.
QString pdfTitle();
QString pdfFilter();

} // namespace DocumentCommands
} // namespace torvel
