// The inbreeding coefficient at 500,000 birds with pedigrees 20 generations
// deep, each figure against a plain reference in the same run:
// - a pair's coefficient with the ancestors read through the store as the
//   windows read them: the first pair of a window (the file just opened,
//   nothing read yet), and while browsing as in the assistant, the same
//   female against one male after another, males not shown before and
//   males shown before; against the same pair by a plain method: the
//   ancestors read in one raw recursive query, and Meuwissen and Luo's
//   method over all of them;
// - the whole table's coefficients, against reading the three columns of
//   every bird in one raw query.
// Both methods give the same coefficients (checked before anything is
// timed). With --memoria the whole table is computed for 125,000, 250,000
// and 500,000 birds, each in a process of its own, and the peak memory of
// each is printed: it must grow in step with the birds.
//
// The data sets are made on first use in $TORVEL_BENCH_DEEP (default
// ./bench-deep), one folder per size, and kept.

#include "DeepPedigrees.h"

#include "domain/Consanguinidad.h"
#include "store/DataLocation.h"
#include "store/StorePedigree.h"
#include "store/Database.h"
#include "store/InbreedingReader.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

using namespace torvel;

namespace {

// The coefficients of every bird of a file.
Consanguinidad::Table tableOf(const std::shared_ptr<Database>& db)
{
    StorePedigree source(db);
    return Consanguinidad::table(source);
}


constexpr int largeSize = 500000;

[[noreturn]] void die(const std::string& why)
{
    std::cerr << "bench_consanguinidad: " << why << std::endl;
    std::exit(2);
}

// The data set of `birds` birds, made when it is not there yet.
QString dataSet(int birds)
{
    const QString base = qEnvironmentVariable("TORVEL_BENCH_DEEP", QStringLiteral("bench-deep"));
    const QString dir = QDir(base).absoluteFilePath(QStringLiteral("pajaros-%1").arg(birds));
    if (!QFileInfo::exists(dir + QStringLiteral("/") + Schema::parejasFile)) {
        std::cerr << "bench_consanguinidad: haciendo " << birds << " pájaros de 20 generaciones en "
                  << dir.toStdString() << std::endl;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        bench::DeepPedigrees pedigrees;
        pedigrees.birds = birds;
        pedigrees.make(dir);
    }
    return dir;
}

// ---------------------------------------------------------------- raw SQLite

class RawDb {
public:
    explicit RawDb(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            die("cannot open " + path.toStdString());
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3_stmt* prepare(const char* sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            die(std::string("cannot prepare: ") + sqlite3_errmsg(db_));
        return stmt;
    }

private:
    sqlite3* db_ = nullptr;
};

// The plain reference for a pair: its ancestors in one recursive query,
// put parents before young, then Meuwissen and Luo's method over all of
// them for the F of a young of the two. No loops: the data sets have none.
double plainPair(const RawDb& db, long long male, long long female)
{
    sqlite3_stmt* stmt = db.prepare(
        "WITH RECURSIVE a(id, s, d) AS ("
        " SELECT Id_pajaro, As_macho, As_hembra FROM pajaros WHERE Id_pajaro IN (?1, ?2)"
        " UNION SELECT p.Id_pajaro, p.As_macho, p.As_hembra FROM a JOIN pajaros p ON p.Id_pajaro IN (a.s, a.d))"
        " SELECT id, s, d FROM a");
    sqlite3_bind_int64(stmt, 1, male);
    sqlite3_bind_int64(stmt, 2, female);
    std::vector<long long> id;
    std::vector<long long> rawSire;
    std::vector<long long> rawDam;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        id.push_back(sqlite3_column_int64(stmt, 0));
        rawSire.push_back(sqlite3_column_int64(stmt, 1));
        rawDam.push_back(sqlite3_column_int64(stmt, 2));
    }
    sqlite3_finalize(stmt);

    // The young of the pair last, every bird after its parents.
    const int n = static_cast<int>(id.size()) + 1;
    std::unordered_map<long long, int> index;
    for (int i = 0; i + 1 < n; ++i)
        index.emplace(id[i], i);
    const auto at = [&](long long key) {
        const auto it = index.find(key);
        return it == index.end() ? -1 : it->second;
    };
    std::vector<int> sire(n, -1);
    std::vector<int> dam(n, -1);
    for (int i = 0; i + 1 < n; ++i) {
        sire[i] = at(rawSire[i]);
        dam[i] = at(rawDam[i]);
    }
    sire[n - 1] = at(male);
    dam[n - 1] = at(female);
    std::vector<int> order;
    std::vector<char> state(n, 0);
    for (int root = 0; root < n; ++root) {
        std::vector<std::pair<int, int>> stack{{root, 0}};
        while (!stack.empty()) {
            auto& [k, next] = stack.back();
            if (state[k] == 2 || next == 2) {
                if (state[k] != 2)
                    order.push_back(k);
                state[k] = 2;
                stack.pop_back();
                continue;
            }
            const int parent = next++ == 0 ? sire[k] : dam[k];
            if (parent >= 0 && state[parent] == 0) {
                state[parent] = 1;
                stack.push_back({parent, 0});
            }
        }
    }
    std::vector<int> position(n);
    for (int q = 0; q < n; ++q)
        position[order[q]] = q;
    std::vector<int> s(n);
    std::vector<int> d(n);
    for (int k = 0; k < n; ++k) {
        s[position[k]] = sire[k] < 0 ? -1 : position[sire[k]];
        d[position[k]] = dam[k] < 0 ? -1 : position[dam[k]];
    }

