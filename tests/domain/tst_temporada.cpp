// A season read from the data files with no window open: its pairs in the
// register's order, their clutches, totals and grades as the register
// computes them, the inbreeding of their young, the breeder, and the
// season added up.

#include "domain/SeasonSource.h"
#include "domain/Temporada.h"
#include "store/DataLocation.h"
#include "store/Schema.h"
#include "store/StoreRecords.h"
#include "support/Inbreeding.h"
#include "support/TestData.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;

// Registering Rgb as a metatype is what lets totalesYCalificacion_data declare an Rgb column and
// totalesYCalificacion read it back with QFETCH.
Q_DECLARE_METATYPE(torvel::Rgb)

namespace {

// A pair of a season: breeder, aviary, year, pair number, then its fields.
qint64 anadirPareja(TestData& data, const QString& criador, const QString& aviario, const QString& anyo, int numero,
                    QVariantMap campos)
{
    // These keys overwrite any of the same name in campos, so a pair's breeder, aviary, year and
    // number always come from the arguments.
    campos.insert(QStringLiteral("Criador"), criador);
    campos.insert(QStringLiteral("Aviario"), aviario);
    campos.insert(QStringLiteral("Anyo"), anyo);
    campos.insert(QStringLiteral("Pareja"), numero);
    // The cage defaults to the pair number unless the caller sets one. Pair 2 passes a null Jaula,
    // which keeps the key present and stores no cage.
    if (!campos.contains(QStringLiteral("Jaula")))
        campos.insert(QStringLiteral("Jaula"), numero);
    // The returned key is what claves_ keeps, so it can be matched against Pareja::clave.
    return data.insert(Schema::parejasFile, QStringLiteral("parejas"), campos);
}

// The fields of clutch n (1 to 7).
QVariantMap puesta(int n, const QString& fecha, const QString& huevos, const QString& hueros, const QString& bajas,
                   const QString& anillas)
{
    // The clutch number is a suffix on each field name, e.g. n = 3 gives "Fecha_puesta3" and
    // "Anillas_puesta3".
    const QString k = QString::number(n);
    return {{QStringLiteral("Fecha_puesta") + k, fecha},
            {QStringLiteral("Huevos_puesta") + k, huevos},
            {QStringLiteral("Hueros_puesta") + k, hueros},
            {QStringLiteral("Bajas_puesta") + k, bajas},
            {QStringLiteral("Anillas_puesta") + k, anillas}};
}

QVariantMap ave(const QString& lado, const QString& criador, const QString& anilla, const QString& anyo)
{
    // lado is the field prefix, "Macho_" or "Hembra_", giving names such as "Hembra_anilla".
    return {{lado + QStringLiteral("criador"), criador},
            {lado + QStringLiteral("anilla"), anilla},
            {lado + QStringLiteral("anyo"), anyo}};
}

QVariantMap unir(std::initializer_list<QVariantMap> partes)
{
    QVariantMap todo;
    // Parts are merged left to right, and a later part replaces an earlier value with the same
    // key.
    for (const QVariantMap& parte : partes)
        todo.insert(parte);
    return todo;
}

// "2 9 1 8 0 8": clutches, eggs, clear eggs, hatched, lost, alive.
QString cifras(int puestas, const Puestas::Cuentas& c)
{
    return QStringList{QString::number(puestas), QString::number(c.huevos), QString::number(c.hueros),
                       QString::number(c.nacidos), QString::number(c.bajas), QString::number(c.pajaros)}
        .join(QLatin1Char(' '));
}

} // namespace

class tst_Temporada : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void parejasEnElOrdenDelRegistro();
    void totalesYCalificacion_data();
    void totalesYCalificacion();
    void puestasLeidas();
    void consanguinidadDeLaCria_data();
    void consanguinidadDeLaCria();
    void sumaDeLaTemporada();
    void temporadaVacia();
    void anyosDeUnCriador();

private:
    // Finds a read pair by its number, returning a reference into temporada_.parejas. A number
    // that was not read stops the whole run through qFatal.
    const ParejaDeTemporada& pareja(int numero);

    std::unique_ptr<TestData> data_;
    std::unique_ptr<StoreRecords> records_;
    Temporada temporada_;
    // Pair number to the key its row got when inserted, for pairs 1, 2 and 10 only.
    QHash<int, qint64> claves_;
};

