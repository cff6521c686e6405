/*
 * Carries out the torvel-datos commands. Each takes a Place, which is a directory or a server
 * connection string, writes its results to out and its messages to err, and returns one of the
 * exit codes Ok, FoundErrors, BadUse or DataFailure. Commands that make new files first run
 * prepareDirectory on a directory target, so a refusal leaves the disk untouched. Each command's
 * work runs inside a try, and report turns any exception into a message and a code. copyAll serves
 * subir, bajar and copia against a server, and ProgressLine throttles the progress lines of long
 * tasks.
 */
#include "Commands.h"

#include "domain/Csv.h"
#include "TableCopy.h"

#include "domain/Comprobacion.h"
#include "domain/Consanguinidad.h"
#include "domain/Estadisticas.h"
#include "domain/SeasonSource.h"
#include "output/OutputFile.h"
#include "store/DataCopies.h"
#include "store/StoreCheck.h"
#include "store/StorePedigree.h"
#include "store/StoreRecords.h"
#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/pg/ServerLocation.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "domain/UserText.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace torvel::datos {

namespace {

// Starts every line written to err, so the tool's messages can be told apart when they are mixed
// with other output.
const QString prefix = u"torvel-datos: "_s;

QString filePath(const QString& dir, const QString& file)
{
    // cleanPath removes doubled separators and "." parts. For example, "datos/" plus "/" plus
    // "parejas.mdb" gives "datos/parejas.mdb".
    return QDir::cleanPath(dir + u'/' + file);
}

// A file of a place as the commands open it: in a directory, by its path.
std::shared_ptr<Database> openFile(const Place& place, const QString& file)
{
    // An empty server string selects the directory. Otherwise the file is opened by its bare name
    // through the location that Place::location builds for the server.
    if (place.server.isEmpty())
        return Database::open(filePath(place.dir, file), true);
    return place.location()->open(file, true);
}

// Checks that none of the three files exists, nor anything beside one of
// them (its -wal, -shm or -journal, a link), and makes the folder. Ok, or
// the exit code with a message when something is in the way (BadUse) or
// the folder cannot be made (DataFailure); nothing is touched then.
int prepareDirectory(const QString& dir, QTextStream& err)
{
    // All three file names are checked before the folder itself. An existing file is reported as
    // "ya existe" even when the folder is otherwise fine, and the command stops at the first one
    // found.
    for (const QString& file : Schema::fileNames()) {
        const QString inTheWay = OutputFile::inTheWay(filePath(dir, file));
        if (!inTheWay.isEmpty()) {
            // The path as given when it is the file itself.
            const QString shown = QFileInfo(inTheWay).fileName() == file ? filePath(dir, file) : inTheWay;
            err << prefix << u"ya existe "_s << UserText::visible(shown) << u"; no se modifica nada"_s << Qt::endl;
            return BadUse;
        }
    }
    // A folder that already exists is accepted, as long as none of the three files is in it. Only
    // something that exists and is not a folder is refused here.
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir()) {
        err << prefix << UserText::visible(dir) << u" no es una carpeta; no se modifica nada"_s << Qt::endl;
        return BadUse;
    }
    // mkpath also creates missing parent folders. It succeeds when the folder already exists, so
    // only a real failure to create it reaches DataFailure.
    if (!QDir().mkpath(dir)) {
        err << prefix << u"no se puede crear la carpeta "_s << UserText::visible(dir) << Qt::endl;
        return DataFailure;
    }
    return Ok;
}

// A target that is taken (a copy, a database that holds data already) is
// the command line's fault; anything else, the data's.
int report(const std::exception& e, QTextStream& err)
{
    // Only a DataError has a description and a number. Any other exception shows its what() text,
    // decoded from the local 8-bit encoding.
    const auto* data = dynamic_cast<const DataError*>(&e);
    err << prefix << (data ? data->description() : UserText::visible(QString::fromLocal8Bit(e.what()))) << Qt::endl;
    // For example, a DataError numbered AlreadyExists gives BadUse (2). Every other DataError, and
    // every exception that is not a DataError, gives DataFailure (3).
    return data && data->number() == DataError::AlreadyExists ? BadUse : DataFailure;
}

} // namespace

