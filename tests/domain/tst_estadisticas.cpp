// The statistics of a breeder's pairs read from the data files: this
// season pair by pair, by variety, by month and year over year, on a small
// fixture whose figures were worked out by hand (support/SeasonsFixture.h).
// Each table is checked as it is shown, one row per text, so a wrong cell
// names its row and column in the failure.

#include "domain/Estadisticas.h"
#include "domain/RecordSources.h"
#include "domain/SeasonSource.h"
#include "domain/Temporada.h"
#include "store/StoreRecords.h"
#include "support/SeasonsFixture.h"
#include "support/TestData.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(torvel::Estadisticas::Segun)
Q_DECLARE_METATYPE(torvel::Cifras)

namespace {

QString mostrada(const TablaEstadistica& t, const TablaEstadistica::Fila& fila)
{
    QStringList celdas;
    for (int c = 0; c < t.columnas.size(); ++c)
        celdas << TablaEstadistica::texto(fila.celdas.value(c), t.columnas.at(c).tipo);
    return celdas.join(u'|');
}

// The rows as shown, then the total (when there is one) after "=".
QStringList mostradas(const TablaEstadistica& t)
{
    QStringList filas;
    for (const TablaEstadistica::Fila& f : t.filas)
        filas << mostrada(t, f);
    if (t.total)
        filas << u'=' + mostrada(t, *t.total);
    return filas;
}

const Sesion k1999{kStatsBreeder, kStatsAviary, QStringLiteral("1999")};

} // namespace

class tst_estadisticas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thisSeasonPairByPair();
    void sameTotalsAsTheRegister();
    void byVariety_data();
    void byVariety();
    void layingsByMonth();
    void yearOverYear();
    void aSeasonWithoutPairs();
    void rates_data();
    void rates();
    void csvWritesFractionsAndDisarmsFormulas();

private:
    std::unique_ptr<TestData> data_;
    std::unique_ptr<StoreRecords> fuentes_;
};

void tst_estadisticas::init()
{
    data_ = std::make_unique<TestData>();
    fillSeasons(*data_);
    fuentes_ = std::make_unique<StoreRecords>(data_->location());
}

void tst_estadisticas::cleanup()
{
    fuentes_.reset();
    data_.reset();
}

void tst_estadisticas::thisSeasonPairByPair()
{
    const Estadisticas e = Estadisticas::leer(k1999, fuentes_->temporadas());
    const TablaEstadistica t = e.tablaDeParejas();
    QCOMPARE(mostradas(t),
             QStringList({
                 u"1|1|M1|Verde|H1|Amarillo|2|9|1|8|1|7|88,9 %|100,0 %|87,5 %|Buena"_s,
                 // Every egg clear: no young, so neither hatching nor survival.
                 u"2|2|M2|verde |H2|Blanco|1|4|4|0|0|0|0,0 %|—|—|MUY MALA"_s,
                 // Only an undated clutch: nothing counts.
                 u"3|3|M3|Amarillo|H3|Amarillo|0|0|0|0|0|0|—|—|—|MUY MALA"_s,
                 // "primavera" is a laying date box with something in it.
                 u"4|4|M4||H4|Amarillo|2|5|0|5|1|4|100,0 %|100,0 %|80,0 %|Regular"_s,
                 u"=Total|4|||||5|18|5|13|2|11|72,2 %|100,0 %|84,6 %|"_s,
             }));
    QCOMPARE(t.filas.at(0).fondo, std::optional<Rgb>(Puestas::Colores::verde));
    QCOMPARE(t.filas.at(3).fondo, std::optional<Rgb>(Puestas::Colores::amarillo));
    QCOMPARE(e.temporada.fertilidad(), (Tasa{13, 18}));
    QCOMPARE(e.temporada.supervivencia(), (Tasa{11, 13}));
}

