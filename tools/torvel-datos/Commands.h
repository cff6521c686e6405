#pragma once

#include "DemoData.h"

#include <QString>
#include <QTextStream>
#include <memory>
#include <optional>

namespace torvel {
class DataLocation;
}

namespace torvel::datos {

// Where a command works: a data directory, or the database of a server
// (--servidor, a connection string of PostgreSQL).
struct Place {
    QString dir;
    QString server; // when set, the server; dir is not used
    std::shared_ptr<DataLocation> location() const;
    QString shown() const; // as messages name it, never with a password
};

// The commands of torvel-datos. Each writes its result on out and its
// Spanish messages on err, prefixed with "torvel-datos: ", and returns the
// process exit code:
//  - Ok: done;
//  - FoundErrors: comprobar found an error in the records;
//  - BadUse: the command line is wrong (main adds the usage), or asks for
//    what is not there or may not be done (a bird or a season that does
//    not exist, a copy that does not exist, a target that is taken or is a
//    data file, a device or a folder);
//  - DataFailure: the data cannot be read or written (a file missing,
//    damaged or held by another program, a server out of reach, a write
//    that failed, a full disk among them).
enum ExitCode { Ok = 0, FoundErrors = 1, BadUse = 2, DataFailure = 3 };

QString usage();

// What a restore or a copy of the day stopped half-way left in the data
// directory dir, set right (DataCopies::finishInterrupted) and told on
// err. Ok, or DataFailure when it cannot be done now.
int finishInterrupted(const QString& dir, QTextStream& err);

// Creates dir if needed and the three empty files in it; touches nothing
// when any of them exists already.
int crear(const Place& place, QTextStream& out, QTextStream& err);

// Like crear, then fills the files with demo data of the given sizes.
int ejemplo(const Place& place, const DemoSizes& sizes, QTextStream& out, QTextStream& err);

// Writes the records of source (a table, a stored query or a statement)
// of dir/file as CSV: a header of field names, then the records in the
// source's order, or only those a find loop visits with the criterion.
int consulta(const Place& place, const QString& file, const QString& source,
             const std::optional<QString>& criterion, QTextStream& out, QTextStream& err);

// The number of records of every table of dir.
int info(const Place& place, QTextStream& out, QTextStream& err);

// Copies the three files of dir into an empty database of the server,
// keys kept (Id_pajaro among them), all or nothing; the counts of every
// table and stored query are checked before anything is kept.
int subir(const QString& dir, const QString& server, QTextStream& out, QTextStream& err);

// Writes three new files into dir from the server, keys kept; all or
// nothing, the counts checked as subir does.
int bajar(const QString& server, const QString& dir, QTextStream& out, QTextStream& err);

// A planned pair: the Id_pajaro of the male and of the female.
struct PairIds {
    qint64 male = 0;
    qint64 female = 0;
};

// Wright's coefficient of inbreeding from the pedigrees of pajaros. Without
// a pair: CSV of every bird (Id_pajaro, Criador, Anilla, Anyo, F), F as a
// fraction with a decimal point, empty where a loop leaves it undefined,
// and a progress line on err every second once it takes more than one.
// With a pair: the coefficient of their young and the common ancestors;
// an id that names no bird is an error, told on err for its side.
// Each loop is reported on err, naming the bird whose link closes it.
int consanguinidad(const Place& place, const std::optional<PairIds>& pair, QTextStream& out, QTextStream& err);

// The statistics of a breeder's pairs, as the statistics window of PAREJAS
// shows them, in CSV (rates as fractions, "0.875"; no rate empty):
// the pairs of one season with their total (por Pareja), the same grouped
// by the variety of the male, the female or the couple (por Variedad), or
// every season side by side (por Temporada, only that season's row with
// anyo). Without aviario, the only aviary where the breeder has pairs;
// without anyo, the breeder's last season there.
struct StatisticsRequest {
    enum class By { Pareja, Variedad, Temporada };
    enum class Variety { Macho, Hembra, Pareja };
    QString criador;
    std::optional<QString> aviario;
    std::optional<QString> anyo;
    By by = By::Pareja;
    Variety variety = Variety::Pareja;
};
int estadisticas(const Place& place, const StatisticsRequest& request, QTextStream& out, QTextStream& err);

// The check of the records (Comprobacion) as CSV: a header
// "severidad,archivo,tabla,clave,mensaje", then one line per finding, the
// record named at the start of its message. A progress line on err every
// second once it takes more than one. FoundErrors when a finding is an
// error, Ok when there are only warnings or none.
int comprobar(const Place& place, QTextStream& out, QTextStream& err);

// A copy of the three files of a data directory, taken while other
// programs may be writing: into destination (made if needed; refused when
// it holds any of the files), or without one as the programs make it, the
// copy of the day in DIR/copias followed by the rotation. On a server the
// destination is required and the copy is three new files as bajar writes
// them.
int copia(const Place& place, const std::optional<QString>& destination, QTextStream& out, QTextStream& err);

// Puts back the three files of a copy (a folder, or the name of a copy in
// DIR/copias), after moving the present ones aside; refused while any
// program has one of them open, or when the copy is not sound.
int restaurar(const QString& dir, const QString& copy, QTextStream& out, QTextStream& err);

// F as written by consanguinidad: up to 12 decimals, no trailing zeros.
QString fraction(double f);

} // namespace torvel::datos
