// The genealogy without a window: the walk of the ancestry and its limits,
// a bird's ancestry read from a data file with its repeated and unknown
// ancestors, whose young a bird's are, and the look-ups of birds by
// identity and by parent.

#include "domain/Genealogia.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "domain/BirdSource.h"
#include "store/StoreBirds.h"
#include "support/Inbreeding.h"
#include "support/TestData.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;

class tst_Genealogia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void limitesDelRecorrido();
    void arbol_data();
    void arbol();
    void pedigri_data();
    void pedigri();
    void pedigriLeeCadaPajaroUnaVez();
    void descendencia_data();
    void descendencia();
    void crias_data();
    void crias();
    void sentenciaCrias();
    void conIdentidad_data();
    void conIdentidad();
    void identidadLegible_data();
    void identidadLegible();

private:
    BirdSource& pajaros() { return *birds_; }

    std::unique_ptr<TestData> data_;
    std::unique_ptr<StoreBirds> birds_;
    QHash<QString, qint64> ids_;
};

void tst_Genealogia::initTestCase()
{
    data_ = std::make_unique<TestData>();
    // P and Q are half sibs (father GP), P and M1 full sibs; L is its own
    // father; X's father was deleted; A5 has five generations above it.
    ids_ = addPedigree(*data_, "GP+ GM- P+=GP*GM M1-=GP*GM M2- Q-=GP*M2 HS+=P*Q FS?=P*M1 L+=L*0 LH-=L*M2 "
                               "SM-=0*GM D+ X-=D*M2 "
                               "E5+ E4+=E5*0 E3+=E4*0 E2+=E3*0 E1+=E2*0 A5+=E1*0");
    data_->exec(Schema::parejasFile, "DELETE FROM pajaros WHERE Id_pajaro = ?", {ids_.value("D")});
    birds_ = std::make_unique<StoreBirds>(DirectoryLocation(data_->dir()).open(Schema::parejasFile, true));
}

void tst_Genealogia::cleanupTestCase()
{
    birds_.reset();
    data_.reset();
}

// The walk alone: whatever the links, at most 14 look-ups and 15 nodes.
void tst_Genealogia::limitesDelRecorrido()
{
    // A bird that is its own father and its own mother.
    const AveGenealogia propio{"X", "1", "2001", "10", 5, 5};
    int busquedas = 0;
    Genealogia::Ids ids{};
    const QList<NodoGenealogia> nodos = Genealogia::ascendencia(propio, 5, ids, [&](qint64 id) {
        ++busquedas;
        return id == 5 ? std::optional<AveGenealogia>(propio) : std::nullopt;
    });
    QCOMPARE(nodos.size(), 15);
    QCOMPARE(busquedas, 14);
    QCOMPARE(nodos.last().key, QStringLiteral("N14"));
    QCOMPARE(nodos.last().parentKey, QStringLiteral("N6"));
    QCOMPARE(nodos.last().image, 3);

    // Unknown parents are never looked up.
    busquedas = 0;
    const QList<NodoGenealogia> solo =
        Genealogia::ascendencia({"X", "2", "2001", "", 0, 0}, 6, ids, [&](qint64) {
            ++busquedas;
            return std::optional<AveGenealogia>();
        });
    QCOMPARE(solo.size(), 1);
    QCOMPARE(busquedas, 0);
    QCOMPARE(ids[0], 6);
}

void tst_Genealogia::arbol_data()
{
    QTest::addColumn<QString>("pajaro");
    // Every known place as "index ring", with "×n" when its bird takes n places.
    QTest::addColumn<QStringList>("forma");

    QTest::newRow("fundador") << "GP" << QStringList{"0 GP"};
    QTest::newRow("sólo la madre") << "SM" << QStringList{"0 SM", "2 GM"};
    // The father's record is gone: his place and those above it are unknown.
    QTest::newRow("padre borrado") << "X" << QStringList{"0 X", "2 M2"};
    QTest::newRow("hijo de medios hermanos")
        << "HS" << QStringList{"0 HS", "1 P", "2 Q", "3 GP×2", "4 GM", "5 GP×2", "6 M2"};
    QTest::newRow("hijo de hermanos") << "FS" << QStringList{"0 FS", "1 P", "2 M1", "3 GP×2", "4 GM×2", "5 GP×2",
                                                             "6 GM×2"};
    // A loop repeats its bird up the father's line to the fourth generation.
    QTest::newRow("hijo de un bucle") << "LH" << QStringList{"0 LH", "1 L×3", "2 M2", "3 L×3", "7 L×3"};
    // The great-great-grandparents are the last: E5 is not read.
    QTest::newRow("cinco generaciones") << "A5" << QStringList{"0 A5", "1 E1", "3 E2", "7 E3"};
}

