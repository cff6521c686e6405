// What a PAREJAS user waits for while browsing a season, timed on the pairs
// register itself (offscreen): a move to the next pair, which shows the
// couple's inbreeding, and entering the totals tab. The season is the
// largest of the data set named by TORVEL_BENCH_DATA; the window works on a
// copy of it, so the data set is left unchanged.

#include "Settings.h"
#include "frmParejas.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

using namespace torvel;

namespace {

[[noreturn]] void die(const std::string& why)
{
    std::cerr << "bench_parejas: " << why << std::endl;
    std::exit(2);
}

// The register's messages (a clutch whose rings do not match) are answered OK.
class Answers : public Prompts::Handler {
public:
    Prompts::Answer message(QWidget*, const Prompts::Message&) override { return Prompts::Answer::Ok; }
    QString openFile(QWidget*, const Prompts::FileRequest&) override { die("the window asked for a data file"); }
    QString saveFile(QWidget*, const Prompts::FileRequest&) override { die("the window asked for a file to write"); }
};

template <typename T = QWidget>
T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        die("no control named " + name.toStdString());
    return found;
}

void settle()
{
    QCoreApplication::processEvents();
}

struct Window {
    QTemporaryDir data;
    QTemporaryDir config;
    Answers answers;
    std::unique_ptr<frmParejas> w;
    RecordSource* pairs = nullptr;

    Window()
    {
        const QString from = qEnvironmentVariable("TORVEL_BENCH_DATA");
        if (from.isEmpty())
            die("set TORVEL_BENCH_DATA to a data directory made by torvel-datos ejemplo");
        for (const QString& file : Schema::fileNames())
            if (!QFile::copy(QDir(from).filePath(file), data.filePath(file)))
                die("cannot copy " + file.toStdString());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Settings::setDataDirectory(data.path());
        Prompts::install(&answers);

        w = std::make_unique<frmParejas>();
        {
            const std::shared_ptr<Database> db = Database::open(data.filePath(Schema::parejasFile), true);
            Statement largest(*db, QStringLiteral("SELECT Criador, Aviario, Anyo FROM parejas "
                                                  "GROUP BY Criador, Aviario, Anyo ORDER BY count(*) DESC LIMIT 1"));
            if (!largest.step())
                die("the data set has no pairs");
            w->opencriador = largest.column(0).toString();
            w->openAviario = largest.column(1).toString();
            w->openanyo = largest.column(2).toString();
        }
        if (!w->cargar())
            die("the window did not load");
        w->show();
        settle();
        pairs = child<RecordSource>(w.get(), QStringLiteral("dbfParejas"));
        if (pairs->recordset().recordCount() < 2)
            die("the season has fewer than two pairs");
        pairs->moveFirst();
        settle();
    }
};

void registerOperation(const char* name, std::function<void()> operation, std::function<void()> after = {})
{
    benchmark::RegisterBenchmark(name, [operation, after](benchmark::State& state) {
        for (auto _ : state) {
            operation();
            state.PauseTiming();
            if (after)
                after();
            settle();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Window fixture;
    RecordSource* pairs = fixture.pairs;
    auto* tabs = child<QTabWidget>(fixture.w.get(), QStringLiteral("SSTab1"));

    // Round the season: from the last pair back to the first, untimed.
    registerOperation("window_next_pair", [pairs] { pairs->moveNext(); },
                      [pairs] {
                          if (pairs->recordset().absolutePosition() + 1 >= pairs->recordset().recordCount())
                              pairs->moveFirst();
                      });

    registerOperation("window_totals", [tabs] { tabs->setCurrentIndex(1); }, [tabs] { tabs->setCurrentIndex(0); });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture.w.reset();
    Prompts::install(nullptr);
    return 0;
}
