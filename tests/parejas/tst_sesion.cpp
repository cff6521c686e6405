// The texts of a season's register: its statement, its captions, the
// look-up criteria and the pair search, each also run against a real file.

#include "BusquedaParejas.h"
#include "SesionParejas.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "support/TestData.h"

#include <QTest>

using namespace torvel;
using torvel::test::TestData;

namespace {

// The value of one field over every record that the source yields.
QStringList valores(const TestData& data, const QString& file, const QString& source, const QString& field)
{
    RecordSet rs(Database::open(data.path(file), true), source);
    QStringList out;
    if (rs.recordCount() == 0)
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(field);
    return out;
}

// The records of a source that meet a criterion, by one field, in order.
QStringList encontrados(const TestData& data, const QString& file, const QString& source,
                        const QString& criterion, const QString& field)
{
    RecordSet rs(Database::open(data.path(file), true), source);
    QStringList out;
    // The loop calls findFirst once, then findNext with the same criterion until a find fails, so
    // the fields come in the order the source yields its records. A criterion that matches nothing
    // gives an empty list.
    for (bool found = rs.findFirst(criterion); found; found = rs.findNext(criterion))
        out << rs.text(field);
    return out;
}

} // namespace

// Each slot ending in _data fills a table of rows. The slot of the same name without the suffix
// then runs once for each row and reads that row's columns with QFETCH.
class tst_Sesion : public QObject {
    Q_OBJECT

private slots:
    void sentencia_data();
    void sentencia();
    void sentenciaDeUnaTemporada();
    void titulos_data();
    void titulos();
    void completado_data();
    void completado();
    void busqueda_data();
    void busqueda();
};

void tst_Sesion::sentencia_data()
{
    QTest::addColumn<QString>("criador");
    QTest::addColumn<QString>("aviario");
    QTest::addColumn<QString>("anyo");
    QTest::addColumn<QString>("sentencia");
    // The compared text is exact, so its spacing must stay as it is: "where(" with no space, and
    // ")and" with no space before "and". A change in whitespace alone fails this row.
    QTest::newRow("tal cual") << "AB12" << "Central" << "1999"
                              << "select parejas.* from parejas where(parejas.criador='AB12')and "
                                 "(parejas.aviario='Central') and (parejas.anyo='1999') Order by Parejas.pareja";
    // Every apostrophe in a value is doubled inside its quotes, so O'B becomes 'O''B' and D'Or
    // becomes 'D''Or'.
    QTest::newRow("apóstrofo doblado") << "O'B" << "D'Or" << "2026"
                                       << "select parejas.* from parejas where(parejas.criador='O''B')and "
                                          "(parejas.aviario='D''Or') and (parejas.anyo='2026') Order by "
                                          "Parejas.pareja";
}

void tst_Sesion::sentencia()
{
    QFETCH(QString, criador);
    QFETCH(QString, aviario);
    QFETCH(QString, anyo);
    QFETCH(QString, sentencia);
    QCOMPARE(SesionParejas::sentencia(criador, aviario, anyo), sentencia);
}

// The statement yields the pairs of one season only, ordered by number
// (10 after 9), whatever their letter case or apostrophes.
void tst_Sesion::sentenciaDeUnaTemporada()
{
    TestData data;
    // The helper stores each pair with its cage (Jaula) equal to its pair number. The filter only
    // reads Criador, Aviario and Anyo.
    const auto pareja = [&](const char* criador, const char* aviario, const char* anyo, int numero) {
        data.insert(Schema::parejasFile, "parejas",
                    {{"Criador", criador}, {"Aviario", aviario}, {"Anyo", anyo}, {"Pareja", numero}, {"Jaula", numero}});
    };
    pareja("AB12", "D'Or", "2026", 10);
    pareja("AB12", "D'Or", "2026", 9);
    // This record differs only in letter case and is still expected among the results, so the
    // store's comparison must ignore case. The last three records each differ in a single field
    // (the year, the aviary or the breeder), and each one must be left out.
    pareja("ab12", "d'or", "2026", 1);
    pareja("AB12", "D'Or", "2025", 2);
    pareja("AB12", "Central", "2026", 3);
    pareja("AC30", "D'Or", "2026", 4);

    // The expected order 1, 9, 10 has 10 after 9, so the Pareja column sorts by number rather than
    // by text.
    QCOMPARE(valores(data, Schema::parejasFile, SesionParejas::sentencia("AB12", "D'Or", "2026"), "Pareja"),
             (QStringList{"1", "9", "10"}));
}