void tst_estadisticas::sameTotalsAsTheRegister()
{
    // The season's read model adds the register's totals up; the statistics
    // must come to the same figures, season and pair.
    const Temporada temporada = Temporada::leer(k1999, *fuentes_);
    const Estadisticas e = Estadisticas::leer(k1999, fuentes_->temporadas());
    const Temporada::Suma suma = temporada.suma();
    QCOMPARE(e.temporada.parejas, suma.parejas);
    QCOMPARE(e.temporada.puestas, suma.puestas);
    QCOMPARE(e.temporada.huevos, suma.cuentas.huevos);
    QCOMPARE(e.temporada.hueros, suma.cuentas.hueros);
    QCOMPARE(e.temporada.nacidos, suma.cuentas.nacidos);
    QCOMPARE(e.temporada.bajas, suma.cuentas.bajas);
    QCOMPARE(e.temporada.anillados, suma.anillas);
    QCOMPARE(e.parejas.size(), temporada.parejas.size());
    for (int i = 0; i < e.parejas.size(); ++i)
        QCOMPARE(e.parejas.at(i).calificacion.texto, temporada.parejas.at(i).totales.calificacion.texto);
}

void tst_estadisticas::byVariety_data()
{
    QTest::addColumn<Estadisticas::Segun>("segun");
    QTest::addColumn<QStringList>("filas");
    const QString total = u"=Total|4|5|18|5|13|2|11|72,2 %|100,0 %|84,6 %"_s;
    // "Verde" and "verde " are one variety, shown as first met.
    QTest::newRow("macho") << Estadisticas::Segun::Macho
                           << QStringList{u"(sin variedad)|1|2|5|0|5|1|4|100,0 %|100,0 %|80,0 %"_s,
                                          u"Amarillo|1|0|0|0|0|0|0|—|—|—"_s,
                                          u"Verde|2|3|13|5|8|1|7|61,5 %|100,0 %|87,5 %"_s, total};
    QTest::newRow("hembra") << Estadisticas::Segun::Hembra
                            << QStringList{u"Amarillo|3|4|14|1|13|2|11|92,9 %|100,0 %|84,6 %"_s,
                                           u"Blanco|1|1|4|4|0|0|0|0,0 %|—|—"_s, total};
    QTest::newRow("pareja") << Estadisticas::Segun::Pareja
                            << QStringList{u"(sin variedad) × Amarillo|1|2|5|0|5|1|4|100,0 %|100,0 %|80,0 %"_s,
                                           u"Amarillo × Amarillo|1|0|0|0|0|0|0|—|—|—"_s,
                                           u"Verde × Amarillo|1|2|9|1|8|1|7|88,9 %|100,0 %|87,5 %"_s,
                                           u"verde × Blanco|1|1|4|4|0|0|0|0,0 %|—|—"_s, total};
}

void tst_estadisticas::byVariety()
{
    QFETCH(Estadisticas::Segun, segun);
    QFETCH(QStringList, filas);
    const Estadisticas e = Estadisticas::leer(k1999, fuentes_->temporadas());
    QCOMPARE(mostradas(e.tablaPorVariedad(segun)), filas);
}

void tst_estadisticas::layingsByMonth()
{
    const Estadisticas e = Estadisticas::leer(k1999, fuentes_->temporadas());
    QCOMPARE(mostradas(e.tablaDeMeses()), QStringList({u"marzo 1999|2|9"_s, u"abril 1999|2|6"_s,
                                                       u"Fecha no válida|1|3"_s, u"=Total|5|18"_s}));
}

void tst_estadisticas::yearOverYear()
{
    const Estadisticas e = Estadisticas::leer(k1999, fuentes_->temporadas());
    // 1997 is stored as "ab12" in "CENTRAL": the same breeder and aviary.
    // Aviary Norte and breeder ZZ99 count nowhere.
    QCOMPARE(mostradas(e.tablaDeAnyos()),
             QStringList({u"1997|1|0|0|0|0|0|0|—|—|—"_s, u"1998|2|2|6|2|4|0|4|66,7 %|100,0 %|100,0 %"_s,
                          u"1999|4|5|18|5|13|2|11|72,2 %|100,0 %|84,6 %"_s}));
    // Whichever season is open, the years are the same.
    const Estadisticas desde1997 =
        Estadisticas::leer({QStringLiteral("ab12"), QStringLiteral("central"), QStringLiteral("1997")},
                           fuentes_->temporadas());
    QCOMPARE(mostradas(desde1997.tablaDeAnyos()), mostradas(e.tablaDeAnyos()));
    QCOMPARE(desde1997.temporada, (Cifras{1, 0, 0, 0, 0, 0, 0}));
}