void tst_Temporada::initTestCase()
{
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;
    d.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AB12"}, {"Nombre", "Luis"}, {"Apellidos", "Ruiz Sanz"}});
    d.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AC30"}, {"Nombre", "Ana"}, {"Apellidos", "Gómez"}});
    // P and Q are half sibs: their young have 12,5 %.
    addPedigree(d, "GP+ GM- M2- P+=GP*GM Q-=GP*M2 DUP- DUP-");

    // Numbered 1, 2 and 10: the register shows them in that order.
    claves_[10] = anadirPareja(d, "AB12", "Central", "1999", 10,
                               unir({ave("Macho_", "T", "P", "2020"), ave("Hembra_", "T", "Q", "2020"),
                                     {{"Jaula", 3}, {"Observaciones", "La mejor"}},
                                     puesta(1, "01/03/1999", "6", "1", "1", "A|B|C|D"),
                                     puesta(2, "01/04/1999", "4", "1", "", "E|F|G")}));
    // Clutches 1 and 3 dated, 2 not: clutch 2 counts for nothing.
    claves_[1] = anadirPareja(d, "AB12", "Central", "1999", 1,
                              unir({ave("Macho_", "t", "p", "2020"),
                                    puesta(1, "01/03/1999", "4", "0", "0", "A|B|C|D"),
                                    puesta(2, "", "9", "0", "0", "X|Y"),
                                    puesta(3, "12/04/1999", "5", "1", "0", "E|F|G|H")}));
    // Pair 2 has an identified male and female, but its only clutch is undated, so its totals come
    // out blank and its grade red.
    claves_[2] = anadirPareja(d, "AB12", "Central", "1999", 2,
                              unir({ave("Macho_", "T", "NADIE", "2020"), ave("Hembra_", "T", "DUP", "2020"),
                                    {{"Jaula", QVariant()}}, puesta(1, "", "3", "", "", "")}));
    // Other seasons: another year, another aviary, another breeder.
    anadirPareja(d, "AB12", "Central", "2000", 5, puesta(1, "01/03/2000", "8", "0", "0", ""));
    anadirPareja(d, "AB12", "Norte", "1999", 4, puesta(1, "01/03/1999", "8", "0", "0", ""));
    anadirPareja(d, "AC30", "Central", "1999", 3, puesta(1, "01/03/1999", "8", "0", "0", ""));

    // records_ reads the folder that data_ filled, which is why cleanupTestCase releases it before
    // data_.
    records_ = std::make_unique<StoreRecords>(std::make_shared<DirectoryLocation>(d.dir()));
    // The session values compare letter case ignored, as the register's statement does.
    temporada_ = Temporada::leer({"ab12", "CENTRAL", "1999"}, *records_);
}

void tst_Temporada::cleanupTestCase()
{
    records_.reset();
    data_.reset();
}

const ParejaDeTemporada& tst_Temporada::pareja(int numero)
{
    for (const ParejaDeTemporada& p : temporada_.parejas)
        if (p.pareja.pareja == numero)
            return p;
    qFatal("no pair %d", numero);
}

void tst_Temporada::parejasEnElOrdenDelRegistro()
{
    QStringList orden;
    for (const ParejaDeTemporada& p : temporada_.parejas)
        orden << QString::number(p.pareja.pareja.value_or(-1));
    // The order is numeric. Pair 10 was inserted first, and as text "10" would sort before "2".
    QCOMPARE(orden, (QStringList{"1", "2", "10"}));

    // The session keeps the licence as typed, while the breeder record keeps the stored "AB12".
    QCOMPARE(temporada_.sesion.criador, QStringLiteral("ab12"));
    QVERIFY(temporada_.criador);
    QCOMPARE(temporada_.criador->licencia, QStringLiteral("AB12"));
    QCOMPARE(temporada_.criador->nombreCompleto(), QStringLiteral("Luis Ruiz Sanz"));
    // procedencia puts the surnames first, then a comma and the name.
    QCOMPARE(temporada_.criador->procedencia(), QStringLiteral("Ruiz Sanz, Luis"));

    const Pareja& diez = pareja(10).pareja;
    QCOMPARE(diez.clave, claves_.value(10));
    QCOMPARE(diez.criador, QStringLiteral("AB12"));
    QCOMPARE(diez.aviario, QStringLiteral("Central"));
    QCOMPARE(diez.anyo, QStringLiteral("1999"));
    QCOMPARE(diez.jaula, std::optional<qint64>(3));
    // An identity text is breeder, ring and year joined with "|".
    QCOMPARE(diez.macho.identidad().texto(), QStringLiteral("T|P|2020"));
    QCOMPARE(diez.hembra.identidad().texto(), QStringLiteral("T|Q|2020"));
    QCOMPARE(diez.observaciones, QStringLiteral("La mejor"));
    QCOMPARE(pareja(2).pareja.jaula, std::nullopt);
}