QString usage()
{
    // The exit codes listed at the end of this text are the values the commands below return:
    // FoundErrors only from comprobar, BadUse for refusals, DataFailure through report.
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
           "  torvel-datos consanguinidad DIR [--macho ID --hembra ID]\n"
           "      Escribe en CSV el coeficiente de consanguinidad (F) de cada pájaro\n"
           "      de DIR/parejas.mdb; con --macho y --hembra (sus Id_pajaro), el de\n"
           "      la cría de esa pareja y los antepasados comunes que lo forman.\n"
           "  torvel-datos estadisticas DIR --criador L [--aviario A] [--anyo Y]\n"
           "               [--por pareja|variedad|temporada] [--segun macho|hembra|pareja]\n"
           "      Escribe en CSV las cifras de las parejas del criador L en el aviario A\n"
           "      (el único donde tiene parejas, si no se indica): por pareja de la\n"
           "      temporada Y (la última, si no se indica) con su total, por variedad\n"
           "      del macho, de la hembra o de la pareja (--segun, pareja por omisión),\n"
           "      o por temporada. Las tasas van en fracción (0.875) y quedan vacías\n"
           "      cuando su divisor es 0.\n"
           "  torvel-datos comprobar DIR\n"
           "      Comprueba los registros de DIR y escribe en CSV lo que encuentra\n"
           "      (severidad,archivo,tabla,clave,mensaje): bucles en la genealogía,\n"
           "      padres que no existen o de otro sexo o año, pájaros repetidos,\n"
           "      parejas con pájaros que no están en el registro, puestas imposibles,\n"
           "      jaulas y parejas repetidas... Termina con 1 si hay algún error.\n"
           "  torvel-datos copia DIR [DESTINO]\n"
           "      Copia los tres archivos de DIR aunque haya programas trabajando en\n"
           "      ellos: en DESTINO, o sin él en DIR/copias/AAAA-MM-DD como hacen los\n"
           "      programas al cerrarse (se guardan los últimos 7 días y una copia por\n"
           "      semana de las últimas 8 semanas). Con --servidor, DESTINO es\n"
           "      obligatorio y recibe tres archivos como los de bajar.\n"
           "  torvel-datos restaurar DIR COPIA\n"
           "      Pone en DIR los archivos de COPIA (una carpeta, o el nombre de una\n"
           "      copia de DIR/copias, p. ej. 2026-03-01); antes aparta los que hay\n"
           "      en DIR/copias/antes-de-restaurar-... No se hace si algún programa\n"
           "      tiene abiertos los archivos.\n"
           "  torvel-datos pdf pedigri DIR --pajaro ID -o ARCHIVO\n"
           "      Escribe en ARCHIVO el certificado de pedigrí del pájaro de ese\n"
           "      Id_pajaro: cuatro generaciones de antepasados, su consanguinidad,\n"
           "      sus observaciones, la fecha de hoy y el espacio para la firma.\n"
           "  torvel-datos pdf jaulas DIR --aviario A --criador L --anyo Y -o ARCHIVO\n"
           "      Escribe las tarjetas de jaula de las parejas de esa temporada,\n"
           "      cuatro por hoja A4 con líneas de corte.\n"
           "  torvel-datos pdf temporada DIR --aviario A --criador L --anyo Y -o ARCHIVO\n"
           "      Escribe la hoja de la temporada: cada pareja con sus totales y su\n"
           "      calificación, y los totales de la temporada.\n"
           "  torvel-datos subir DIR SERVIDOR\n"
           "      Copia los tres archivos de DIR a una base de datos vacía del servidor\n"
           "      PostgreSQL SERVIDOR (una cadena de conexión, p. ej. service=torvel o\n"
           "      postgresql://club.example/torvel): crea los esquemas criadores,\n"
           "      variedad y parejas, conserva los Id_pajaro y comprueba los recuentos;\n"
           "      todo o nada.\n"
           "  torvel-datos bajar SERVIDOR DIR\n"
           "      Escribe en DIR tres archivos nuevos con los datos del servidor.\n"
           "Las demás órdenes, salvo restaurar, admiten --servidor SERVIDOR en lugar de DIR.\n"
           "La contraseña nunca va en SERVIDOR: PostgreSQL la lee de ~/.pgpass o de\n"
           "~/.pg_service.conf.\n"
           "Ni crear ni ejemplo modifican nada si alguno de los archivos ya existe.\n"
           "Códigos de salida:\n"
           "  0 hecho.\n"
           "  1 comprobar ha encontrado algún error en los registros.\n"
           "  2 la orden está mal escrita (se muestra este uso) o pide lo que no puede\n"
           "    ser: un pájaro, una temporada o una copia que no existen, un destino\n"
           "    que ya existe o que es un archivo de datos, un dispositivo o una carpeta.\n"
           "  3 los datos no se pueden leer o escribir: falta un archivo, está dañado o\n"
           "    abierto en otro programa, no se llega al servidor, el disco está lleno...\n"_s;
}