void tst_Sesion::titulos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // titulo takes the aviary first, then the breeder, then the year, which is not the argument
    // order of sentencia. The result joins them as "Central, AB12:1999".
    QTest::newRow("ventana") << SesionParejas::titulo("Central", "AB12", "1999") << "PAREJAS Central, AB12:1999";
    // The version text has two spaces between the name and the version.
    QTest::newRow("versión") << SesionParejas::textoVersion() << "Parejas  v2.0.36";
}

void tst_Sesion::titulos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(texto, esperado);
}

void tst_Sesion::completado_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("encontrado"); // the first breeder it finds; empty for none

    // The typed text becomes a prefix pattern with a trailing *. Lower-case "a" finds AB12, the
    // first inserted licence, so the Like match also ignores case.
    QTest::newRow("prefijo") << "a" << "Licencia Like 'a*'" << "AB12";
    QTest::newRow("entero") << "AC30" << "Licencia Like 'AC30*'" << "AC30";
    // Empty input gives '*', which matches every licence, so the first one inserted is found.
    QTest::newRow("vacío: el primero") << "" << "Licencia Like '*'" << "AB12";
    QTest::newRow("ninguno") << "Z" << "Licencia Like 'Z*'" << "";
    QTest::newRow("apóstrofo") << "O'" << "Licencia Like 'O''*'" << "O'B-1";
    // Each wildcard character is wrapped in brackets so it matches only itself. If ? were left
    // unescaped, 'A?*' would find AB12; escaped, "A?" finds no licence.
    QTest::newRow("asterisco literal") << "*" << "Licencia Like '[*]*'" << "*X";
    QTest::newRow("interrogación literal") << "A?" << "Licencia Like 'A[?]*'" << "";
    // Both # and [ are bracketed, so "#[" becomes '[#][[]*'.
    QTest::newRow("almohadilla y corchete") << "#[" << "Licencia Like '[#][[]*'" << "#[1";
}

// The criteria, and what they find among breeders that hold the characters
// of the look-up's pattern.
void tst_Sesion::completado()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, criterio);
    QFETCH(QString, encontrado);

    QCOMPARE(SesionParejas::criterioCriador(tecleado), criterio);
    QCOMPARE(SesionParejas::criterioVariedad(tecleado), QString(criterio).replace("Licencia", "Variedad"));

    TestData data;
    // Each licence is chosen to hold one of the characters the criterion has to escape: an
    // apostrophe, *, # or [.
    for (const char* licencia : {"AB12", "AC30", "O'B-1", "*X", "#[1"})
        data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", licencia}});
    const QStringList hallados = encontrados(data, Schema::criadoresFile, "criadores", criterio, "Licencia");
    // value(0) returns an empty string when nothing is found, which is what the rows that expect
    // no breeder list.
    QCOMPARE(hallados.value(0), encontrado);
}