    std::vector<double> F(n, 0.0);
    std::vector<double> D(n, 0.0);
    std::vector<double> L(n, 0.0);
    for (int i = 0; i < n; ++i) {
        D[i] = 0.5 - 0.25 * ((s[i] < 0 ? -1 : F[s[i]]) + (d[i] < 0 ? -1 : F[d[i]]));
        if (s[i] < 0 || d[i] < 0)
            continue;
        std::priority_queue<int> pending; // the youngest ancestor first
        pending.push(i);
        L[i] = 1.0;
        double sum = 0.0;
        while (!pending.empty()) {
            const int j = pending.top();
            pending.pop();
            const double share = L[j];
            L[j] = 0.0;
            for (const int parent : {s[j], d[j]})
                if (parent >= 0) {
                    if (L[parent] == 0.0)
                        pending.push(parent);
                    L[parent] += 0.5 * share;
                }
            sum += share * share * D[j];
        }
        F[i] = sum - 1.0;
    }
    return std::max(0.0, F[position[n - 1]]);
}

// The floor of the whole table: its three columns read in one query.
long long plainRead(const RawDb& db)
{
    sqlite3_stmt* stmt = db.prepare("SELECT Id_pajaro, As_macho, As_hembra FROM pajaros ORDER BY Id_pajaro");
    std::vector<long long> links;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < 3; ++c)
            links.push_back(sqlite3_column_int64(stmt, c));
    sqlite3_finalize(stmt);
    return static_cast<long long>(links.size());
}

// ---------------------------------------------------------------- samples

struct Sample {
    QString path;                                   // parejas.mdb of the large set
    std::vector<std::pair<long long, long long>> pairs; // a male and a female of one breeder, youngest generation
    std::vector<long long> males;                   // every male of the youngest generation, in order
    long long female = 0;                           // the female they are browsed against
    static constexpr std::size_t shownBefore = 64;  // the first males, browsed again and again
};
Sample sample;

void takeSample()
{
    sample.path = dataSet(largeSize) + QStringLiteral("/") + Schema::parejasFile;
    RawDb db(sample.path);
    sqlite3_stmt* stmt = db.prepare(
        "SELECT Id_pajaro, EsMacho, Criador FROM pajaros WHERE Anyo = (SELECT max(Anyo) FROM pajaros) ORDER BY Id_pajaro");
    std::vector<long long> ids;
    std::vector<int> sexes;
    std::vector<std::string> breeders;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(stmt, 0));
        sexes.push_back(sqlite3_column_int(stmt, 1));
        breeders.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    }
    sqlite3_finalize(stmt);
    const std::size_t every = std::max<std::size_t>(1, ids.size() / 64);
    for (std::size_t i = 0; i + 1 < ids.size() && sample.pairs.size() < 64; i += every)
        for (std::size_t j = i; j + 1 < ids.size(); ++j)
            if (sexes[j] == -1 && sexes[j + 1] == 0 && breeders[j] == breeders[j + 1]) {
                sample.pairs.emplace_back(ids[j], ids[j + 1]);
                break;
            }
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (sexes[i] == -1)
            sample.males.push_back(ids[i]);
    for (std::size_t i = ids.size(); i-- > 0;)
        if (sexes[i] == 0) {
            sample.female = ids[i];
            break;
        }
    if (sample.pairs.empty() || sample.males.size() < 2 * Sample::shownBefore || sample.female == 0)
        die("the data set has no pairs to measure");
}

// The sample's file as the windows name it: a logical file of a location.
std::shared_ptr<const DataLocation> sampleLocation()
{
    static std::shared_ptr<const DataLocation> location;
    if (!location)
        location = DirectoryLocation::ofFile(sample.path, nullptr);
    return location;
}