void tst_Genealogia::arbol()
{
    QFETCH(QString, pajaro);
    QFETCH(QStringList, forma);

    const std::optional<Pajaro> ave = pajaros().pajaro(ids_.value(pajaro));
    QVERIFY(ave);
    const Genealogia::Arbol arbol = Genealogia::arbol(*ave, pajaros());
    QStringList leida;
    for (int i = 0; i < Genealogia::Posiciones; ++i) {
        const Antepasado& a = arbol[i];
        if (!a.pajaro) {
            QCOMPARE(a.veces, 0);
            continue;
        }
        QVERIFY(a.veces >= 1);
        leida << QString::number(i) + QLatin1Char(' ') + a.pajaro->anilla
                     + (a.repetido() ? QStringLiteral("×") + QString::number(a.veces) : QString());
    }
    QCOMPARE(leida, forma);
    // The places hold the birds themselves, as stored.
    QCOMPARE(arbol[0].pajaro->id, ids_.value(pajaro));
    if (arbol[1].pajaro) {
        QCOMPARE(arbol[1].pajaro->id, ave->asMacho);
        QCOMPARE(arbol[1].pajaro->identidad().texto(), QStringLiteral("T|%1|2020").arg(arbol[1].pajaro->anilla));
    }
}

// The places of a pedigree as "index ring", with "×n" when its bird takes
// n places.
static QStringList forma(const QList<Antepasado>& lugares)
{
    QStringList leida;
    for (int i = 0; i < lugares.size(); ++i) {
        const Antepasado& a = lugares.at(i);
        if (!a.pajaro)
            continue;
        leida << QString::number(i) + QLatin1Char(' ') + a.pajaro->anilla
                     + (a.repetido() ? QStringLiteral("×") + QString::number(a.veces) : QString());
    }
    return leida;
}

void tst_Genealogia::pedigri_data()
{
    QTest::addColumn<QString>("pajaro");
    QTest::addColumn<int>("generaciones");
    QTest::addColumn<QStringList>("forma");

    QTest::newRow("fundador") << "GP" << 4 << QStringList{"0 GP"};
    QTest::newRow("padre borrado") << "X" << 4 << QStringList{"0 X", "2 M2"};
    QTest::newRow("hijo de hermanos") << "FS" << 4
                                      << QStringList{"0 FS", "1 P", "2 M1", "3 GP×2", "4 GM×2", "5 GP×2", "6 GM×2"};
    // The fourth generation above the bird is the last: E4 at 15, E5 not read.
    QTest::newRow("cinco generaciones") << "A5" << 4 << QStringList{"0 A5", "1 E1", "3 E2", "7 E3", "15 E4"};
    QTest::newRow("tres generaciones, como el árbol") << "A5" << 3 << QStringList{"0 A5", "1 E1", "3 E2", "7 E3"};
    // A loop fills the father's line to the last generation, and no further.
    QTest::newRow("hijo de un bucle") << "LH" << 4 << QStringList{"0 LH", "1 L×4", "2 M2", "3 L×4", "7 L×4", "15 L×4"};
}