void tst_Temporada::totalesYCalificacion_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("cifras");
    QTest::addColumn<QStringList>("textos"); // the totals tab's boxes
    QTest::addColumn<int>("anillas");
    QTest::addColumn<QString>("calificacion");
    QTest::addColumn<Rgb>("fondo");

    // 7 young alive in 2 clutches: 3.5, rounded down.
    QTest::newRow("dos puestas") << 10 << "2 10 2 8 1 7" << QStringList{" 10", " 2", " 8", " 1", " 7"} << 7
                                 << "Buena" << Puestas::Colores::verde;
    // Pair 1 counts only clutches 1 and 3: eggs 4+5 = 9, clear 1, hatched 8, lost 0, alive 8. That
    // is 4 per clutch, graded Excelente. A zero with a counted clutch shows as " 0".
    QTest::newRow("puestas 1 y 3") << 1 << "2 9 1 8 0 8" << QStringList{" 9", " 1", " 8", " 0", " 8"} << 8
                                   << "Excelente" << Puestas::Colores::verde;
    // With no dated clutch, every box is left empty rather than showing " 0".
    QTest::newRow("ninguna fechada") << 2 << "0 0 0 0 0 0" << QStringList{"", "", "", "", ""} << 0 << "MUY MALA"
                                     << Puestas::Colores::rojo;
}

void tst_Temporada::totalesYCalificacion()
{
    QFETCH(int, numero);
    QFETCH(QString, cifras);
    QFETCH(QStringList, textos);
    QFETCH(int, anillas);
    QFETCH(QString, calificacion);
    QFETCH(Rgb, fondo);

    const Puestas::Totales& t = pareja(numero).totales;
    QCOMPARE(::cifras(t.puestas, t.cuentas), cifras);
    // The text fields are the boxes' strings, each counted number with a leading space.
    QCOMPARE((QStringList{t.huevos, t.hueros, t.nacidos, t.bajas, t.pajaros}), textos);
    QCOMPARE(t.anillas.size(), anillas);
    QCOMPARE(t.calificacion.texto, calificacion);
    QVERIFY(t.calificacion.fondo == fondo);
}

void tst_Temporada::puestasLeidas()
{
    const ParejaDeTemporada& uno = pareja(1);
    // puestas is indexed from 0, so index 2 is clutch 3.
    const Puestas::PuestaLeida& tercera = uno.puestas[2];
    QCOMPARE(tercera.textos.fecha, QStringLiteral("12/04/1999"));
    QVERIFY(tercera.fechada);
    QCOMPARE(tercera.fechaPuesta, std::optional<QDate>(QDate(1999, 4, 12)));
    // The hatching date is 13 days after laying, 12/04 to 25/04.
    QCOMPARE(tercera.fechaEclosion, std::optional<QDate>(QDate(1999, 4, 25)));
    QCOMPARE(tercera.huevos, std::optional<int>(5));
    // Hatched is eggs minus clear, 5 − 1, and alive is hatched minus lost, 4 − 0.
    QCOMPARE(tercera.nacidos, 4);
    QCOMPARE(tercera.vivos, 4);
    QCOMPARE(tercera.anillas, (QStringList{"E", "F", "G", "H"}));

    // An undated clutch is read with its counts, and is left out of the totals.
    const Puestas::PuestaLeida& segunda = uno.puestas[1];
    QVERIFY(!segunda.fechada);
    QCOMPARE(segunda.fechaPuesta, std::nullopt);
    // The undated clutch still computes hatched as 9 − 0, but its rings X and Y stay out of the
    // totals.
    QCOMPARE(segunda.nacidos, 9);
    QVERIFY(!uno.totales.anillas.contains("X"));

    // Clutches never typed in are empty.
    const Puestas::PuestaLeida& septima = uno.puestas[6];
    QVERIFY(!septima.fechada);
    QVERIFY(septima.cuentasValidas());
    QCOMPARE(septima.nacidos, 0);
    QVERIFY(septima.anillas.isEmpty());
}

