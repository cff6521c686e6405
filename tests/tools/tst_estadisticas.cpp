// torvel-datos estadisticas run as a real process on the statistics'
// fixture (support/SeasonsFixture.h): the same figures as the window, rates
// as fractions, no rate left empty.

#include "support/SeasonsFixture.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace torvel::test;

namespace {

// exitCode stays -1 when the tool never finished normally. err then holds the reason and out stays
// empty.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The binary is looked up in TORVEL_BIN_DIR, or else in ../bin next to the test executable, and
// run with the given arguments.
Run datos(const QStringList& args)
{
    QString bin = qEnvironmentVariable("TORVEL_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + u"/../bin"_s;
    QProcess process;
    process.start(bin + u"/torvel-datos"_s, args);
    Run run;
    // A tool that hangs past 60 s or crashes is killed. The reason goes into err, which figures
    // compares first, so the failure shows why.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = u"torvel-datos did not finish: "_s + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    // Both streams are decoded as UTF-8, since the expected lines hold accented text and ×.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The column heads of the per-pair output, expected as its first line.
const QString pairsHead =
    u"Jaula,Pareja,Anilla macho,Variedad macho,Anilla hembra,Variedad hembra,Puestas,Huevos,Hueros,Nacidos,Bajas,"
    "Anillados,Fertilidad,Eclosión,Supervivencia,Calificación"_s;
// Shared by the variety and season groupings, each preceded by its group column and Parejas.
const QString figuresHead = u"Puestas,Huevos,Hueros,Nacidos,Bajas,Anillados,Fertilidad,Eclosión,Supervivencia"_s;

} // namespace

class tst_estadisticas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void figures_data();
    void figures();
    void refused_data();
    void refused();

private:
    // Owns the data directory, filled once and read by every row.
    std::unique_ptr<TestData> data_;
};

void tst_estadisticas::initTestCase()
{
    data_ = std::make_unique<TestData>();
    fillSeasons(*data_);
}

void tst_estadisticas::figures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");
    // The 1999 Total sums the four pairs: eggs 9+4+0+5=18, hueros 5, nacidos 13, anillados 11.
    // Fertility is 13/18=0.7222 and survival 11/13=0.8462. The identity columns and the rating are
    // left empty. Rates print as fractions without trailing zeros. A rate with a zero denominator,
    // as for pair 2 (no fertile egg) or pair 3 (no egg), is left empty.
    const QString total1999 = u"Total,4,,,,,5,18,5,13,2,11,0.7222,1,0.8462,"_s;
    QTest::newRow("pareja") << QStringList{u"--aviario"_s, u"Central"_s, u"--anyo"_s, u"1999"_s}
                            << QStringList{pairsHead,
                                           u"1,1,M1,Verde,H1,Amarillo,2,9,1,8,1,7,0.8889,1,0.875,Buena"_s,
                                           u"2,2,M2,verde ,H2,Blanco,1,4,4,0,0,0,0,,,MUY MALA"_s,
                                           u"3,3,M3,Amarillo,H3,Amarillo,0,0,0,0,0,0,,,,MUY MALA"_s,
                                           u"4,4,M4,,H4,Amarillo,2,5,0,5,1,4,1,1,0.8,Regular"_s, total1999};
    // Without --anyo: the last season; the aviary as the breeder's
    // letters differ.
    QTest::newRow("last season") << QStringList{u"--aviario"_s, u"CENTRAL"_s, u"--por"_s, u"pareja"_s}
                                 << QStringList{pairsHead,
                                                u"1,1,M1,Verde,H1,Amarillo,2,9,1,8,1,7,0.8889,1,0.875,Buena"_s,
                                                u"2,2,M2,verde ,H2,Blanco,1,4,4,0,0,0,0,,,MUY MALA"_s,
                                                u"3,3,M3,Amarillo,H3,Amarillo,0,0,0,0,0,0,,,,MUY MALA"_s,
                                                u"4,4,M4,,H4,Amarillo,2,5,0,5,1,4,1,1,0.8,Regular"_s, total1999};
    // Pairs are grouped by the male's variety. "verde " and "Verde" fall into one group, Verde, of
    // two pairs: 13 eggs, 8 born, fertility 8/13=0.6154. An empty variety shows as "(sin
    // variedad)".
    QTest::newRow("variedad del macho")
        << QStringList{u"--aviario"_s, u"Central"_s, u"--anyo"_s, u"1999"_s, u"--por"_s, u"variedad"_s,
                       u"--segun"_s, u"macho"_s}
        << QStringList{u"Variedad,Parejas,"_s + figuresHead, u"(sin variedad),1,2,5,0,5,1,4,1,1,0.8"_s,
                       u"Amarillo,1,0,0,0,0,0,0,,,"_s, u"Verde,2,3,13,5,8,1,7,0.6154,1,0.875"_s,
                       u"Total,4,5,18,5,13,2,11,0.7222,1,0.8462"_s};
    // Without --segun a variety group is the pair's male × female varieties.
    QTest::newRow("variedad de la pareja")
        << QStringList{u"--aviario"_s, u"Central"_s, u"--anyo"_s, u"1998"_s, u"--por"_s, u"variedad"_s}
        << QStringList{u"Variedad,Parejas,"_s + figuresHead, u"Verde × Blanco,2,2,6,2,4,0,4,0.6667,1,1"_s,
                       u"Total,2,2,6,2,4,0,4,0.6667,1,1"_s};
    // One row per season, oldest first, with no Total row. The 1997 pair has no clutches, so every
    // rate of that row is empty.
    QTest::newRow("temporada")
        << QStringList{u"--aviario"_s, u"Central"_s, u"--por"_s, u"temporada"_s}
        << QStringList{u"Temporada,Parejas,"_s + figuresHead, u"1997,1,0,0,0,0,0,0,,,"_s,
                       u"1998,2,2,6,2,4,0,4,0.6667,1,1"_s, u"1999,4,5,18,5,13,2,11,0.7222,1,0.8462"_s};
    // --anyo keeps only that season's row.
    QTest::newRow("one season") << QStringList{u"--aviario"_s, u"Central"_s, u"--anyo"_s, u"1998"_s, u"--por"_s,
                                               u"temporada"_s}
                                << QStringList{u"Temporada,Parejas,"_s + figuresHead,
                                               u"1998,2,2,6,2,4,0,4,0.6667,1,1"_s};
}