// Both methods give the same coefficient for every pair measured.
void checkSameCoefficients()
{
    RawDb raw(sample.path);
    InbreedingReader ours;
    auto all = sample.pairs;
    for (std::size_t i = 0; i < Sample::shownBefore; ++i)
        all.emplace_back(sample.males[i], sample.female);
    for (const auto& [male, female] : all) {
        const std::optional<double> a = ours.pair(sampleLocation(), Schema::parejasFile, male, female).coefficient;
        const double b = plainPair(raw, male, female);
        if (!a || std::abs(*a - b) > 1e-12)
            die("the coefficients differ for " + std::to_string(male) + " x " + std::to_string(female));
    }
}

// ---------------------------------------------------------------- benchmarks

void pairFirst(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        InbreedingReader kinship; // the file not open, nothing read yet
        const auto& [male, female] = sample.pairs[i++ % sample.pairs.size()];
        benchmark::DoNotOptimize(kinship.pair(sampleLocation(), Schema::parejasFile, male, female).coefficient);
    }
}

// Males not shown before: from the end of the list backwards, away from
// the ones shown again and again.
void pairBrowsingNew(benchmark::State& state)
{
    InbreedingReader kinship;
    kinship.pair(sampleLocation(), Schema::parejasFile, sample.males.front(), sample.female);
    std::size_t i = sample.males.size();
    for (auto _ : state) {
        if (--i < Sample::shownBefore)
            i = sample.males.size() - 1; // only on a very long run: from then on, seen before
        benchmark::DoNotOptimize(kinship.pair(sampleLocation(), Schema::parejasFile, sample.males[i], sample.female).coefficient);
    }
}

void pairBrowsingSeen(benchmark::State& state)
{
    InbreedingReader kinship;
    for (std::size_t i = 0; i < Sample::shownBefore; ++i)
        kinship.pair(sampleLocation(), Schema::parejasFile, sample.males[i], sample.female);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kinship.pair(sampleLocation(), Schema::parejasFile, sample.males[i++ % Sample::shownBefore], sample.female).coefficient);
}

void pairPlain(benchmark::State& state)
{
    const RawDb db(sample.path);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [male, female] = sample.pairs[i++ % sample.pairs.size()];
        benchmark::DoNotOptimize(plainPair(db, male, female));
    }
}

void tableOurs(benchmark::State& state)
{
    const auto db = Database::open(sample.path, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(tableOf(db).birds.size());
}

void tablePlainRead(benchmark::State& state)
{
    const RawDb db(sample.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(db));
}

// ---------------------------------------------------------------- memory

// In a process of its own: the whole table of one data set, then its time
// in milliseconds and its peak memory in kilobytes on standard output.
int tableAlone(const QString& dir)
{
    const auto db = Database::open(dir + QStringLiteral("/") + Schema::parejasFile, true);
    QElapsedTimer clock;
    clock.start();
    const std::size_t birds = tableOf(db).birds.size();
    const qint64 ms = clock.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu %lld %ld\n", birds, static_cast<long long>(ms), usage.ru_maxrss);
    return 0;
}

int memoryGrowth(const QString& program)
{
    struct Run {
        long long birds = 0, ms = 0, kb = 0;
    };
    std::vector<Run> runs;
    for (const int birds : {largeSize / 4, largeSize / 2, largeSize}) {
        QProcess child;
        child.start(program, {QStringLiteral("--tabla"), dataSet(birds)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            die("the table of " + std::to_string(birds) + " birds failed");
        Run run;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld %lld", &run.birds, &run.ms, &run.kb) != 3)
            die("no figures from the table of " + std::to_string(birds) + " birds");
        runs.push_back(run);
        std::printf("tabla de %lld pájaros: %.1f s, memoria máxima %.1f MB\n", run.birds, run.ms / 1000.0,
                    run.kb / 1024.0);
    }
    // Linear: each doubling of the birds adds twice what the one before added.
    const double first = double(runs[1].kb - runs[0].kb);
    const double second = double(runs[2].kb - runs[1].kb);
    const double ratio = first > 0 ? second / first : 0;
    std::printf("crecimiento de la memoria de %lld a %lld pájaros frente a %lld a %lld: %.2f (lineal: 2)\n",
                runs[1].birds, runs[2].birds, runs[0].birds, runs[1].birds, ratio);
    return ratio > 0 && ratio < 2.5 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--tabla"))
        return tableAlone(args[2]);
    if (args.contains(QStringLiteral("--memoria")))
        return memoryGrowth(app.applicationFilePath());

    takeSample();
    checkSameCoefficients();
    benchmark::RegisterBenchmark("pair_20gen/ours_first", pairFirst)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pair_20gen/ours_browsing_new", pairBrowsingNew)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pair_20gen/ours_browsing_seen", pairBrowsingSeen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pair_20gen/raw", pairPlain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("table_20gen/ours", tableOurs)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("table_20gen/raw_read", tablePlainRead)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
