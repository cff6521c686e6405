// The statistics window of PAREJAS on a breeder with 100,000 pairs over 20
// seasons in one aviary (5,000 a season, with pairs of other breeders
// around them): from nothing to the window shown with every table and
// chart filled, year over year included, against the same year-over-year
// figures as one hand-written SQL aggregate over the sqlite3 C API.
//
// The data set is made on first use in $TORVEL_BENCH_STATS (default
// ./bench-estadisticas) and kept. Before timing, both sides' figures are
// compared: a difference stops the benchmark.

#include "Raw.h"
#include "Settings.h"
#include "frmEstadisticas.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "torvel-datos/Random.h"
#include "torvel-datos/TableWriter.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

using namespace torvel;

namespace {

// Builds a pairs database of 20 seasons once, then checks and times the statistics window against
// one SQL aggregate. makeData fills it through dataSet, only when the pairs file is missing. main
// first opens the window and compares its year-over-year figures with rawFigures, season by
// season, and stops on any difference. Each timed run of the window builds a fresh frmEstadisticas
// from the shared static Fixture. Each raw run opens its own connection and runs the aggregate.
// The Fixture must first be reached after QApplication exists.
constexpr int seasons = 20;
constexpr int pairsPerSeason = 5000;
constexpr int firstYear = 2001;
constexpr int otherBreeders = 50;
// Other breeders share the aviary and seasons, so each season holds 5,000 further rows (50 × 100)
// that only the Criador filter keeps out: 200,000 rows in all.
constexpr int otherPairs = 100; // each, in every season
const QString breeder = QStringLiteral("C-0001");
const QString aviary = QStringLiteral("Central");

[[noreturn]] void die(const std::string& why)
{
    std::cerr << "bench_estadisticas: " << why << std::endl;
    std::exit(2);
}

// Any message or file request ends the run with status 2, so a warning from the window fails the
// benchmark instead of waiting on a dialog.
class Answers : public Prompts::Handler {
public:
    Prompts::Answer message(QWidget*, const Prompts::Message& m) override { die(m.text.toStdString()); }
    QString openFile(QWidget*, const Prompts::FileRequest&) override { die("the window asked for a data file"); }
    QString saveFile(QWidget*, const Prompts::FileRequest&) override { die("the window asked for a file to write"); }
};

// A season of pairs: up to seven clutches each, mostly dated, a few
// undated or with a date that reads as no date; counts as a breeder types
// them, rings for the young alive.
void makeData(const QString& dir)
{
    // Every file of the schema is created, though only the pairs file is filled here.
    for (const QString& file : Schema::fileNames())
        Schema::createFile(dir, file);
    auto db = Database::open(dir + QStringLiteral("/") + Schema::parejasFile);
    // One transaction with synchronous writes off around all 200,000 inserts.
    db->exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db->exec(QStringLiteral("BEGIN"));
    QStringList fields{QStringLiteral("Criador"), QStringLiteral("Aviario"), QStringLiteral("Anyo"),
                       QStringLiteral("Jaula"), QStringLiteral("Pareja"), QStringLiteral("Macho_anilla"),
                       QStringLiteral("Macho_variedad"), QStringLiteral("Hembra_anilla"),
                       QStringLiteral("Hembra_variedad")};
    // Five columns per clutch for clutches 1 to 7 follow the nine pair columns, 44 in all; each
    // row built in pair must give values in this same order.
    for (int k = 1; k <= 7; ++k)
        for (const char* f : {"Fecha_puesta", "Huevos_puesta", "Hueros_puesta", "Bajas_puesta", "Anillas_puesta"})
            fields << QString::fromLatin1(f) + QString::number(k);
    datos::TableWriter out(*db, QStringLiteral("parejas"), fields);
    datos::Random rng(0x5354'4154'5354'4943ULL, 3);
    const QStringList varieties{QStringLiteral("Verde"), QStringLiteral("Amarillo"), QStringLiteral("Blanco"),
                                QStringLiteral("Agata"), QStringLiteral("Isabela"), QStringLiteral("Pastel")};
    // n serves as cage, pair number and in the rings M<n> and H<n>; these numbers repeat across
    // breeders and seasons.
    const auto pair = [&](const QString& who, const QString& where, int year, int n) {
        QVariantList row{who,
                         where,
                         QString::number(year),
                         n,
                         n,
                         QStringLiteral("M%1").arg(n),
                         varieties.at(rng.below(int(varieties.size()))),
                         QStringLiteral("H%1").arg(n),
                         varieties.at(rng.below(int(varieties.size())))};
        // Slots from clutches onward get five nulls each; e.g. clutches = 3 fills slots 1–3 and
        // leaves 4–7 empty.
        const int clutches = rng.below(8);
        for (int k = 0; k < 7; ++k) {
            if (k >= clutches) {
                row << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
                continue;
            }
            const int eggs = rng.below(7);
            // With below(x) under x, clear is at most half the eggs and lost at most half of what
            // remains, so eggs − clear − lost is never negative.
            const int clear = rng.below(eggs + 1) / 2;
            const int lost = rng.below(eggs - clear + 1) / 2;
            QStringList rings;
            for (int r = 0; r < eggs - clear - lost; ++r)
                rings << QStringLiteral("%1%2").arg(n).arg(QChar(u'A' + k * 7 + r));
            // Days 1–28 exist in every month; the month is 2 + k, so clutches run from February to
            // August.
            QString date = QStringLiteral("%1/%2/%3")
                               .arg(1 + rng.below(28), 2, 10, QLatin1Char('0'))
                               .arg(2 + k, 2, 10, QLatin1Char('0'))
                               .arg(year);
            if (rng.percent(3))
                date = QString(); // typed without a date: left out of every figure
            else if (rng.percent(1))
                date = QStringLiteral("sin fecha");
            row << date << QString::number(eggs) << QString::number(clear) << QString::number(lost)
                << rings.join(u'|');
        }
        out.insert(row);
    };
    for (int s = 0; s < seasons; ++s) {
        for (int n = 1; n <= pairsPerSeason; ++n)
            pair(breeder, aviary, firstYear + s, n);
        for (int b = 0; b < otherBreeders; ++b)
            for (int n = 1; n <= otherPairs; ++n)
                pair(QStringLiteral("C-%1").arg(b + 2, 4, 10, QLatin1Char('0')), aviary, firstYear + s, n);
    }
    db->exec(QStringLiteral("COMMIT"));
    // Gathers planner statistics once the data is in, for both sides' queries.
    db->exec(QStringLiteral("ANALYZE"));
}

QString dataSet()
{
    const QString dir =
        QDir(qEnvironmentVariable("TORVEL_BENCH_STATS", QStringLiteral("bench-estadisticas"))).absolutePath();
    // Only the pairs file is checked; any directory holding it is reused as it stands.
    if (!QFileInfo::exists(dir + QStringLiteral("/") + Schema::parejasFile)) {
        std::cerr << "bench_estadisticas: haciendo " << seasons * pairsPerSeason << " parejas de " << seasons
                  << " temporadas en " << dir.toStdString() << std::endl;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        makeData(dir);
    }
    return dir;
}

// The figures of one season as the year-over-year table holds them.
using Figures = std::array<long long, 7>; // pairs, clutches, eggs, clear, hatched, lost, ringed

// The hand-written aggregate: the register's rules in SQL, a clutch
// counting when its date holds more than blanks, its rings as the pieces
// between "|" plus a last one that is not empty.
std::string aggregate()
{
    // Each per-clutch term is wrapped in the date test, so an undated clutch adds nothing to eggs,
    // clear, lost or rings either.
    std::string dated, eggs, clear, lost, rings;
    for (int k = 1; k <= 7; ++k) {
        const std::string n = std::to_string(k);
        const std::string when = "CASE WHEN trim(coalesce(Fecha_puesta" + n + ", '')) <> '' THEN ";
        const auto plus = [](std::string& sum) { sum += sum.empty() ? "" : " + "; };
        plus(dated);
        dated += when + "1 ELSE 0 END";
        plus(eggs);
        eggs += when + "coalesce(CAST(Huevos_puesta" + n + " AS INTEGER), 0) ELSE 0 END";
        plus(clear);
        clear += when + "coalesce(CAST(Hueros_puesta" + n + " AS INTEGER), 0) ELSE 0 END";
        plus(lost);
        lost += when + "coalesce(CAST(Bajas_puesta" + n + " AS INTEGER), 0) ELSE 0 END";
        plus(rings);
        const std::string a = "coalesce(Anillas_puesta" + n + ", '')";
        // Ring count = number of "|" plus one when the text is non-empty and does not end in "|";
        // e.g. "7A|7B|7C" gives 2 + 1 = 3, and "" gives 0 + 0.
        rings += when + "length(" + a + ") - length(replace(" + a + ", '|', '')) + (" + a + " NOT LIKE '%|' AND " +
                 a + " <> '') ELSE 0 END";
    }
    // Hatched is sum(eggs) − sum(clear); columns 1–7 follow the order of Figures.
    return "SELECT Anyo, count(*), sum(" + dated + "), sum(" + eggs + "), sum(" + clear + "), sum(" + eggs +
           ") - sum(" + clear + "), sum(" + lost + "), sum(" + rings +
           ") FROM parejas WHERE Criador = ? COLLATE NOCASE AND Aviario = ? COLLATE NOCASE GROUP BY Anyo ORDER BY Anyo";
}

std::map<std::string, Figures> rawFigures(const bench::RawDb& db)
{
    bench::RawQuery q(db, aggregate());
    q.bindText(1, breeder.toStdString());
    q.bindText(2, aviary.toStdString());
    std::map<std::string, Figures> found;
    while (q.step()) {
        Figures f{};
        for (int c = 0; c < 7; ++c)
            f[std::size_t(c)] = q.integer(c + 1);
        // Keyed by Anyo as text, the same key windowFigures takes from the group name, so the two
        // maps compare directly.
        found[q.text(0)] = f;
    }
    return found;
}

std::map<std::string, Figures> windowFigures(const frmEstadisticas& w)
{
    std::map<std::string, Figures> found;
    for (const Estadisticas::Grupo& g : w.estadisticas().anyos) {
        const Cifras& c = g.cifras;
        // This order must match the aggregate's columns, or main's comparison stops the run.
        found[g.nombre.toStdString()] = {c.parejas, c.puestas, c.huevos, c.hueros, c.nacidos, c.bajas, c.anillados};
    }
    return found;
}

struct Fixture {
    QString dir;
    QTemporaryDir config;
    Answers answers;
    std::shared_ptr<const DataLocation> location;
    // The session opens on the last season, 2020 (2001 + 19).
    Sesion sesion{breeder, aviary, QString::number(firstYear + seasons - 1)};

    Fixture()
    {
        dir = dataSet();
        // Settings the window writes go to a temporary directory instead of the user's
        // configuration.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Settings::setDataDirectory(dir);
        Prompts::install(&answers);
        location = std::make_shared<DirectoryLocation>(dir);
    }

    std::unique_ptr<frmEstadisticas> open() const
    {
        auto w = std::make_unique<frmEstadisticas>(sesion, location, Schema::parejasFile);
        // A failed load ends the run instead of timing an empty window.
        if (!w->cargar())
            die("the window could not read the statistics");
        w->show();
        // Runs the pending show and paint events, so the timed open includes the window drawn.
        QCoreApplication::processEvents();
        return w;
    }
};

Fixture& fixture()
{
    // Built on first call, which main makes after QApplication exists; every benchmark reuses it.
    static Fixture f;
    return f;
}

void BM_year_over_year_ours(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto w = f.open();
        benchmark::DoNotOptimize(w->estadisticas().anyos.size());
        // Destroying the window and draining its pending events stays out of the timing.
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_year_over_year_raw(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new connection each iteration, as each timed open of the window starts from nothing
        // too.
        bench::RawDb db((f.dir + QStringLiteral("/") + Schema::parejasFile).toStdString());
        const auto figures = rawFigures(db);
        benchmark::DoNotOptimize(figures.size());
    }
}

BENCHMARK(BM_year_over_year_ours)->Name("year_over_year/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_year_over_year_raw)->Name("year_over_year/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // QApplication must exist before fixture() builds windows and installs prompts.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Fixture& f = fixture();
        const auto w = f.open();
        const auto ours = windowFigures(*w);
        const auto raw = rawFigures(bench::RawDb((f.dir + QStringLiteral("/") + Schema::parejasFile).toStdString()));
        // Requiring 20 seasons keeps two equally empty or partial results from passing.
        if (ours != raw || int(raw.size()) != seasons)
            die("the window and the SQL aggregate do not give the same figures");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