void tst_estadisticas::aSeasonWithoutPairs()
{
    const Estadisticas e =
        Estadisticas::leer({kStatsBreeder, kStatsAviary, QStringLiteral("2005")}, fuentes_->temporadas());
    QVERIFY(e.parejas.isEmpty());
    QCOMPARE(mostradas(e.tablaDeParejas()), QStringList({u"=Total|0|||||0|0|0|0|0|0|—|—|—|"_s}));
    QCOMPARE(mostradas(e.tablaDeMeses()), QStringList({u"=Total|0|0"_s}));
    QCOMPARE(e.anyos.size(), 3);
}

void tst_estadisticas::rates_data()
{
    QTest::addColumn<Cifras>("cifras");
    QTest::addColumn<QString>("fertilidad");
    QTest::addColumn<QString>("eclosion");
    QTest::addColumn<QString>("supervivencia");
    // parejas, puestas, huevos, hueros, nacidos, bajas, anillados
    QTest::newRow("nothing") << Cifras{1, 0, 0, 0, 0, 0, 0} << u"—"_s << u"—"_s << u"—"_s;
    QTest::newRow("all clear") << Cifras{1, 1, 4, 4, 0, 0, 0} << u"0,0 %"_s << u"—"_s << u"—"_s;
    QTest::newRow("all lost") << Cifras{1, 1, 4, 0, 4, 4, 0} << u"100,0 %"_s << u"100,0 %"_s << u"0,0 %"_s;
    // Typing errors the register keeps: more clear eggs than eggs, more lost
    // than hatched. A divisor below 0 is no rate either.
    QTest::newRow("more clear than eggs") << Cifras{1, 1, 2, 3, -1, 0, 0} << u"-50,0 %"_s << u"—"_s << u"—"_s;
    QTest::newRow("more lost than hatched") << Cifras{1, 1, 2, 0, 2, 3, 0} << u"100,0 %"_s << u"100,0 %"_s
                                            << u"-50,0 %"_s;
    QTest::newRow("thirds") << Cifras{1, 2, 3, 1, 2, 1, 1} << u"66,7 %"_s << u"100,0 %"_s << u"50,0 %"_s;
}

void tst_estadisticas::rates()
{
    QFETCH(Cifras, cifras);
    QFETCH(QString, fertilidad);
    QFETCH(QString, eclosion);
    QFETCH(QString, supervivencia);
    Estadisticas e;
    e.anyos << Estadisticas::Grupo{QStringLiteral("2000"), cifras};
    const TablaEstadistica t = e.tablaDeAnyos();
    const auto celda = [&t](const QString& titulo) {
        const int c = t.columna(titulo);
        return TablaEstadistica::texto(t.filas.at(0).celdas.at(c), t.columnas.at(c).tipo);
    };
    QCOMPARE(celda(u"Fertilidad"_s), fertilidad);
    QCOMPARE(celda(u"Eclosión"_s), eclosion);
    QCOMPARE(celda(u"Supervivencia"_s), supervivencia);
}

void tst_estadisticas::csvWritesFractionsAndDisarmsFormulas()
{
    TablaEstadistica t;
    t.columnas = {{u"Variedad"_s, TablaEstadistica::Tipo::Texto},
                  {u"Huevos"_s, TablaEstadistica::Tipo::Entero},
                  {u"Fertilidad"_s, TablaEstadistica::Tipo::Tasa}};
    t.filas << TablaEstadistica::Fila{{u"=HYPERLINK(\"x\")"_s, 8, 0.875}, {}}
            << TablaEstadistica::Fila{{u"Verde, claro"_s, 0, QVariant()}, {}}
            << TablaEstadistica::Fila{{u"-1"_s, 3, 2.0 / 3}, {}};
    t.total = TablaEstadistica::Fila{{u"Total"_s, 11, 1.0}, {}};
    QCOMPARE(t.csv(), u"Variedad,Huevos,Fertilidad\n"
                      "\"'=HYPERLINK(\"\"x\"\")\",8,0.875\n"
                      "\"Verde, claro\",0,\n"
                      "'-1,3,0.6667\n"
                      "Total,11,1\n"_s);
}

QTEST_GUILESS_MAIN(tst_estadisticas)
#include "tst_estadisticas.moc"