void tst_Genealogia::pedigri()
{
    QFETCH(QString, pajaro);
    QFETCH(int, generaciones);
    QFETCH(QStringList, forma);

    const std::optional<Pajaro> ave = pajaros().pajaro(ids_.value(pajaro));
    QVERIFY(ave);
    const QList<Antepasado> lugares = Genealogia::pedigri(*ave, pajaros(), generaciones);
    QCOMPARE(lugares.size(), Genealogia::posiciones(generaciones));
    QCOMPARE(::forma(lugares), forma);
    for (const Antepasado& a : lugares)
        QCOMPARE(a.veces == 0, !a.pajaro.has_value());
    // Over three generations the places are the tree's own.
    if (generaciones == 3) {
        const Genealogia::Arbol arbol = Genealogia::arbol(*ave, pajaros());
        for (int i = 0; i < Genealogia::Posiciones; ++i)
            QCOMPARE(lugares.at(i).pajaro.has_value(), arbol[i].pajaro.has_value());
    }
}

// A bird that takes several places is looked up once.
void tst_Genealogia::pedigriLeeCadaPajaroUnaVez()
{
    class Contadas : public BirdSource {
    public:
        explicit Contadas(BirdSource& s) : s_(s) {}
        std::optional<Pajaro> pajaro(qint64 id) override
        {
            ++lecturas[id];
            return s_.pajaro(id);
        }
        QList<Pajaro> conIdentidad(const Identidad& i) override { return s_.conIdentidad(i); }
        QList<Pajaro> crias(Progenitor p, qint64 id) override { return s_.crias(p, id); }
        QHash<qint64, int> lecturas;

    private:
        BirdSource& s_;
    } contadas(pajaros());

    const std::optional<Pajaro> ave = pajaros().pajaro(ids_.value("LH"));
    QVERIFY(ave);
    Genealogia::pedigri(*ave, contadas);
    QCOMPARE(contadas.lecturas.value(ids_.value("L")), 1);
    QCOMPARE(contadas.lecturas.value(ids_.value("M2")), 1);
    QCOMPARE(contadas.lecturas.size(), 2);
}

void tst_Genealogia::descendencia_data()
{
    QTest::addColumn<QString>("esMacho");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("crias"); // "padre N", "madre N" or "ninguna"

    QTest::newRow("macho") << "-1" << "57" << "padre 57";
    QTest::newRow("hembra") << "0" << "57" << "madre 57";
    QTest::newRow("sexo vacío") << "" << "57" << "madre 57";
    QTest::newRow("otro número") << "7" << "3" << "madre 3";
    QTest::newRow("texto que empieza por -1") << " -1x" << "12" << "padre 12";
    QTest::newRow("indeterminado") << "10" << "57" << "ninguna";
    QTest::newRow("sin guardar") << "-1" << "" << "ninguna";
    QTest::newRow("id en blanco") << "0" << "  " << "ninguna";
}

void tst_Genealogia::descendencia()
{
    QFETCH(QString, esMacho);
    QFETCH(QString, id);
    QFETCH(QString, crias);

    const std::optional<Descendencia> d = Genealogia::descendencia(esMacho, id);
    const QString leida = !d ? QStringLiteral("ninguna")
                             : (d->progenitor == Progenitor::Padre ? QStringLiteral("padre ") : QStringLiteral("madre "))
                                   + QString::number(d->id);
    QCOMPARE(leida, crias);
}

void tst_Genealogia::crias_data()
{
    QTest::addColumn<QString>("pajaro");
    QTest::addColumn<QString>("esMacho");
    QTest::addColumn<QStringList>("crias"); // rings, by id

    QTest::newRow("padre") << "GP" << "-1" << QStringList{"P", "M1", "Q"};
    QTest::newRow("madre") << "GM" << "0" << QStringList{"P", "M1", "SM"};
    QTest::newRow("madre de otra línea") << "M2" << "0" << QStringList{"Q", "LH", "X"};
    QTest::newRow("sin crías") << "HS" << "-1" << QStringList{};
    // An undetermined bird shows no young, whatever links name it.
    QTest::newRow("indeterminado") << "FS" << "10" << QStringList{};
}

void tst_Genealogia::crias()
{
    QFETCH(QString, pajaro);
    QFETCH(QString, esMacho);
    QFETCH(QStringList, crias);

    const std::optional<Descendencia> d = Genealogia::descendencia(esMacho, QString::number(ids_.value(pajaro)));
    QStringList leidas;
    if (d)
        for (const Pajaro& p : Genealogia::crias(*d, pajaros()))
            leidas << p.anilla;
    QCOMPARE(leidas, crias);
}

