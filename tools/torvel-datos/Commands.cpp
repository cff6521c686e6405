#include "Commands.h"

#include "Csv.h"

#include "store/DataError.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/RecordSet.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace torvel::datos {

namespace {

const QString prefix = u"torvel-datos: "_s;

QString filePath(const QString& dir, const QString& file)
{
    return QDir::cleanPath(dir + u'/' + file);
}

// Checks that none of the three files exists and makes the folder. False,
// with a message, when something is in the way; nothing is touched then.
bool prepareDirectory(const QString& dir, QTextStream& err)
{
    for (const QString& file : Schema::fileNames()) {
        const QString path = filePath(dir, file);
        if (QFileInfo::exists(path)) {
            err << prefix << u"ya existe "_s << path << u"; no se modifica nada"_s << Qt::endl;
            return false;
        }
    }
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir()) {
        err << prefix << dir << u" no es una carpeta; no se modifica nada"_s << Qt::endl;
        return false;
    }
    if (!QDir().mkpath(dir)) {
        err << prefix << u"no se puede crear la carpeta "_s << dir << Qt::endl;
        return false;
    }
    return true;
}

int report(const std::exception& e, QTextStream& err)
{
    const auto* data = dynamic_cast<const DataError*>(&e);
    err << prefix << (data ? data->description() : QString::fromLocal8Bit(e.what())) << Qt::endl;
    return DataFailure;
}

} // namespace

QString usage()
{
    return u"Uso:\n"
           "  torvel-datos crear DIR\n"
           "      Crea en DIR (y la carpeta si hace falta) los archivos criadores.mdb,\n"
           "      variedad.mdb y parejas.mdb con sus tablas y consultas, vacíos.\n"
           "  torvel-datos ejemplo DIR [--pajaros N] [--parejas M]\n"
           "      Crea los tres archivos y los llena con datos de ejemplo: aviarios,\n"
           "      criadores, variedades, N pájaros con su genealogía (400 por omisión)\n"
           "      y M parejas de las temporadas 2025 y 2026 (40 por omisión).\n"
           "  torvel-datos consulta DIR ARCHIVO FUENTE [--criterio C]\n"
           "      Escribe en CSV los registros de FUENTE (una tabla, una consulta\n"
           "      guardada o una instrucción select) del archivo DIR/ARCHIVO; con\n"
           "      --criterio, solo los registros que cumplen el criterio C.\n"
           "  torvel-datos info DIR\n"
           "      Cuenta los registros de cada tabla de DIR.\n"
           "Ni crear ni ejemplo modifican nada si alguno de los archivos ya existe.\n"_s;
}

int crear(const QString& dir, QTextStream& out, QTextStream& err)
{
    if (!prepareDirectory(dir, err))
        return BadUse;
    try {
        Schema::createDataDirectory(dir);
    } catch (const std::exception& e) {
        return report(e, err);
    }
    out << u"Creados "_s << Schema::fileNames().join(u", "_s) << u" en "_s << QDir::cleanPath(dir) << Qt::endl;
    return Ok;
}

int ejemplo(const QString& dir, const DemoSizes& sizes, QTextStream& out, QTextStream& err)
{
    if (!prepareDirectory(dir, err))
        return BadUse;
    try {
        Schema::createDataDirectory(dir);
        const DemoSummary summary = DemoData(sizes).fill(dir);
        out << QDir::cleanPath(dir) << u": "_s << summary.text() << Qt::endl;
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

int consulta(const QString& dir, const QString& file, const QString& source,
             const std::optional<QString>& criterion, QTextStream& out, QTextStream& err)
{
    try {
        const RecordSet records(Database::open(filePath(dir, file), true), source);
        if (criterion) // a malformed criterion fails before anything is written
            Dialect::parseCriterion(*criterion, records.table());
        out << Csv::line(records.fieldNames());
        out.flush();
        // The rows go out as UTF-8 in blocks, straight from one statement.
        QByteArray block;
        const auto write = [&out](const QByteArray& bytes) {
            if (QIODevice* device = out.device())
                device->write(bytes);
            else
                out << QString::fromUtf8(bytes);
        };
        records.scan(criterion, [&](const RecordSet::RowTexts& row) {
            Csv::appendLine(block, row);
            if (block.size() >= (1 << 16)) {
                write(block);
                block.clear();
            }
        });
        write(block);
        out.flush();
    } catch (const std::exception& e) {
        out.flush();
        return report(e, err);
    }
    return Ok;
}

int info(const QString& dir, QTextStream& out, QTextStream& err)
{
    try {
        for (const TableDef& table : Schema::tables()) {
            RecordSet records(Database::open(filePath(dir, table.file), true), table.name);
            records.requery();
            out << table.file << u' ' << table.name << u": "_s << records.recordCount() << Qt::endl;
        }
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

} // namespace torvel::datos
