// A bird's card read from the data files with no window open: the bird,
// its variety and breeder from their keepers, its ancestors as the
// genealogy tab finds them, and its inbreeding with the common ancestors.

#include "domain/FichaPajaro.h"
#include "store/DataLocation.h"
#include "store/Schema.h"
#include "store/StoreRecords.h"
#include "support/Inbreeding.h"
#include "support/TestData.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;

// Registers Pajaro::Sexo with the meta-type system so that antepasados_data can use it as a column
// type and antepasados can read it back with QFETCH.
Q_DECLARE_METATYPE(torvel::Pajaro::Sexo)

class tst_FichaPajaro : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pajaroConSusDatos();
    void antepasados_data();
    void antepasados();
    void consanguinidad();
    void bucle();
    void sinCriadorNiVariedad();
    void pajaroQueNoEsta();

private:
    FichaPajaro ficha(const QString& nombre);

    // Owns the data files that every test reads; initTestCase fills them before any card is read.
    std::unique_ptr<TestData> data_;
    std::unique_ptr<StoreRecords> records_;
    // Maps each name in the pedigree text, plus "fuera", to the id its bird was stored under; a
    // name that is not here gives 0.
    QHash<QString, qint64> ids_;
};

void tst_FichaPajaro::initTestCase()
{
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;
    // The breeder with licence "T"; pajaroConSusDatos expects HS's card to find this record, and
    // the identity texts checked below begin with the same "T".
    d.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "T"}, {"Nombre", "Eva"}, {"Apellidos", "Núñez Peña"}});
    d.insert(Schema::variedadFile, "Variedades", {{"Variedad", "Verde"}});
    d.insert(Schema::variedadFile, "Variedades", {{"Variedad", "Ágata"}});
    // HS is the son of half sibs P and Q, whose father is GP; L is its own father.
    ids_ = addPedigree(d, "GP+ GM- M2- P+=GP*GM Q-=GP*M2 HS+=P*Q L+=L*0 LH-=L*M2");
    d.exec(Schema::parejasFile, "UPDATE pajaros SET Variedad = ?, Observaciones = ? WHERE Id_pajaro = ?",
           {QStringLiteral("ágata"), QStringLiteral("Buen cantor"), ids_.value("HS")});
    // A bird whose breeder "ZZ" and variety "Azul raro" have no record in the files above, and
    // whose father, read back in sinCriadorNiVariedad, is HS.
    ids_["fuera"] = d.addBird("ZZ", "7", "2021", 10, ids_.value("HS"), 0, "Azul raro");
    // Opened only after all inserts and updates, so the records it reads include every bird,
    // breeder and variety set up above.
    records_ = std::make_unique<StoreRecords>(std::make_shared<DirectoryLocation>(d.dir()));
}

void tst_FichaPajaro::cleanupTestCase()
{
    // Released in the reverse order of creation, so the reader goes before the data files it
    // reads.
    records_.reset();
    data_.reset();
}

FichaPajaro tst_FichaPajaro::ficha(const QString& nombre)
{
    // A name missing from ids_ gives id 0, for which leer returns nothing (pajaroQueNoEsta), so a
    // misspelled name stops the run here instead of failing quietly.
    const std::optional<FichaPajaro> f = FichaPajaro::leer(ids_.value(nombre), *records_);
    if (!f)
        qFatal("no card for %s", qPrintable(nombre));
    return *f;
}

void tst_FichaPajaro::pajaroConSusDatos()
{
    const FichaPajaro f = ficha("HS");
    QCOMPARE(f.pajaro.id, ids_.value("HS"));
    // The identity text joins licence, ring and year with "|".
    QCOMPARE(f.pajaro.identidad().texto(), QStringLiteral("T|HS|2020"));
    QCOMPARE(f.pajaro.sexo(), Pajaro::Sexo::Macho);
    QCOMPARE(f.pajaro.observaciones, QStringLiteral("Buen cantor"));
    QCOMPARE(f.pajaro.asMacho, ids_.value("P"));
    QCOMPARE(f.pajaro.asHembra, ids_.value("Q"));
    // The variety as the bird has it, and as its keeper spells it.
    QCOMPARE(f.pajaro.variedad, QStringLiteral("ágata"));
    QCOMPARE(f.variedad, std::optional<QString>(QStringLiteral("Ágata")));
    QVERIFY(f.criador);
    QCOMPARE(f.criador->licencia, QStringLiteral("T"));
    QCOMPARE(f.criador->nombre, QStringLiteral("Eva"));
    QCOMPARE(f.criador->apellidos, QStringLiteral("Núñez Peña"));
}