// stderr is compared before the exit code so that any error text appears in the failure.
// SkipEmptyParts drops the empty piece after the final newline.
void tst_estadisticas::figures()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const Run run = datos(QStringList{u"estadisticas"_s, data_->dir(), u"--criador"_s, kStatsBreeder} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), lines);
}

void tst_estadisticas::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The breeder alone matches pairs in more than one aviary, so the tool asks for --aviario.
    QTest::newRow("two aviaries") << QStringList{u"--criador"_s, kStatsBreeder} << 2 << u"indique --aviario"_s;
    QTest::newRow("no pairs") << QStringList{u"--criador"_s, u"XX00"_s} << 2 << u"no tiene parejas"_s;
    QTest::newRow("no season") << QStringList{u"--criador"_s, kStatsBreeder, u"--aviario"_s, u"Central"_s,
                                              u"--anyo"_s, u"2005"_s}
                               << 2 << u"no hay parejas"_s;
    QTest::newRow("no breeder") << QStringList{u"--aviario"_s, u"Central"_s} << 2 << u"--criador"_s;
    // mes is not among the values --por accepts.
    QTest::newRow("bad por") << QStringList{u"--criador"_s, kStatsBreeder, u"--por"_s, u"mes"_s} << 2
                             << u"--por espera"_s;
}

// A refusal must print nothing on stdout. On failure the whole of stderr is printed.
void tst_estadisticas::refused()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run run = datos(QStringList{u"estadisticas"_s, data_->dir()} + args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// A QCoreApplication without widgets suffices, and applicationDirPath needs one.
QTEST_GUILESS_MAIN(tst_estadisticas)
#include "tst_estadisticas.moc"