int finishInterrupted(const QString& dir, QTextStream& err)
{
    try {
        // When DataCopies finishes something that was left half done, it returns a text, and that
        // text is printed on err. An empty text means nothing was pending, and nothing is printed.
        const QString done = DataCopies(dir).finishInterrupted();
        if (!done.isEmpty())
            err << prefix << done << Qt::endl;
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

std::shared_ptr<DataLocation> Place::location() const
{
    // When both fields are set, the server takes precedence over the directory. Each call builds a
    // new location object.
    if (!server.isEmpty())
        return std::make_shared<ServerLocation>(server);
    return std::make_shared<DirectoryLocation>(QDir::cleanPath(dir));
}

QString Place::shown() const
{
    // The text the commands use in their messages: the server's address as it should be shown, or
    // the cleaned directory path.
    if (!server.isEmpty())
        return u"el servidor "_s + ServerLocation(server).address().shown();
    return QDir::cleanPath(dir);
}

int crear(const Place& place, QTextStream& out, QTextStream& err)
{
    // The inner if belongs to the outer one, so only a directory place is checked. A nonzero code
    // from prepareDirectory is returned at once.
    if (place.server.isEmpty())
        if (const int refused = prepareDirectory(place.dir, err))
            return refused;
    try {
        // A server place goes straight to creation. A database there that already holds data comes
        // back as an AlreadyExists DataError, which report turns into BadUse. This call passes an
        // empty argument, where copyAll passes a callback that fills each new file.
        place.location()->create({});
    } catch (const std::exception& e) {
        return report(e, err);
    }
    out << u"Creados "_s << Schema::fileNames().join(u", "_s) << u" en "_s << place.shown() << Qt::endl;
    return Ok;
}

int ejemplo(const Place& place, const DemoSizes& sizes, QTextStream& out, QTextStream& err)
{
    // Uses the same guard as crear, so example data is only written into files this call creates.
    if (place.server.isEmpty())
        if (const int refused = prepareDirectory(place.dir, err))
            return refused;
    try {
        const DemoSummary summary = DemoData(sizes).fill(*place.location());
        out << place.shown() << u": "_s << summary.text() << Qt::endl;
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

int consulta(const Place& place, const QString& file, const QString& source,
             const std::optional<QString>& criterion, QTextStream& out, QTextStream& err)
{
    try {
        // Opens the one named file of the place. The source may be a table, a saved query or a
        // select statement.
        const RecordSet records(openFile(place, file), source);
        if (criterion) // a malformed criterion fails before anything is written
            Dialect::parseCriterion(*criterion, records.table());
        // The header is written through the stream and then flushed before any raw bytes go to the
        // device. Without the flush, the buffered header could reach the device after the first
        // block of rows.
        out << Csv::line(records.fieldNames());
        out.flush();
        // The rows go out as UTF-8 in blocks, straight from one statement.
        QByteArray block;
        // With a device behind the stream, the UTF-8 bytes bypass the stream's own encoding. A
        // stream writing into a string gets the decoded text instead.
        const auto write = [&out](const QByteArray& bytes) {
            if (QIODevice* device = out.device())
                device->write(bytes);
            else
                out << QString::fromUtf8(bytes);
        };
        records.scan(criterion, [&](const RecordSet::RowTexts& row) {
            Csv::appendLine(block, row);
            // A block is written out once it reaches 65536 bytes (1 << 16). This keeps memory
            // bounded however many rows match.
            if (block.size() >= (1 << 16)) {
                write(block);
                block.clear();
            }
        });
        // Writes the last, partial block after the scan. The block may be empty when no row
        // matched or the last row filled a block exactly.
        write(block);
        out.flush();
    } catch (const std::exception& e) {
        // Rows already produced are flushed, so they come before the error message that report
        // writes.
        out.flush();
        const int code = report(e, err);
        // A source or a criterion that does not parse, or names no table or
        // field, is what the command line typed.
        const auto* data = dynamic_cast<const DataError*>(&e);
        // These three numbers override report's code with BadUse. The message report printed is
        // kept.
        const bool typed = data
            && (data->number() == DataError::SyntaxError || data->number() == DataError::ObjectNotFound
                || data->number() == DataError::FieldNotFound);
        return typed ? int(BadUse) : code;
    }
    return Ok;
}

int info(const Place& place, QTextStream& out, QTextStream& err)
{
    try {
        // Tables are counted in the order Schema::tables lists them, and each table opens its own
        // file handle. If one fails, the lines printed before it stay on out and the code comes
        // from report.
        for (const TableDef& table : Schema::tables()) {
            RecordSet records(openFile(place, table.file), table.name);
            // The set is queried before recordCount is read, so the count is taken from a fresh
            // query.
            records.requery();
            out << table.file << u' ' << table.name << u": "_s << records.recordCount() << Qt::endl;
        }
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

namespace {

// The three files of one place into the new data of another, file by file
// within one creation: all or nothing.
int copyAll(const Place& from, const Place& to, const QString& verb, QTextStream& out, QTextStream& err)
{
    try {
        // Every source is opened before anything is made: a missing file or
        // an unreachable server stops here.
        QHash<QString, std::shared_ptr<Database>> sources;
        // The sources are keyed by the same file names the target's creation passes to the
        // callback below.
        for (const QString& file : Schema::fileNames())
            sources.insert(file, openFile(from, file));
        // Adds up the counts copyFile returns for the three files, and prints the total in the
        // final line.
        qint64 rows = 0;
        // The callback receives each newly created target database in turn, paired with the source
        // opened for the same file name.
        to.location()->create([&](const QString& file, const std::shared_ptr<Database>& target) {
            rows += copyFile(file, sources.value(file), target);
        });
        out << verb << u" "_s << Schema::fileNames().join(u", "_s) << u" de "_s << from.shown() << u" a "_s
            << to.shown() << u": "_s << rows << u" registros"_s << Qt::endl;
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

} // namespace

int subir(const QString& dir, const QString& server, QTextStream& out, QTextStream& err)
{
    // The target is the server, so there is no folder to prepare. A server database that already
    // holds data is refused through report.
    return copyAll(Place{dir, QString()}, Place{QString(), server}, u"Subidos"_s, out, err);
}

int bajar(const QString& server, const QString& dir, QTextStream& out, QTextStream& err)
{
    // The local target folder is checked and made before the server is read, so a folder that is
    // in the way stops the command before any connection is made.
    if (const int refused = prepareDirectory(dir, err))
        return refused;
    return copyAll(Place{QString(), server}, Place{dir, QString()}, u"Bajados"_s, out, err);
}

namespace {

// A progress line every second once a long task has taken one. The text
// is made only when a line is due: a task reports far more often.
class ProgressLine {
public:
    // The clock starts when the object is built, so the first line can only appear one second
    // after the task started.
    explicit ProgressLine(QTextStream& err) : err_(err) { clock_.start(); }
    // Text is a callable that returns the line. It is only called when a line is due, so the
    // string is not built on each report.
    template <typename Text>
    void operator()(const Text& text)
    {
        const qint64 now = clock_.elapsed();
        // For example, calls at 800, 1200, 1900 and 2250 ms print at 1200 and 2250 only. At 800 ms
        // the first second has not passed, and at 1900 ms only 700 ms have passed since the last
        // line.
        if (now < 1000 || now - shown_ < 1000)
            return;
        shown_ = now;
        err_ << prefix << text() << Qt::endl;
    }

private:
    QTextStream& err_;
    QElapsedTimer clock_;
    qint64 shown_ = 0; // milliseconds of the last line
};

} // namespace

int comprobar(const Place& place, QTextStream& out, QTextStream& err)
{
    try {
        ProgressLine progress(err);
        StoreCheck source(place.location());
        // Each report from the check passes through the throttle, so err gets at most one line per
        // second.
        const QList<Hallazgo> findings = Comprobacion::comprobar(source, [&](const QString& what, qint64 done, qint64 total) {
            progress([&] { return u"comprobar: %1 de %2 %3"_s.arg(done).arg(total).arg(what); });
        });
        const TableDef& birds = *Schema::findTable(u"pajaros"_s);
        const TableDef& pairs = *Schema::findTable(u"parejas"_s);
        out << Csv::line({u"severidad"_s, u"archivo"_s, u"tabla"_s, u"clave"_s, u"mensaje"_s});
        bool errors = false;
        for (const Hallazgo& h : findings) {
            // A finding about a bird names the pajaros table. Any other kind of finding names
            // parejas.
            const TableDef& table = h.registro == Hallazgo::Registro::Pajaro ? birds : pairs;
            out << Csv::line({Hallazgo::texto(h.gravedad), table.file, table.name, QString::number(h.clave),
                              h.nombre + u": "_s + h.mensaje});
            // A single finding of severity Error makes the exit code FoundErrors (1). Findings
            // that are only warnings leave Ok.
            errors = errors || h.gravedad == Hallazgo::Gravedad::Error;
        }
        out.flush();
        return errors ? FoundErrors : Ok;
    } catch (const std::exception& e) {
        out.flush();
        return report(e, err);
    }
}

int copia(const Place& place, const std::optional<QString>& destination, QTextStream& out, QTextStream& err)
{
    // From a server, the copy is a folder of three new files made by the same path as bajar. Its
    // folder is checked first, like bajar's.
    if (!place.server.isEmpty()) {
        // Three files as bajar writes them.
        if (const int refused = prepareDirectory(*destination, err))
            return refused;
        return copyAll(place, Place{*destination, QString()}, u"Copiados"_s, out, err);
    }
    try {
        const DataCopies copies(place.dir);
        QString target;
        // An explicit destination receives the copy there. Without one, makeDaily builds a dated
        // folder for today and returns its path, which is then shown in the message.
        if (destination) {
            target = QDir::cleanPath(*destination);
            copies.makeInto(target);
        } else {
            target = copies.makeDaily(QDate::currentDate());
        }
        out << u"Copiados "_s << Schema::fileNames().join(u", "_s) << u" de "_s << place.shown() << u" en "_s
            << UserText::visible(target) << Qt::endl;
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

int restaurar(const QString& dir, const QString& copy, QTextStream& out, QTextStream& err)
{
    const DataCopies copies(dir);
    // A copy of the data directory may be given by its name alone.
    QString from = copy;
    // The path as given is tried first. Only when it is not a folder is the name looked up inside
    // the copies folder of the data directory, so a folder given by its path wins over a copy with
    // the same name.
    if (!QFileInfo(from).isDir() && QFileInfo(copies.folder() + u'/' + copy).isDir())
        from = copies.folder() + u'/' + copy;
    if (!QFileInfo(from).isDir()) {
        err << prefix << u"no existe la copia "_s << UserText::visible(copy) << u"; no se ha cambiado nada"_s << Qt::endl;
        return BadUse;
    }
    // The paths are compared after resolving, so a relative spelling of the data directory, or a
    // link to it, is refused as well.
    if (OutputFile::resolved(from) == OutputFile::resolved(dir)) {
        err << prefix << u"la copia "_s << UserText::visible(copy) << u" es la propia carpeta de datos "_s
            << UserText::visible(QDir::cleanPath(dir)) << u": no hay nada que restaurar; no se ha cambiado nada"_s
            << Qt::endl;
        return BadUse;
    }
    try {
        // restore returns the folder where the files that were in DIR were put aside, and that
        // folder is named in the message.
        const QString aside = copies.restore(QDir::cleanPath(from), Schema::fileNames());
        out << u"Restaurada la copia "_s << UserText::visible(QDir::cleanPath(from)) << u" en "_s
            << UserText::visible(QDir::cleanPath(dir)) << u"; los archivos que había están en "_s
            << UserText::visible(aside) << Qt::endl;
    } catch (const std::exception& e) {
        return report(e, err);
    }
    return Ok;
}

namespace {

// For people: "12,5 %", to a thousandth of a percent.
QString percent(double f)
{
    // Example: 0.125 gives "12.500", then trailing zeros are dropped to "12.5", and the result is
    // "12,5 %". 0.25 gives "25.000", then "25.", then "25 %". The loop stops at the point, so the
    // zeros of "1000" are kept.
    QString text = QString::number(f * 100, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.replace(u'.', u',') + u" %"_s;
}

QString generations(const QList<int>& list)
{
    QStringList out;
    // For example, {2, 3} gives "2, 3". An empty list gives an empty text.
    for (const int g : list)
        out << QString::number(g);
    return out.join(u", "_s);
}

void reportLoop(const Consanguinidad::Loop& loop, QTextStream& err)
{
    // When a bird is its own parent, the first message is used. Otherwise the second message names
    // both birds of the link that closes the loop.
    err << prefix << u"bucle en la genealogía: "_s;
    // One arg() for all: a "%" in a ring is not a place holder.
    if (loop.bird == loop.parent)
        err << u"el pájaro %1 (%2) figura como su propio padre o madre"_s.arg(QString::number(loop.bird),
                                                                             UserText::visible(loop.identity));
    else
        err << u"el pájaro %1 (%2) tiene por padre o madre al pájaro %3 (%4), que desciende de él"_s.arg(
            QString::number(loop.bird), UserText::visible(loop.identity), QString::number(loop.parent),
            UserText::visible(loop.parentIdentity));
    err << u"; los pájaros del bucle y sus descendientes quedan sin coeficiente"_s << Qt::endl;
}

void writeTable(const std::shared_ptr<Database>& db, QTextStream& out, QTextStream& err)
{
    ProgressLine line(err);
    // Adapts the coefficient computation's progress callback to the one-line-per-second throttle.
    const auto progress = [&](qint64 done, qint64 total) {
        line([&] { return u"consanguinidad: %1 de %2 pájaros"_s.arg(done).arg(total); });
    };
    // One snapshot for the coefficients and the names.
    StorePedigree source(db);
    // The Reading object lives until writeTable returns. It therefore covers both the coefficient
    // table and the birds query below.
    const PedigreeSource::Reading reading(source);
    const Consanguinidad::Table table = Consanguinidad::table(source, progress);
    out << Csv::line({u"Id_pajaro"_s, u"Criador"_s, u"Anilla"_s, u"Anyo"_s, u"F"_s});
    Statement birds(*db, u"SELECT Id_pajaro, Criador, Anilla, Anyo FROM pajaros ORDER BY Id_pajaro"_s);
    // A merge walk: i only moves forward. It relies on table.birds being in ascending id order,
    // like the query's ORDER BY Id_pajaro.
    std::size_t i = 0;
    while (birds.step()) {
        const qint64 id = birds.columnInt64(0);
        while (i < table.birds.size() && table.birds[i].id < id)
            ++i;
        // A bird that is missing from the table, or whose coefficient is empty because it is in or
        // below a loop, gets an empty F column.
        const bool known = i < table.birds.size() && table.birds[i].id == id && table.birds[i].coefficient;
        out << Csv::line({QString::number(id), birds.column(1).toString(), birds.column(2).toString(),
                          birds.column(3).toString(), known ? fraction(*table.birds[i].coefficient) : QString()});
    }
    // Flushed so the whole CSV is out before the loop messages go to err.
    out.flush();
    for (const Consanguinidad::Loop& loop : table.loops)
        reportLoop(loop, err);
}

// An id that names no bird is an error of the caller, told for each side:
// a coefficient of 0 would read as an answer.
int writePair(const std::shared_ptr<Database>& db, const PairIds& ids, QTextStream& out, QTextStream& err)
{
    Consanguinidad kinship(std::make_shared<StorePedigree>(db));
    const Consanguinidad::Pair pair = kinship.pair(ids.male, ids.female);
    // Both ids are checked before returning, so a call with two unknown ids prints both messages.
    if (!pair.maleFound || !pair.femaleFound) {
        if (!pair.maleFound)
            err << prefix << u"el macho (--macho %1) no está en pajaros: ningún pájaro tiene ese Id_pajaro"_s.arg(
                ids.male) << Qt::endl;
        if (!pair.femaleFound)
            err << prefix << u"la hembra (--hembra %1) no está en pajaros: ningún pájaro tiene ese Id_pajaro"_s.arg(
                ids.female) << Qt::endl;
        return BadUse;
    }
    Statement identity(*db, u"SELECT Criador, Anilla, Anyo FROM pajaros WHERE Id_pajaro = ?"_s);
    // One prepared statement is reused for both birds. Each call binds, steps, reads and then
    // resets, so the next bind starts from a fresh state. Both ids were found above.
    const auto name = [&](qint64 id) {
        identity.bind({id});
        identity.step();
        const QString text = u"%1 (%2)"_s.arg(QString::number(id), Consanguinidad::identityText(
            identity.column(0).toString(), identity.column(1).toString(), identity.column(2).toString()));
        identity.reset();
        return text;
    };
    out << u"Macho: "_s << name(ids.male) << Qt::endl;
    out << u"Hembra: "_s << name(ids.female) << Qt::endl;
    // An empty coefficient means a loop kept the offspring's F from being computed. This is
    // reported, but the exit code stays Ok.
    if (!pair.coefficient) {
        out << u"Consanguinidad de la cría: sin calcular (bucle en la genealogía)"_s << Qt::endl;
        out.flush();
        if (pair.loop)
            reportLoop(*pair.loop, err);
        return Ok;
    }
    // Printed twice: as the CSV-style fraction, for example 0.0625, and for people as percent's
    // "6,25 %".
    out << u"Consanguinidad de la cría: "_s << fraction(*pair.coefficient) << u" ("_s << percent(*pair.coefficient)
        << u")"_s << Qt::endl;
    if (pair.commonAncestors.isEmpty()) {
        out << u"Antepasados comunes: ninguno"_s << Qt::endl;
        return Ok;
    }
    out << u"Antepasados comunes (generación 1: padre o madre; 2: abuelo o abuela...):"_s << Qt::endl;
    // For each ancestor: the generations in which it appears on each side, its own F, and the part
    // of the offspring's coefficient it adds.
    for (const Consanguinidad::CommonAncestor& a : pair.commonAncestors)
        out << u"  %1 (%2): generación %3 por el macho, %4 por la hembra; su F %5; aporta %6"_s.arg(
                   QString::number(a.id), a.identity, generations(a.maleGenerations),
                   generations(a.femaleGenerations), fraction(a.inbreeding), fraction(a.contribution))
            << Qt::endl;
    return Ok;
}

} // namespace

QString fraction(double f)
{
    // Twelve decimals, then trailing zeros are dropped. For example, 0.0625 gives
    // "0.062500000000", then "0.0625". A small negative value rounds to "-0.000000000000", which
    // becomes "-0" and is then written as "0".
    QString text = QString::number(f, 'f', 12);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0"_s ? u"0"_s : text;
}

int consanguinidad(const Place& place, const std::optional<PairIds>& pair, QTextStream& out, QTextStream& err)
{
    try {
        // Only parejas.mdb is opened. Both the table of every bird and a single pair are computed
        // from it.
        const auto db = openFile(place, Schema::parejasFile);
        if (pair)
            return writePair(db, *pair, out, err);
        writeTable(db, out, err);
    } catch (const std::exception& e) {
        out.flush();
        return report(e, err);
    }
    return Ok;
}

int estadisticas(const Place& place, const StatisticsRequest& request, QTextStream& out, QTextStream& err)
{
    try {
        StoreRecords records(place.location());
        SeasonSource& temporadas = records.temporadas();
        const QString& criador = request.criador;
        QString aviario;
        if (request.aviario) {
            aviario = *request.aviario;
        } else {
            // When no aviary is given, the breeder must have pairs in exactly one. None and
            // several both refuse with BadUse, and the second message lists the aviaries found.
            const QStringList aviarios = temporadas.aviarios(criador);
            if (aviarios.size() != 1) {
                err << prefix
                    << (aviarios.isEmpty()
                            ? u"el criador %1 no tiene parejas"_s.arg(UserText::visible(criador))
                            : u"el criador %1 tiene parejas en varios aviarios (%2): indique --aviario"_s.arg(
                                  UserText::visible(criador), UserText::visible(aviarios.join(u", "_s))))
                    << Qt::endl;
                return BadUse;
            }
            aviario = aviarios.first();
        }
        Estadisticas e;
        // The season stays empty here when --anyo is not given. The branches below either filter
        // by it or fill it in.
        e.sesion = {criador, aviario, request.anyo.value_or(QString())};
        const auto ninguna = [&](const QString& donde) {
            err << prefix << u"no hay parejas del criador %1 en el aviario %2%3"_s.arg(
                UserText::visible(criador), UserText::visible(aviario), donde) << Qt::endl;
            return int(BadUse);
        };
        if (request.by == StatisticsRequest::By::Temporada) {
            e.anyos = Estadisticas::deTemporadas(criador, aviario, temporadas);
            if (request.anyo) {
                // Season names are compared case-folded, so the year the user typed matches
                // whatever letter case the store keeps.
                const QString anyo = request.anyo->toCaseFolded();
                e.anyos.removeIf([&anyo](const Estadisticas::Grupo& g) { return g.nombre.toCaseFolded() != anyo; });
            }
            if (e.anyos.isEmpty())
                return ninguna(request.anyo ? u" en "_s + UserText::visible(*request.anyo) : QString());
            // The per-season table is complete in this branch, and nothing below is used.
            out << e.tablaDeAnyos().csv();
            out.flush();
            return Ok;
        }
        if (!request.anyo) {
            const QList<Estadisticas::Grupo> anyos = Estadisticas::deTemporadas(criador, aviario, temporadas);
            if (anyos.isEmpty())
                return ninguna(QString());
            // The default season is the last group deTemporadas returns.
            e.sesion.anyo = anyos.last().nombre;
        }
        const QList<Pareja> parejas = temporadas.parejas(e.sesion);
        if (parejas.isEmpty())
            return ninguna(u" en "_s + UserText::visible(e.sesion.anyo));
        // The session is copied first because the next line replaces the whole of e, its own
        // sesion included, with the result built from that session.
        const Sesion sesion = e.sesion;
        e = Estadisticas::deTemporada(sesion, parejas);
        if (request.by == StatisticsRequest::By::Pareja) {
            out << e.tablaDeParejas().csv();
        } else {
            // Macho and Hembra map to their sides, and every other value counts by the pair.
            const Estadisticas::Segun segun = request.variety == StatisticsRequest::Variety::Macho
                ? Estadisticas::Segun::Macho
                : request.variety == StatisticsRequest::Variety::Hembra ? Estadisticas::Segun::Hembra
                                                                        : Estadisticas::Segun::Pareja;
            out << e.tablaPorVariedad(segun).csv();
        }
        out.flush();
    } catch (const std::exception& e) {
        out.flush();
        return report(e, err);
    }
    return Ok;
}

} // namespace torvel::datos
