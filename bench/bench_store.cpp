// The store and the record set against the same work written by hand on
// the sqlite3 C API. Each operation is registered twice, "<name>/ours" and
// "<name>/raw"; both return the same rows in the same order (checked once
// before anything is timed). The data directory comes from TORVEL_BENCH_DATA.

#include "Raw.h"

#include "torvel-datos/Commands.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace torvel;
using namespace torvel::bench;

namespace {

// Set once in main from TORVEL_BENCH_DATA and used as the Place of every consulta run by the
// export benchmarks.
QString dataDir;
// Built in main as dataDir plus "/" plus Schema::parejasFile. Every raw connection and openBirds()
// open this path.
std::string birdsFile; // parejas.mdb of the data directory

// The nine fields read for each record, in the same order as birdColumns, so that ours and raw
// read the same columns per row.
const QStringList birdFields{QStringLiteral("Id_pajaro"), QStringLiteral("Criador"), QStringLiteral("Anilla"),
                             QStringLiteral("Anyo"), QStringLiteral("Variedad"), QStringLiteral("EsMacho"),
                             QStringLiteral("Observaciones"), QStringLiteral("As_macho"),
                             QStringLiteral("As_hembra")};
// Put first in every raw SELECT, so Id_pajaro is always column 0: query.integer(0) and row.at(0)
// are the key.
const std::string birdColumns = "Id_pajaro, Criador, Anilla, Anyo, Variedad, EsMacho, Observaciones, As_macho, As_hembra";

// Values taken from the data set, so the same code runs on any size.
struct Sample {
    // Number of rows in pajaros. takeSample aborts when it is zero, so later code can divide by it
    // and index into keys.
    long long count = 0;
    std::string breeder; // of the bird in the middle of the table
    std::string ring;
    // Every (count/100)-th key in key order, starting with the first. For 250 birds that is every
    // 2nd key, giving 125 keys. Below 100 birds the step is 1, so every key is taken.
    std::vector<long long> keys;   // spread over the whole table
    // Fewer than 10,000 when the table has fewer rows from the middle on, so loops use size()
    // rather than a fixed count.
    std::vector<long long> middle; // 10,000 consecutive keys from the middle on
};
// Filled by takeSample before any benchmark is registered. The lambdas read it when they run.
Sample sample;

// Exits with status 2 so a failed check or setup never yields timings.
[[noreturn]] void die(const std::string& why)
{
    std::cerr << "bench_store: " << why << std::endl;
    std::exit(2);
}

// Reads the count, then the row at offset count/2 in key order, then walks all keys once to fill
// keys and middle. For 7 birds the offset is 3, the fourth key.
void takeSample()
{
    RawDb db(birdsFile);
    RawQuery count(db, "SELECT count(*) FROM pajaros");
    count.step();
    sample.count = count.integer(0);
    count.reset();
    if (sample.count == 0)
        die("the data set has no birds");
    RawQuery middle(db, "SELECT Id_pajaro, Criador, Anilla FROM pajaros ORDER BY Id_pajaro LIMIT 1 OFFSET ?");
    // Integer division, so an even count picks the first row of the upper half.
    middle.bindInt(1, sample.count / 2);
    middle.step();
    sample.breeder = middle.text(1);
    sample.ring = middle.text(2);
    // Keys at or above this one go into sample.middle.
    const long long from = middle.integer(0);
    middle.reset();
    RawQuery keys(db, "SELECT Id_pajaro FROM pajaros ORDER BY Id_pajaro");
    long long i = 0;
    // The max keeps the step at 1 when count/100 rounds to 0, which would otherwise make the
    // modulo divide by zero.
    const long long every = std::max<long long>(1, sample.count / 100);
    while (keys.step()) {
        const long long key = keys.integer(0);
        // The index i counts every row, not only the taken ones, so keys are spread evenly over
        // the whole table.
        if (i++ % every == 0)
            sample.keys.push_back(key);
        // Rows arrive in ascending key order, so this collects a run of consecutive keys starting
        // at the middle bird.
        if (key >= from && sample.middle.size() < 10000)
            sample.middle.push_back(key);
    }
}

// ---------------------------------------------------------------- exports

struct Export {
    // Record source handed to consulta. The criterion is nullopt for the whole table.
    QString source;
    std::optional<QString> criterion;
    // Equivalent SQL for the raw side. Its parameters are bound as text at positions 1, 2 and so
    // on.
    std::string rawSql;
    std::vector<std::string> rawParams;
};

// Writes the store's CSV for the export through datos::consulta. Any result other than Ok ends the
// run with the text written to err.
void oursCsv(const Export& e, QIODevice& device)
{
    QTextStream out(&device);
    QString errors;
    QTextStream err(&errors);
    if (datos::consulta(datos::Place{dataDir, QString()}, Schema::parejasFile, e.source, e.criterion, out, err) != datos::Ok)
        die("consulta failed: " + errors.toStdString());
}

// Opens its own connection on each call, binds the text parameters, and returns writeCsv's result,
// which checkSameCsv uses as a row count. The check passes a string and no file; the timed run
// passes /dev/null and no string.
long long rawCsv(const Export& e, std::FILE* file, std::string* memory)
{
    RawDb db(birdsFile);
    RawQuery query(db, e.rawSql);
    for (size_t i = 0; i < e.rawParams.size(); ++i)
        query.bindText(int(i) + 1, e.rawParams[i]);
    return writeCsv(query, file, memory);
}

// Both CSVs must be byte-equal. An empty result is also refused, so an export that matches nothing
// is never timed.
void checkSameCsv(const std::string& name, const Export& e)
{
    QByteArray ours;
    QBuffer buffer(&ours);
    // The buffer must be open before the QTextStream inside oursCsv writes to it.
    buffer.open(QIODevice::WriteOnly);
    oursCsv(e, buffer);
    std::string raw;
    const long long rows = rawCsv(e, nullptr, &raw);
    if (ours.toStdString() != raw)
        die(name + ": the CSV of the store differs from the raw one");
    if (rows == 0)
        die(name + ": no rows in this data set");
}

// The check that both sides return the same rows runs once, before the
// first timing of the operation, so a filtered run checks only what it times.
std::function<void()> once(std::function<void()> check)
{
    // Shared, so every copy of the returned function sees the same flag. The ours and raw
    // registrations both hold copies, and whichever runs first does the check for both.
    auto done = std::make_shared<bool>(false);
    return [check, done] {
        if (!*done)
            check();
        *done = true;
    };
}

void registerExport(const std::string& name, const Export& e)
{
    // One check object is captured by both registrations below.
    const auto check = once([name, e] { checkSameCsv(name, e); });
    benchmark::RegisterBenchmark((name + "/ours").c_str(), [e, check](benchmark::State& state) {
        check();
        // Output goes to /dev/null so the file write is paid without the bytes piling up in
        // memory.
        QFile sink(QStringLiteral("/dev/null"));
        sink.open(QIODevice::WriteOnly);
        for (auto _ : state)
            oursCsv(e, sink);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/raw").c_str(), [e, check](benchmark::State& state) {
        check();
        std::FILE* sink = std::fopen("/dev/null", "wb");
        for (auto _ : state)
            benchmark::DoNotOptimize(rawCsv(e, sink, nullptr));
        std::fclose(sink);
    })->Unit(benchmark::kMillisecond);
}

// ---------------------------------------------------------------- record set

std::shared_ptr<Database> openBirds()
{
    // The record-set benchmarks open through this with a second argument of true, while open/ours
    // calls Database::open without it.
    return Database::open(QString::fromStdString(birdsFile), true);
}

// Clears row first, so each call holds exactly the nine texts of the current record, in birdFields
// order.
void readCurrent(const RecordSet& rs, QStringList& row)
{
    row.clear();
    for (const QString& field : birdFields)
        row << rs.text(field);
}

// For example ("Anilla", "123") gives Anilla = '123'. The value goes in as given.
QString quotedCriterion(const char* field, const std::string& value)
{
    return QStringLiteral("%1 = '%2'").arg(QLatin1String(field), QString::fromStdString(value));
}

// A find loop over a criterion: every match read, as the data tool and the
// search walk them. The baseline is one query for the same rows.
void registerFindLoop(const std::string& name, const QString& criterion, const std::string& rawWhere,
                      const std::string& rawParam)
{
    // For the breeder search this becomes "SELECT Id_pajaro, ... FROM pajaros WHERE Criador = ?
    // COLLATE NOCASE ORDER BY Id_pajaro".
    const std::string rawSql = "SELECT " + birdColumns + " FROM pajaros WHERE " + rawWhere + " ORDER BY Id_pajaro";
    auto oursKeys = [criterion](RecordSet& rs) {
        std::vector<long long> keys;
        QStringList row;
        // findFirst starts the walk and findNext continues it until noMatch. Each match is read in
        // full before its key is kept.
        for (rs.findFirst(criterion); !rs.noMatch(); rs.findNext(criterion)) {
            readCurrent(rs, row);
            keys.push_back(rs.currentKey());
        }
        return keys;
    };
    auto rawKeys = [rawSql, rawParam](RawDb& db) {
        RawQuery query(db, rawSql);
        // Each find-loop WHERE has exactly one placeholder.
        query.bindText(1, rawParam);
        std::vector<long long> keys;
        std::vector<std::string> row;
        while (query.step()) {
            readRow(query, row);
            keys.push_back(query.integer(0));
        }
        return keys;
    };
    // Compares the key vectors, so both the set of rows and their order must agree.
    const auto check = once([name, oursKeys, rawKeys] {
        RecordSet rs(openBirds(), QStringLiteral("pajaros"));
        RawDb db(birdsFile);
        if (oursKeys(rs) != rawKeys(db))
            die(name + ": the store finds other rows than the raw query");
    });
    benchmark::RegisterBenchmark((name + "/ours").c_str(), [oursKeys, check](benchmark::State& state) {
        check();
        // The record set is built once, outside the loop, so each iteration repeats only the find
        // walk from the first match.
        RecordSet rs(openBirds(), QStringLiteral("pajaros"));
        for (auto _ : state)
            benchmark::DoNotOptimize(oursKeys(rs));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/raw").c_str(), [rawKeys, check](benchmark::State& state) {
        check();
        RawDb db(birdsFile);
        for (auto _ : state)
            benchmark::DoNotOptimize(rawKeys(db));
    })->Unit(benchmark::kMillisecond);
}

// Look-ups by key spread over the table, one record read each.
void registerFindKey()
{
    benchmark::RegisterBenchmark("find_key/ours", [](benchmark::State& state) {
        RecordSet rs(openBirds(), QStringLiteral("pajaros"));
        QStringList row;
        size_t i = 0;
        for (auto _ : state) {
            // Cycles through the sampled keys, wrapping with the modulo, so consecutive look-ups
            // land far apart in the table.
            const long long key = sample.keys[i++ % sample.keys.size()];
            if (!rs.findFirst(QStringLiteral("Id_pajaro=") + QString::number(key)))
                state.SkipWithError("a key was not found");
            readCurrent(rs, row);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("find_key/raw", [](benchmark::State& state) {
        RawDb db(birdsFile);
        RawQuery query(db, "SELECT " + birdColumns + " FROM pajaros WHERE Id_pajaro = ?");
        std::vector<std::string> row;
        size_t i = 0;
        for (auto _ : state) {
            // The prepared query is reused: bind, step and read, then reset so the next bind
            // starts fresh.
            query.bindInt(1, sample.keys[i++ % sample.keys.size()]);
            if (!query.step())
                state.SkipWithError("a key was not found");
            readRow(query, row);
            query.reset();
        }
    })->Unit(benchmark::kMicrosecond);
}

// 10,000 moves to the next record from the middle of the table, each
// reading the record's nine fields; the baseline reads the same records by
// key, each read its own transaction as a user's moves are.
void registerMoves()
{
    benchmark::RegisterBenchmark("moves_10000/ours", [](benchmark::State& state) {
        RecordSet rs(openBirds(), QStringLiteral("pajaros"));
        QStringList row;
        for (auto _ : state) {
            // Positioning on the first middle key is excluded from the timing. Only the moves and
            // reads are measured.
            state.PauseTiming();
            rs.findFirst(QStringLiteral("Id_pajaro=") + QString::number(sample.middle.front()));
            state.ResumeTiming();
            // Reads before each move, so the first record read is the middle one and
            // sample.middle.size() records are read in all.
            for (size_t i = 0; i < sample.middle.size(); ++i) {
                readCurrent(rs, row);
                rs.moveNext();
            }
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("moves_10000/raw", [](benchmark::State& state) {
        RawDb db(birdsFile);
        RawQuery query(db, "SELECT " + birdColumns + " FROM pajaros WHERE Id_pajaro = ?");
        std::vector<std::string> row;
        for (auto _ : state) {
            // Reads the same keys one by one through a single prepared query, rather than as one
            // range scan.
            for (long long key : sample.middle) {
                query.bindInt(1, key);
                query.step();
                readRow(query, row);
                query.reset();
            }
        }
    })->Unit(benchmark::kMillisecond);

    // The last record, then the first: what the arrows at both ends do.
    benchmark::RegisterBenchmark("last_first/ours", [](benchmark::State& state) {
        RecordSet rs(openBirds(), QStringLiteral("pajaros"));
        QStringList row;
        for (auto _ : state) {
            rs.moveLast();
            readCurrent(rs, row);
            rs.moveFirst();
            readCurrent(rs, row);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("last_first/raw", [](benchmark::State& state) {
        RawDb db(birdsFile);
        RawQuery last(db, "SELECT " + birdColumns + " FROM pajaros ORDER BY Id_pajaro DESC LIMIT 1");
        RawQuery first(db, "SELECT " + birdColumns + " FROM pajaros ORDER BY Id_pajaro LIMIT 1");
        std::vector<std::string> row;
        for (auto _ : state) {
            // Runs last, then first, and resets each query so it can step again on the next
            // iteration.
            for (RawQuery* q : {&last, &first}) {
                q->step();
                readRow(*q, row);
                q->reset();
            }
        }
    })->Unit(benchmark::kMicrosecond);
}

// A re-read: the exact count and the first record. The baseline counts the
// same rows and reads the first of them.
void registerRequery(const std::string& name, const QString& source, const std::string& rawWhere,
                     const std::vector<std::string>& rawParams)
{
    // Empty rawWhere means the whole table. Otherwise "Criador = ? COLLATE NOCASE" makes countSql
    // "SELECT count(*) FROM pajaros WHERE Criador = ? COLLATE NOCASE".
    const std::string where = rawWhere.empty() ? std::string() : " WHERE " + rawWhere;
    const std::string countSql = "SELECT count(*) FROM pajaros" + where;
    const std::string firstSql = "SELECT " + birdColumns + " FROM pajaros" + where + " ORDER BY Id_pajaro LIMIT 1";
    // Prepares both queries on each call and binds the same text values at the same positions in
    // both. It returns the count. row is filled only when a first row exists.
    auto raw = [countSql, firstSql, rawParams](RawDb& db, std::vector<std::string>& row) {
        RawQuery count(db, countSql);
        RawQuery first(db, firstSql);
        for (size_t i = 0; i < rawParams.size(); ++i) {
            count.bindText(int(i) + 1, rawParams[i]);
            first.bindText(int(i) + 1, rawParams[i]);
        }
        count.step();
        const long long n = count.integer(0);
        count.reset();
        if (first.step())
            readRow(first, row);
        first.reset();
        return n;
    };
    const auto check = once([name, source, raw] {
        RecordSet rs(openBirds(), source);
        RawDb db(birdsFile);
        std::vector<std::string> row;
        // The counts must match and be non-zero, and the store's current key, written as decimal
        // text, must equal column 0 of the raw first row.
        if (raw(db, row) != rs.recordCount() || rs.recordCount() == 0
            || std::to_string(rs.currentKey()) != row.at(0))
            die(name + ": the store counts or starts otherwise than the raw query");
    });
    benchmark::RegisterBenchmark((name + "/ours").c_str(), [source, check](benchmark::State& state) {
        check();
        RecordSet rs(openBirds(), source);
        QStringList row;
        for (auto _ : state) {
            // Each iteration re-reads the source, then takes the count and reads the current
            // record, as a fresh start would.
            rs.requery();
            benchmark::DoNotOptimize(rs.recordCount());
            readCurrent(rs, row);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/raw").c_str(), [raw, check](benchmark::State& state) {
        check();
        RawDb db(birdsFile);
        std::vector<std::string> row;
        for (auto _ : state)
            benchmark::DoNotOptimize(raw(db, row));
    })->Unit(benchmark::kMicrosecond);
}

// Opening a source as a window does at start: the file, the count and the
// first record.
void registerOpen()
{
    benchmark::RegisterBenchmark("open/ours", [](benchmark::State& state) {
        QStringList row;
        for (auto _ : state) {
            // Both the database and the record set are built and destroyed inside the loop, so
            // opening the file is part of each measurement.
            RecordSet rs(Database::open(QString::fromStdString(birdsFile)), QStringLiteral("pajaros"));
            benchmark::DoNotOptimize(rs.recordCount());
            readCurrent(rs, row);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("open/raw", [](benchmark::State& state) {
        std::vector<std::string> row;
        for (auto _ : state) {
            // The raw side likewise opens a new connection on each iteration.
            RawDb db(birdsFile, false);
            RawQuery count(db, "SELECT count(*) FROM pajaros");
            count.step();
            benchmark::DoNotOptimize(count.integer(0));
            count.reset();
            RawQuery first(db, "SELECT " + birdColumns + " FROM pajaros ORDER BY Id_pajaro LIMIT 1");
            first.step();
            readRow(first, row);
            first.reset();
        }
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An empty or unset variable stops the run before anything is opened.
    dataDir = qEnvironmentVariable("TORVEL_BENCH_DATA");
    if (dataDir.isEmpty())
        die("set TORVEL_BENCH_DATA to a data directory made by torvel-datos ejemplo");
    birdsFile = (dataDir + QLatin1Char('/') + Schema::parejasFile).toStdString();
    // Must run before the registrations below, because the find and requery benchmarks take their
    // values from sample.
    takeSample();

    const QString breeder = QString::fromStdString(sample.breeder);
    // The raw side uses SELECT * with no parameters, so its columns follow the table's order, and
    // the CSV comparison depends on consulta writing them the same way.
    registerExport("export_table", {QStringLiteral("pajaros"), std::nullopt,
                                    "SELECT * FROM pajaros ORDER BY Id_pajaro", {}});
    // The store's pattern uses * where the raw LIKE uses %, and both select the same rings
    // beginning with 1.
    registerExport("export_like", {QStringLiteral("pajaros"), QStringLiteral("Anilla like '1*'"),
                                   "SELECT * FROM pajaros WHERE Anilla LIKE '1%' ORDER BY Id_pajaro", {}});
    registerExport("export_males", {QStringLiteral("pajaros"), QStringLiteral("EsMacho = -1"),
                                    "SELECT * FROM pajaros WHERE EsMacho = -1 ORDER BY Id_pajaro", {}});
    // Both sides search for the breeder of the middle bird, so at least that bird matches.
    registerFindLoop("find_breeder", quotedCriterion("Criador", sample.breeder), "Criador = ? COLLATE NOCASE",
                     sample.breeder);
    registerFindLoop("find_ring", quotedCriterion("Anilla", sample.ring), "Anilla = ? COLLATE NOCASE", sample.ring);
    registerFindKey();
    registerMoves();
    registerRequery("requery_table", QStringLiteral("pajaros"), std::string(), {});
    // The breeder's name is substituted straight into the source text, while the raw side binds it
    // as a parameter.
    registerRequery("requery_breeder",
                    QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.Criador= '%1') "
                                   "Order by pajaros.Id_pajaro").arg(breeder),
                    "Criador = ? COLLATE NOCASE", {sample.breeder});
    registerRequery("requery_year",
                    QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.Anyo='2024') Order by pajaros.Id_pajaro"),
                    "Anyo = ? COLLATE NOCASE", {"2024"});
    // 'ag*' in the source corresponds to the bound pattern "ag%".
    registerRequery("requery_variety",
                    QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.Variedad like 'ag*') "
                                   "Order by pajaros.Id_pajaro"),
                    "Variedad LIKE ?", {"ag%"});
    registerOpen();

    // Runs after every registration. Benchmarks filtered out never run their checks, since the
    // checks happen only inside the benchmark lambdas.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