void tst_FichaPajaro::antepasados_data()
{
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QString>("anilla"); // empty: unknown
    QTest::addColumn<int>("veces");
    QTest::addColumn<Pajaro::Sexo>("sexo");

    QTest::newRow("el pájaro") << 0 << "HS" << 1 << Pajaro::Sexo::Macho;
    QTest::newRow("padre") << 1 << "P" << 1 << Pajaro::Sexo::Macho;
    QTest::newRow("madre") << 2 << "Q" << 1 << Pajaro::Sexo::Hembra;
    // P and Q share the father GP, so GP fills both place 3 and place 5, and each of those places
    // counts him twice.
    QTest::newRow("abuelo paterno, repetido") << 3 << "GP" << 2 << Pajaro::Sexo::Macho;
    QTest::newRow("abuela paterna") << 4 << "GM" << 1 << Pajaro::Sexo::Hembra;
    QTest::newRow("abuelo materno, repetido") << 5 << "GP" << 2 << Pajaro::Sexo::Macho;
    QTest::newRow("abuela materna") << 6 << "M2" << 1 << Pajaro::Sexo::Hembra;
    // Places 7 onward are the great-grandparents; every grandparent of HS is a founder, so these
    // places are empty and their sex is never checked.
    for (int i = 7; i < Genealogia::Posiciones; ++i)
        QTest::addRow("bisabuelo %d desconocido", i) << i << "" << 0 << Pajaro::Sexo::Otro;
}

void tst_FichaPajaro::antepasados()
{
    QFETCH(int, posicion);
    QFETCH(QString, anilla);
    QFETCH(int, veces);
    QFETCH(Pajaro::Sexo, sexo);

    const FichaPajaro f = ficha("HS");
    const Antepasado& a = f.antepasados[posicion];
    // An empty ring in a row stands for a place with no bird.
    QCOMPARE(a.pajaro.has_value(), !anilla.isEmpty());
    QCOMPARE(a.veces, veces);
    QCOMPARE(a.repetido(), veces > 1);
    if (a.pajaro) {
        QCOMPARE(a.pajaro->anilla, anilla);
        QCOMPARE(a.pajaro->sexo(), sexo);
    }
}

void tst_FichaPajaro::consanguinidad()
{
    const Consanguinidad::Pair& c = ficha("HS").consanguinidad;
    // One common ancestor, one generation above each parent: 0.5^(1+1+1) = 0.125, the same figure
    // as GP's contribution.
    QCOMPARE(c.coefficient, std::optional<double>(0.125));
    QCOMPARE(c.commonAncestors.size(), 1);
    const Consanguinidad::CommonAncestor& gp = c.commonAncestors.first();
    QCOMPARE(gp.id, ids_.value("GP"));
    QCOMPARE(gp.identity, QStringLiteral("T|GP|2020"));
    QCOMPARE(gp.maleGenerations, QList<int>{1});
    QCOMPARE(gp.femaleGenerations, QList<int>{1});
    QCOMPARE(gp.contribution, 0.125);

    // GP has no parents, so his coefficient is 0 rather than absent.
    QCOMPARE(ficha("GP").consanguinidad.coefficient, std::optional<double>(0.0));
}

// A loop in the parent links: its bird fills the father's line, and there
// is no coefficient, only the link that closes the loop.
void tst_FichaPajaro::bucle()
{
    const FichaPajaro f = ficha("LH");
    QStringList repetidos;
    for (int i = 0; i < Genealogia::Posiciones; ++i)
        if (f.antepasados[i].repetido())
            repetidos << QString::number(i) + QLatin1Char(' ') + f.antepasados[i].pajaro->anilla;
    // L is its own father, so each generation's first place on the father's line (1, 3 and 7,
    // where each index i is followed by 2i+1) holds L again.
    QCOMPARE(repetidos, (QStringList{"1 L", "3 L", "7 L"}));
    QCOMPARE(f.consanguinidad.coefficient, std::nullopt);
    QVERIFY(f.consanguinidad.loop);
    QCOMPARE(f.consanguinidad.loop->identity, QStringLiteral("T|L|2020"));
}

void tst_FichaPajaro::sinCriadorNiVariedad()
{
    const FichaPajaro f = ficha("fuera");
    QCOMPARE(f.pajaro.sexo(), Pajaro::Sexo::Indeterminado);
    QCOMPARE(f.pajaro.variedad, QStringLiteral("Azul raro"));
    QCOMPARE(f.variedad, std::nullopt);
    QCOMPARE(f.criador, std::nullopt);
    // Its father's side is known; its mother is not.
    QCOMPARE(f.antepasados[1].pajaro->anilla, QStringLiteral("HS"));
    QVERIFY(!f.antepasados[2].pajaro);
    // With the mother unknown there is nothing in common between the two sides, so the coefficient
    // is 0.
    QCOMPARE(f.consanguinidad.coefficient, std::optional<double>(0.0));
}

void tst_FichaPajaro::pajaroQueNoEsta()
{
    // 999999 is not among the stored ids, and 0 stands for no bird, so both give no card.
    QCOMPARE(FichaPajaro::leer(999999, *records_).has_value(), false);
    QCOMPARE(FichaPajaro::leer(0, *records_).has_value(), false);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_FichaPajaro)
#include "tst_fichapajaro.moc"
