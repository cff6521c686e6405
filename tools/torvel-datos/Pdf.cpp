/*
 * Turns stored records into the suite's paper documents as PDF files and maps each outcome to an
 * exit code. Each command opens the store, reads what its document needs (one bird's record, or a
 * season through season()), builds the document and hands it to write(). Any exception raised
 * while reading or drawing is caught and reported by report() as DataFailure. A lookup that finds
 * nothing returns BadUse after printing its own message, with no exception involved.
 */
#include "Pdf.h"

#include "domain/FichaPajaro.h"
#include "domain/Temporada.h"
#include "domain/UserText.h"
#include "output/OutputFile.h"
#include "print/CertificadoPedigri.h"
#include "print/HojaTemporada.h"
#include "print/PdfFile.h"
#include "print/TarjetasJaula.h"
#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/StoreRecords.h"

#include <QDate>
#include <QDir>

using namespace Qt::StringLiterals;

namespace torvel::datos {

namespace {

const QString prefix = u"torvel-datos: "_s;

// Uses a DataError's own description when there is one. For any other exception, the what() text
// is decoded from the local 8-bit encoding and passed through UserText::visible. Always returns
// DataFailure.
int report(const std::exception& e, QTextStream& err)
{
    const auto* data = dynamic_cast<const DataError*>(&e);
    err << prefix << (data ? data->description() : UserText::visible(QString::fromLocal8Bit(e.what()))) << Qt::endl;
    return DataFailure;
}

// The PDF goes through the rule of every output: a target that may not be
// written (a data file, a folder, a device, a pipe) is the command line's
// fault; a write that fails (a full disk) is the data's.
int write(const Document& document, const QString& file, QTextStream& out, QTextStream& err)
{
    OutputFile output(file);
    // An empty string means the document was written. Otherwise only a Refused target gives
    // BadUse, and every other failure gives DataFailure.
    const QString error = PdfFile::write(document, output);
    if (!error.isEmpty()) {
        err << prefix << u"no se ha escrito el PDF %1: %2"_s.arg(UserText::visible(file), error) << Qt::endl;
        return output.failure() == OutputFile::Failure::Refused ? BadUse : DataFailure;
    }
    out << u"Escrito %1: %2"_s.arg(UserText::visible(QDir::cleanPath(file)), document.title()) << Qt::endl;
    return Ok;
}

// The season of the options, with its pairs; nothing, told on err, when it has none.
std::optional<Temporada> season(RecordSources& records, const Sesion& sesion, QTextStream& err)
{
    Temporada temporada = Temporada::leer(sesion, records);
    if (temporada.parejas.isEmpty()) {
        err << prefix
            << u"la temporada %1 del criador %2 en el aviario %3 no tiene parejas; no se escribe el PDF"_s.arg(
                   UserText::visible(sesion.anyo), UserText::visible(sesion.criador), UserText::visible(sesion.aviario))
            << Qt::endl;
        return std::nullopt;
    }
    return temporada;
}

} // namespace

int pdfPedigri(const Place& place, qint64 id, const QString& file, QTextStream& out, QTextStream& err)
{
    try {
        // Opened inside the try, so a store that fails to open is also reported through report().
        StoreRecords records(place.location());
        std::optional<FichaPajaro> ficha = FichaPajaro::leer(id, records);
        if (!ficha) {
            // An unknown Id_pajaro is a mistake on the command line, so it gives BadUse rather
            // than DataFailure.
            err << prefix << u"ningún pájaro tiene el Id_pajaro %1; no se escribe el PDF"_s.arg(id) << Qt::endl;
            return BadUse;
        }
        return write(CertificadoPedigri(std::move(*ficha), QDate::currentDate()), file, out, err);
    } catch (const std::exception& e) {
        return report(e, err);
    }
}

int pdfJaulas(const Place& place, const Sesion& sesion, const QString& file, QTextStream& out, QTextStream& err)
{
    try {
        StoreRecords records(place.location());
        std::optional<Temporada> temporada = season(records, sesion, err);
        // season() has already explained the empty season on err; only the exit code remains.
        if (!temporada)
            return BadUse;
        return write(TarjetasJaula(std::move(*temporada)), file, out, err);
    } catch (const std::exception& e) {
        return report(e, err);
    }
}

int pdfTemporada(const Place& place, const Sesion& sesion, const QString& file, QTextStream& out,
                 QTextStream& err)
{
    try {
        StoreRecords records(place.location());
        std::optional<Temporada> temporada = season(records, sesion, err);
        if (!temporada)
            return BadUse;
        return write(HojaTemporada(std::move(*temporada), QDate::currentDate()), file, out, err);
    } catch (const std::exception& e) {
        return report(e, err);
    }
}

} // namespace torvel::datos