void tst_Sesion::busqueda_data()
{
    QTest::addColumn<QStringList>("campos"); // pair number, male's ring, female's ring, a young's ring
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QStringList>("parejas"); // the pair numbers found, in order

    QTest::newRow("nada") << QStringList{"", "", "", ""} << "" << QStringList{};
    // The surrounding space is dropped, and the pair number is written unquoted.
    QTest::newRow("pareja") << QStringList{" 2", "", "", ""} << "Pareja = 2" << QStringList{"2"};
    // A pair number that is not a whole number adds no condition.
    QTest::newRow("pareja no entera") << QStringList{"2.5", "", "", ""} << "" << QStringList{};
    QTest::newRow("macho") << QStringList{"", "m1", "", ""} << "Macho_anilla = 'm1'" << QStringList{"1"};
    QTest::newRow("hembra con apóstrofo") << QStringList{"", "", "H'2", ""} << "Hembra_anilla = 'H''2'"
                                          << QStringList{"2"};
    // The conditions are joined with " and " in field order: pair first, then male.
    QTest::newRow("macho y pareja") << QStringList{"1", "M1", "", ""} << "Pareja = 1 and Macho_anilla = 'M1'"
                                    << QStringList{"1"};
    QTest::newRow("macho de otra pareja") << QStringList{"2", "M1", "", ""} << "Pareja = 2 and Macho_anilla = 'M1'"
                                          << QStringList{};
    // A null expected criterion means only the opening of the generated text is checked, because a
    // ring search spans several clutch fields.
    QTest::newRow("cría sola") << QStringList{"", "", "", "7"} << QString() << QStringList{"3"};
    QTest::newRow("cría primera") << QStringList{"", "", "", "10"} << QString() << QStringList{"1"};
    QTest::newRow("cría en medio") << QStringList{"", "", "", "11"} << QString() << QStringList{"1"};
    // Ring 12 is in clutch 1 of pair 1 and in clutch 7 of pair 2, so the search reaches at least
    // as far as clutch 7.
    QTest::newRow("cría última, puesta 7") << QStringList{"", "", "", "12"} << QString() << QStringList{"1", "2"};
    // "1" must not match 10, 11, 12 or "1*". A ring is matched only as a whole entry in a
    // |-separated list.
    QTest::newRow("parte de una anilla no") << QStringList{"", "", "", "1"} << QString() << QStringList{};
    // "1*" is taken literally. It finds only pair 3, not pairs 1 and 2, whose rings start with 1.
    QTest::newRow("comodín literal") << QStringList{"", "", "", "1*"} << QString() << QStringList{"3"};
}

// Pairs 1 to 3 with rings in several clutches; a ring is found whole, in
// any clutch, never as a part of another ring.
void tst_Sesion::busqueda()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, criterio);
    QFETCH(QStringList, parejas);

    const QString hecho = BusquedaParejas::criterio(campos[0], campos[1], campos[2], campos[3]);
    // isNull separates QString(), which skips the exact comparison, from "", which requires an
    // empty criterion.
    if (!criterio.isNull())
        QCOMPARE(hecho, criterio);
    else
        QVERIFY(hecho.startsWith("(Anillas_puesta1 = '"));

    TestData data;
    data.insert(Schema::parejasFile, "parejas",
                {{"Pareja", 1}, {"Macho_anilla", "M1"}, {"Hembra_anilla", "H1"}, {"Anillas_puesta1", "10|11|12"}});
    data.insert(Schema::parejasFile, "parejas",
                {{"Pareja", 2}, {"Macho_anilla", "M2"}, {"Hembra_anilla", "H'2"}, {"Anillas_puesta7", "4|12"}});
    data.insert(Schema::parejasFile, "parejas",
                {{"Pareja", 3}, {"Anillas_puesta2", "7"}, {"Anillas_puesta3", "1*|x"}});
    if (hecho.isEmpty()) {
        QVERIFY(parejas.isEmpty());
        return;
    }
    // The season statement here has no filter but is ordered by pair number, so the pairs that are
    // found come back in number order.
    const QString temporada = QStringLiteral("select parejas.* from parejas Order by Parejas.pareja");
    QCOMPARE(encontrados(data, Schema::parejasFile, temporada, hecho, "Pareja"), parejas);
}

QTEST_MAIN(tst_Sesion)
#include "tst_sesion.moc"
