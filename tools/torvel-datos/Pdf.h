#pragma once

#include "Commands.h"

#include "domain/Sesion.h"

#include <QString>
#include <QTextStream>

namespace torvel::datos {

// The documents on paper of the suite as PDF files. Each reads its records,
// draws the document and writes it to `file` through the rule of every
// output (OutputFile): a new file beside it takes its name only when the
// whole document is on the disk. An unknown bird, a season without pairs
// or a target that may not be written (a data file, a device, a folder) is
// BadUse; a write that fails (a full disk) is DataFailure. Each is told on
// err in Spanish and leaves no file behind (nor changes one that was
// there). The date of issue is today's.

// The pedigree certificate of the bird of this Id_pajaro.
int pdfPedigri(const Place& place, qint64 id, const QString& file, QTextStream& out, QTextStream& err);
// The cards of every pair of a season, four to a sheet.
int pdfJaulas(const Place& place, const Sesion& sesion, const QString& file, QTextStream& out, QTextStream& err);
// The sheet of a season.
int pdfTemporada(const Place& place, const Sesion& sesion, const QString& file, QTextStream& out,
                 QTextStream& err);

} // namespace torvel::datos