void tst_Temporada::consanguinidadDeLaCria_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<double>("coeficiente"); // -1: none
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("antepasado"); // the first common ancestor

    QTest::newRow("medios hermanos") << 10 << 0.125 << "" << "T|GP|2020";
    // Pair 1 was stored with a male only.
    QTest::newRow("sin hembra") << 1 << -1.0 << "falta la hembra" << "";
    QTest::newRow("uno que no está y uno dos veces")
        << 2 << -1.0
        << "el macho T|NADIE|2020 no está en el registro de pájaros; la hembra T|DUP|2020 está 2 veces en el registro "
           "de pájaros"
        << "";
}

void tst_Temporada::consanguinidadDeLaCria()
{
    QFETCH(int, numero);
    QFETCH(double, coeficiente);
    QFETCH(QString, motivo);
    QFETCH(QString, antepasado);

    const CriaDePareja& cria = pareja(numero).cria;
    QCOMPARE(cria.motivo, motivo);
    // A computed pair exists exactly when a coefficient is expected. Rows marked −1 must have
    // neither.
    QCOMPARE(cria.pareja.has_value(), coeficiente >= 0);
    if (coeficiente < 0) {
        QCOMPARE(cria.coeficiente(), std::nullopt);
        return;
    }
    QCOMPARE(cria.coeficiente(), std::optional<double>(coeficiente));
    QVERIFY(!cria.pareja->commonAncestors.isEmpty());
    QCOMPARE(cria.pareja->commonAncestors.first().identity, antepasado);
}

void tst_Temporada::sumaDeLaTemporada()
{
    const Temporada::Suma s = temporada_.suma();
    QCOMPARE(s.parejas, 3);
    // The sum covers pairs 10, 1 and 2: clutches 2+2+0, eggs 10+9, clear 2+1, hatched 8+8, lost
    // 1+0, alive 7+8.
    QCOMPARE(cifras(s.puestas, s.cuentas), QStringLiteral("4 19 3 16 1 15"));
    // Rings 7 + 8.
    QCOMPARE(s.anillas, 15);
}

void tst_Temporada::temporadaVacia()
{
    // No pair is stored for 1998, yet the breeder is still found, so an empty season keeps its
    // breeder.
    const Temporada t = Temporada::leer({"AB12", "Central", "1998"}, *records_);
    QVERIFY(t.parejas.isEmpty());
    QVERIFY(t.criador);
    const Temporada::Suma s = t.suma();
    QCOMPARE(s.parejas, 0);
    QCOMPARE(cifras(s.puestas, s.cuentas), QStringLiteral("0 0 0 0 0 0"));

    // A breeder that Criadores does not hold.
    QVERIFY(!Temporada::leer({"ZZ99", "Central", "1999"}, *records_).criador);
}

// The seasons stored for a breeder in an aviary, one year each.
void tst_Temporada::anyosDeUnCriador()
{
    SeasonSource& temporadas = records_->temporadas();
    // Breeder and aviary match with letter case ignored. Each year is listed once, in ascending
    // order, even though 1999 holds three pairs.
    QCOMPARE(temporadas.anyos("ab12", "central"), (QStringList{"1999", "2000"}));
    QCOMPARE(temporadas.anyos("AB12", "Norte"), QStringList{"1999"});
    QCOMPARE(temporadas.anyos("AC30", "Central"), QStringList{"1999"});
    // A breeder with no season in that aviary gives an empty list.
    QCOMPARE(temporadas.anyos("AC30", "Norte"), QStringList{});
}

// The test runs with a core application and creates no widgets.
QTEST_GUILESS_MAIN(tst_Temporada)
#include "tst_temporada.moc"
