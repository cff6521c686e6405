// What a user waits for on a club's server against the same on the files:
// a move, a find, a save and a filter read again, through the record set as
// the windows use it. Each operation is registered twice, "<name>/server"
// and "<name>/files", over the same data: TORVEL_BENCH_DATA is a data
// directory and TORVEL_BENCH_SERVER the connection string of a database
// that holds the same data (torvel-datos subir).

#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Quoting.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/pg/ServerLocation.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

using namespace torvel;

namespace {

std::shared_ptr<DataLocation> files;
std::shared_ptr<DataLocation> server;

// Birds from the middle of the table, read once from the files.
struct Sample {
    std::vector<qint64> keys;
    QStringList rings;
    QString breeder;
};
Sample sample;

[[noreturn]] void die(const QString& why)
{
    std::cerr << "bench_server: " << why.toStdString() << std::endl;
    std::exit(2);
}

void takeSample()
{
    RecordSet birds(files->open(Schema::parejasFile, true), QStringLiteral("pajaros"));
    const int count = birds.recordCount();
    birds.move(count / 2);
    sample.breeder = birds.text(QStringLiteral("Criador"));
    for (int i = 0; i < 200 && !birds.eof(); ++i, birds.move(97)) {
        sample.keys.push_back(birds.currentKey());
        sample.rings << birds.text(QStringLiteral("Anilla"));
    }
}

using Operation = void (*)(benchmark::State&, const std::shared_ptr<DataLocation>&);

// One move to the next bird, reading its fields, as the arrow does.
void move(benchmark::State& state, const std::shared_ptr<DataLocation>& location)
{
    RecordSet birds(location->open(Schema::parejasFile, false), QStringLiteral("pajaros"));
    birds.move(birds.recordCount() / 2);
    for (auto _ : state) {
        birds.moveNext();
        if (birds.eof())
            birds.moveFirst();
        benchmark::DoNotOptimize(birds.text(QStringLiteral("Anilla")));
    }
}

// The search by ring: a find-first on the register.
void find(benchmark::State& state, const std::shared_ptr<DataLocation>& location)
{
    RecordSet birds(location->open(Schema::parejasFile, false), QStringLiteral("pajaros"));
    int i = 0;
    for (auto _ : state) {
        const QString ring = sample.rings.at(i++ % sample.rings.size());
        if (!birds.findFirst(QStringLiteral("Anilla = %1").arg(quoted(ring))))
            state.SkipWithError("ring not found");
    }
}

// A save of the notes of the bird shown, checked against what is stored.
void save(benchmark::State& state, const std::shared_ptr<DataLocation>& location)
{
    RecordSet birds(location->open(Schema::parejasFile, false), QStringLiteral("pajaros"));
    if (!birds.seek(sample.keys.front()))
        state.SkipWithError("bird not found");
    int i = 0;
    for (auto _ : state) {
        birds.setValue(QStringLiteral("Observaciones"), QStringLiteral("notas %1").arg(++i));
        birds.update();
    }
}

// The filter by breeder read again, as "Refrescar datos" does on it.
void requery(benchmark::State& state, const std::shared_ptr<DataLocation>& location)
{
    RecordSet birds(location->open(Schema::parejasFile, false),
                    QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.Criador = %1) ORDER BY pajaros.Id_pajaro")
                        .arg(quoted(sample.breeder)));
    for (auto _ : state) {
        birds.requery();
        benchmark::DoNotOptimize(birds.recordCount());
    }
}

void registerBoth(const char* name, Operation operation)
{
    benchmark::RegisterBenchmark((std::string(name) + "/server").c_str(),
                                 [operation](benchmark::State& s) { operation(s, server); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string(name) + "/files").c_str(),
                                 [operation](benchmark::State& s) { operation(s, files); })
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("TORVEL_BENCH_DATA");
    const QString connection = qEnvironmentVariable("TORVEL_BENCH_SERVER");
    if (dir.isEmpty() || connection.isEmpty())
        die(QStringLiteral("TORVEL_BENCH_DATA and TORVEL_BENCH_SERVER must be set"));
    files = std::make_shared<DirectoryLocation>(dir);
    server = std::make_shared<ServerLocation>(connection);
    try {
        takeSample();
        registerBoth("move", move);
        registerBoth("find_ring", find);
        registerBoth("save", save);
        registerBoth("requery_breeder", requery);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const DataError& e) {
        die(e.description());
    }
    return 0;
}
