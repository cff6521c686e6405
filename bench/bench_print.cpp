// The documents on paper as the data tool writes them, on the data set
// named by TORVEL_BENCH_DATA: each run opens the files, reads the records
// and writes the PDF, as `torvel-datos pdf` does. The pedigree is that of
// the newest bird with both parents; the cards and the sheet are those of
// a season of 100 pairs, copied from the first pairs of the data set into a
// copy of it (the data set is left unchanged). Beside them, one blank page
// written as a PDF, for scale.

#include "domain/FichaPajaro.h"
#include "domain/Temporada.h"
#include "print/CertificadoPedigri.h"
#include "print/HojaTemporada.h"
#include "print/PdfFile.h"
#include "print/TarjetasJaula.h"
#include "domain/BreederSource.h"
#include "domain/RecordSources.h"
#include "domain/SeasonSource.h"
#include "Raw.h"
#include "store/DataLocation.h"
#include "store/StoreRecords.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

using namespace torvel;

namespace {

[[noreturn]] void die(const std::string& why)
{
    std::cerr << "bench_print: " << why << std::endl;
    std::exit(2);
}

QString g_dir;
QString g_out;
qint64 g_bird = 0;
Sesion g_season;
constexpr int kPairs = 100;

std::shared_ptr<DataLocation> location()
{
    return std::make_shared<DirectoryLocation>(g_dir);
}

void check(const QString& error)
{
    if (!error.isEmpty())
        die(error.toStdString());
}

Temporada season(RecordSources& records)
{
    Temporada t = Temporada::leer(g_season, records);
    if (t.parejas.size() != kPairs)
        die("the season has not 100 pairs");
    return t;
}

void BM_blank_pdf(benchmark::State& state)
{
    for (auto _ : state) {
        QPdfWriter writer(g_out);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Página en blanco"));
    }
}

void BM_pedigree_pdf(benchmark::State& state)
{
    for (auto _ : state) {
        StoreRecords records(location());
        std::optional<FichaPajaro> ficha = FichaPajaro::leer(g_bird, records);
        if (!ficha)
            die("the bird is gone");
        check(PdfFile::write(CertificadoPedigri(std::move(*ficha), QDate::currentDate()), g_out));
    }
}

void BM_cards_100_pdf(benchmark::State& state)
{
    for (auto _ : state) {
        StoreRecords records(location());
        check(PdfFile::write(TarjetasJaula(season(records)), g_out));
    }
}

void BM_sheet_100_pdf(benchmark::State& state)
{
    for (auto _ : state) {
        StoreRecords records(location());
        check(PdfFile::write(HojaTemporada(season(records), QDate::currentDate()), g_out));
    }
}

} // namespace

BENCHMARK(BM_blank_pdf)->Name("print_blank")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pedigree_pdf)->Name("print_pedigree")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cards_100_pdf)->Name("print_cards_100")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sheet_100_pdf)->Name("print_sheet_100")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString from = qEnvironmentVariable("TORVEL_BENCH_DATA");
    if (from.isEmpty() || !QDir(from).exists())
        die("set TORVEL_BENCH_DATA to a data directory made by torvel-datos ejemplo");
    QTemporaryDir work;
    g_dir = work.filePath(QStringLiteral("datos"));
    QDir().mkpath(g_dir);
    for (const char* file : {"criadores.mdb", "variedad.mdb", "parejas.mdb"})
        if (!QFile::copy(from + QLatin1Char('/') + QLatin1String(file), g_dir + QLatin1Char('/') + QLatin1String(file)))
            die(std::string("cannot copy ") + file);
    g_out = work.filePath(QStringLiteral("documento.pdf"));

    {
        bench::RawDb db((g_dir + QStringLiteral("/parejas.mdb")).toStdString(), false);
        bench::RawQuery bird(db, "SELECT Id_pajaro FROM pajaros WHERE As_macho > 0 AND As_hembra > 0 "
                                 "ORDER BY Id_pajaro DESC LIMIT 1");
        if (!bird.step())
            die("no bird with both parents");
        g_bird = bird.integer(0);
        // The season: the first 100 pairs stored, their birds and clutches
        // as they are, under one breeder of them in an aviary of its own.
        bench::RawQuery top(db, "SELECT max(rowid), (SELECT Criador FROM parejas ORDER BY rowid LIMIT 1) FROM parejas");
        if (!top.step())
            die("no pairs");
        const long long last = top.integer(0);
        const std::string breeder = top.text(1);
        bench::RawQuery copy(db, "INSERT INTO parejas SELECT * FROM parejas WHERE rowid IN "
                                 "(SELECT rowid FROM parejas ORDER BY rowid LIMIT 100)");
        copy.step();
        bench::RawQuery name(db, "UPDATE parejas SET Criador = ?, Aviario = 'Aviario de los documentos', "
                                 "Anyo = '2030', Jaula = rowid - ?, Pareja = rowid - ? WHERE rowid > ?");
        name.bindText(1, breeder);
        name.bindInt(2, last);
        name.bindInt(3, last);
        name.bindInt(4, last);
        name.step();
        g_season = {QString::fromStdString(breeder), QStringLiteral("Aviario de los documentos"),
                    QStringLiteral("2030")};
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