// The search source's statement for the young, with the number written as
// the register writes it.
void tst_Genealogia::sentenciaCrias()
{
    QCOMPARE(StoreBirds::sentenciaCrias(Progenitor::Madre, 57),
             QStringLiteral("SELECT PAJAROS.* From Pajaros Where (pajaros.As_hembra= 57)"));
    QCOMPARE(StoreBirds::sentenciaCrias(Progenitor::Padre, 3),
             QStringLiteral("SELECT PAJAROS.* From Pajaros Where (pajaros.As_macho= 3)"));
    QCOMPARE(StoreBirds::sentenciaCrias(Progenitor::Padre, -4),
             QStringLiteral("SELECT PAJAROS.* From Pajaros Where (pajaros.As_macho=-4)"));
}

void tst_Genealogia::conIdentidad_data()
{
    QTest::addColumn<QString>("criador");
    QTest::addColumn<QString>("anilla");
    QTest::addColumn<QString>("anyo");
    QTest::addColumn<QStringList>("encontrados"); // observations, by id

    // The birds of this case are stored once, before the rows run.
    QTest::newRow("tal cual") << "Ñu" << "7" << "2021" << QStringList{"ñu 7"};
    QTest::newRow("otra caja de letra") << "ñU" << "7" << "2021" << QStringList{"ñu 7"};
    QTest::newRow("acentos no se igualan") << "Nu" << "7" << "2021" << QStringList{};
    QTest::newRow("apóstrofo") << "D'Or" << "1" << "2020" << QStringList{"dor"};
    QTest::newRow("dos veces") << "DUP" << "9" << "2019" << QStringList{"dup a", "dup b"};
    QTest::newRow("anilla vacía") << "VAC" << "" << "2019" << QStringList{"vacía"};
    QTest::newRow("comodín literal") << "DU*" << "9" << "2019" << QStringList{};
    QTest::newRow("ninguno") << "ZZ" << "1" << "2020" << QStringList{};
}

void tst_Genealogia::conIdentidad()
{
    QFETCH(QString, criador);
    QFETCH(QString, anilla);
    QFETCH(QString, anyo);
    QFETCH(QStringList, encontrados);

    static bool guardados = false;
    if (!guardados) {
        guardados = true;
        data_->addBird(QStringLiteral("Ñu"), "7", "2021", -1, 0, 0, {}, QStringLiteral("ñu 7"));
        data_->addBird("D'Or", "1", "2020", 0, 0, 0, {}, "dor");
        data_->addBird("DUP", "9", "2019", 0, 0, 0, {}, "dup a");
        data_->addBird("dup", "9", "2019", -1, 0, 0, {}, "dup b");
        data_->addBird("VAC", "", "2019", 0, 0, 0, {}, QStringLiteral("vacía"));
    }
    QStringList leidos;
    for (const Pajaro& p : pajaros().conIdentidad({criador, anilla, anyo}))
        leidos << p.observaciones;
    QCOMPARE(leidos, encontrados);
}

void tst_Genealogia::identidadLegible_data()
{
    QTest::addColumn<QString>("criador");
    QTest::addColumn<QString>("anilla");
    QTest::addColumn<QString>("anyo");
    QTest::addColumn<QString>("legible");

    QTest::newRow("completa") << "G-8" << "1" << "2022" << QStringLiteral("G-8 · 1 · 2022");
    QTest::newRow("blancos") << " G-8 " << " 1" << "2022 " << QStringLiteral("G-8 · 1 · 2022");
    QTest::newRow("sin anilla") << "G-8" << "" << "2022" << QStringLiteral("G-8 · — · 2022");
    QTest::newRow("vacía") << "" << " " << "" << QString();
}

void tst_Genealogia::identidadLegible()
{
    QFETCH(QString, criador);
    QFETCH(QString, anilla);
    QFETCH(QString, anyo);
    QFETCH(QString, legible);
    QCOMPARE((Identidad{criador, anilla, anyo}.legible()), legible);
}

QTEST_GUILESS_MAIN(tst_Genealogia)
#include "tst_genealogia.moc"
