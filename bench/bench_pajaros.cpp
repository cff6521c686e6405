// What a PAJAROS user waits for, timed on the register window itself
// (offscreen): the genealogy tab, a refresh, saving a new bird, a search by
// ring and removing the filter. The figures of a large data set are read
// against those of a small one; the window works on a copy of the data
// directory named by TORVEL_BENCH_DATA, so the data set is left unchanged.

#include "frmPajaros.h"
#include "frmPajarosFiltro.h"
#include "frmSearch.h"
#include "Settings.h"
#include "store/Schema.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

using namespace torvel;

namespace {

[[noreturn]] void die(const std::string& why)
{
    std::cerr << "bench_pajaros: " << why << std::endl;
    std::exit(2);
}

// Answers every message as a user who has seen enough: No to "go on
// searching?", OK to the rest.
class Answers : public Prompts::Handler {
public:
    Prompts::Answer message(QWidget*, const Prompts::Message& m) override
    {
        return m.buttons == Prompts::Buttons::YesNo ? Prompts::Answer::No : Prompts::Answer::Ok;
    }
    QString openFile(QWidget*, const Prompts::FileRequest&) override
    {
        die("the window asked for a data file");
    }
    QString saveFile(QWidget*, const Prompts::FileRequest&) override
    {
        die("the window asked for a file to write");
    }
};

template <typename T = QWidget>
T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        die("no control named " + name.toStdString());
    return found;
}

void trigger(const QWidget* window, const QString& name)
{
    QAction* action = child<QAction>(window, name);
    if (!action->isEnabled())
        die("command " + name.toStdString() + " is disabled");
    action->trigger();
}

// Acts on the modal dialog of class T that the next call opens, as soon as
// its own event loop runs.
template <typename T>
void whenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        } else if (++*tries > 100000) {
            die("the dialog did not open");
        }
    });
    timer->start();
}

struct Window {
    QTemporaryDir data;
    QTemporaryDir config;
    Answers answers;
    std::unique_ptr<frmPajaros> w;
    QString ring; // a ring in the middle of the table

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
        w = std::make_unique<frmPajaros>();
        if (!w->cargar())
            die("the window did not load");
        w->show();
        settle();
        auto* source = child<RecordSource>(w.get(), QStringLiteral("dbfPajaros"));
        const int count = source->recordset().recordCount();
        source->move(-(count / 2));
        ring = source->text(QStringLiteral("Anilla"));
        settle();
    }

    static void settle() { QCoreApplication::processEvents(); }
};

Window* window = nullptr;

// Runs one operation per iteration; the window paints outside the timing.
void registerOperation(const char* name, std::function<void()> operation, std::function<void()> after = {})
{
    benchmark::RegisterBenchmark(name, [operation, after](benchmark::State& state) {
        for (auto _ : state) {
            operation();
            state.PauseTiming();
            if (after)
                after();
            Window::settle();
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
    window = &fixture;
    frmPajaros* w = fixture.w.get();
    auto* tabs = child<QTabWidget>(w, QStringLiteral("SSTab1"));

    // The ancestry of the bird shown, drawn when the tab is chosen.
    registerOperation("window_genealogy", [tabs] { tabs->setCurrentIndex(1); }, [tabs] { tabs->setCurrentIndex(0); });

    registerOperation("window_refresh", [w] { trigger(w, QStringLiteral("mnuRefresh")); });

    registerOperation("window_save_new", [w] {
        trigger(w, QStringLiteral("mnuAddData"));
        child<QLineEdit>(w, QStringLiteral("txtCriador"))->setText(QStringLiteral("ZZ-1"));
        child<QLineEdit>(w, QStringLiteral("txtAnilla"))->setText(QStringLiteral("9"));
        child<QLineEdit>(w, QStringLiteral("txtAnyo"))->setText(QStringLiteral("2026"));
        trigger(w, QStringLiteral("mnuRefresh"));
    });

    registerOperation("window_search_ring", [w] {
        const QString ring = window->ring;
        whenModal<frmSearch>([ring](frmSearch* d) {
            child<QLineEdit>(d, QStringLiteral("text1_1"))->setText(ring);
            child<QPushButton>(d, QStringLiteral("Command1_0"))->click();
        });
        trigger(w, QStringLiteral("mnuSearch"));
    });

    // A breeder's filter is put on untimed; taking it off is timed.
    auto filter = [w](bool on) {
        const QString breeder = child<QLineEdit>(w, QStringLiteral("txtCriador"))->text();
        whenModal<frmPajarosFiltro>([on, breeder](frmPajarosFiltro* d) {
            auto* box = child<QCheckBox>(d, QStringLiteral("chkFilter_0"));
            if (box->isChecked() != on)
                box->click();
            if (on)
                child<QLineEdit>(d, QStringLiteral("Text1_0"))->setText(breeder);
            child<QPushButton>(d, QStringLiteral("Command1_0"))->click();
        });
        child<QPushButton>(w, QStringLiteral("Command1"))->click();
    };
    benchmark::RegisterBenchmark("window_remove_filter", [filter](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            filter(true);
            Window::settle();
            state.ResumeTiming();
            filter(false);
            state.PauseTiming();
            Window::settle();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Prompts::install(nullptr);
    return 0;
}
