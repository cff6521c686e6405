// The arithmetic of the clutches: counts read from text and written back,
// the hatching date, the stored ring text, the totals and the grade.

#include "domain/Puestas.h"

#include <QTest>

using namespace torvel;

using Puesta = Puestas::Puesta;
using Temporada = std::array<Puesta, Puestas::cuantas>;

// Registers the season's array of clutches so that totales_data can use it as a column type.
Q_DECLARE_METATYPE(Temporada)
Q_DECLARE_METATYPE(Puesta)
Q_DECLARE_METATYPE(torvel::Rgb)

namespace QTest {
// Lets QCOMPARE print a mismatching Rgb as "rgb(r, g, b)"; the text is copied with qstrdup because
// QTest frees it with delete[].
template <>
char* toString(const torvel::Rgb& c)
{
    return qstrdup(QStringLiteral("rgb(%1, %2, %3)").arg(c.red).arg(c.green).arg(c.blue).toUtf8().constData());
}
} // namespace QTest

class tst_Puestas : public QObject {
    Q_OBJECT

private slots:
    void numero_data();
    void numero();
    void cuenta_data();
    void cuenta();
    void nacidos_data();
    void nacidos();
    void avisoCuentas();
    void conSigno_data();
    void conSigno();
    void fechaEclosion_data();
    void fechaEclosion();
    void separarAnillas_data();
    void separarAnillas();
    void unirAnillas();
    void calificacion_data();
    void calificacion();
    void totales_data();
    void totales();
    void leer_data();
    void leer();
};

void tst_Puestas::numero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    // numero reads the number at the start of the text, after any blanks, and stops at the first
    // character that cannot continue it; with no number it gives 0.
    QTest::newRow("vacío") << "" << 0.0;
    QTest::newRow("cifras") << "12" << 12.0;
    QTest::newRow("cifra y letra") << "7x" << 7.0;
    QTest::newRow("letra primero") << "x7" << 0.0;
    QTest::newRow("blancos delante") << "   4" << 4.0;
    // A leading blank is the form conSigno writes for non-negative numbers, so the text it writes
    // reads back as the same value.
    QTest::newRow("forma con signo") << " 4" << 4.0;
    QTest::newRow("negativo") << "-3" << -3.0;
    QTest::newRow("decimal con punto") << "2.5" << 2.5;
    // Only a point is taken as the decimal mark, so "2,5" stops at the comma and gives 2.
    QTest::newRow("coma no es decimal") << "2,5" << 2.0;
    QTest::newRow("sólo un punto") << "." << 0.0;
    QTest::newRow("blanco entre cifras") << "1 2" << 1.0;
}

void tst_Puestas::numero()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(Puestas::numero(texto), valor);
}

void tst_Puestas::cuenta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<int>("valor");
    // cuenta is stricter than numero: it takes only digits with optional blanks around them, from
    // 0 to 9999, and blank text counts as 0.
    QTest::newRow("vacía") << "" << true << 0;
    QTest::newRow("blancos") << "   " << true << 0;
    QTest::newRow("cero") << "0" << true << 0;
    QTest::newRow("cifras") << "12" << true << 12;
    QTest::newRow("forma con signo") << " 4" << true << 4;
    QTest::newRow("blancos alrededor") << " 7 " << true << 7;
    QTest::newRow("ceros delante") << "00012" << true << 12;
    QTest::newRow("el máximo") << "9999" << true << 9999;
    QTest::newRow("uno más") << "10000" << false << 0;
    // A run of digits far beyond any integer width must be rejected, not wrapped around.
    QTest::newRow("2000 cifras") << QString(2000, QLatin1Char('9')) << false << 0;
    QTest::newRow("exponente") << "1e9" << false << 0;
    QTest::newRow("negativo") << "-5" << false << 0;
    // Unlike numero, cuenta rejects any sign, even "+".
    QTest::newRow("con más") << "+5" << false << 0;
    QTest::newRow("letras") << "abc" << false << 0;
    QTest::newRow("cifra y letra") << "7x" << false << 0;
    QTest::newRow("decimal") << "2.5" << false << 0;
    QTest::newRow("blanco entre cifras") << "1 2" << false << 0;
    // U+0663 is a decimal digit from another script; only ASCII digits make a count.
    QTest::newRow("cifras de otra escritura") << QStringLiteral("\u0663") << false << 0;
}

void tst_Puestas::cuenta()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QFETCH(int, valor);
    const std::optional<int> c = Puestas::cuenta(texto);
    QCOMPARE(c.has_value(), valida);
    // cuentaOCero gives 0 whenever cuenta rejects the text, so the expected value is 0 on every
    // invalid row.
    QCOMPARE(Puestas::cuentaOCero(texto), valor);
    // A warning is expected exactly when the text is no count.
    QCOMPARE(Puestas::avisoCuenta(QStringLiteral("Huevos"), texto).isEmpty(), valida);
}

void tst_Puestas::nacidos_data()
{
    QTest::addColumn<QString>("huevos");
    QTest::addColumn<QString>("hueros");
    QTest::addColumn<QString>("nacidos");
    // nacidos is huevos minus hueros, written back in conSigno form: 5 - 1 = 4, shown as " 4".
    QTest::newRow("cifras") << "5" << "1" << " 4";
    QTest::newRow("vacías") << "" << "" << " 0";
    // The difference may be negative: 1 - 3 = -2.
    QTest::newRow("más hueros que huevos") << "1" << "3" << "-2";
    QTest::newRow("ceros delante y blancos") << "0012" << " 2 " << " 10";
    // A text that is no count counts for nothing.
    QTest::newRow("exponente") << "1e9" << "" << " 0";
    QTest::newRow("2000 cifras") << QString(2000, QLatin1Char('7')) << "" << " 0";
    QTest::newRow("huevos negativos") << "-5" << "" << " 0";
    // "-5" is no count, so hueros count 0 and 5 - 0 = 5.
    QTest::newRow("hueros negativos") << "5" << "-5" << " 5";
    // "abc" counts 0 eggs, so 0 - 1 = -1.
    QTest::newRow("letras") << "abc" << "1" << "-1";
    QTest::newRow("cifra y letra") << "7x" << "" << " 0";
}

void tst_Puestas::nacidos()
{
    QFETCH(QString, huevos);
    QFETCH(QString, hueros);
    QFETCH(QString, nacidos);
    QCOMPARE(Puestas::nacidos(huevos, hueros), nacidos);
}

// One line per box whose text is no count, what was typed shown (cut when
// long), and nothing when every count is one.
void tst_Puestas::avisoCuentas()
{
    // " 1" and the empty text are both valid counts, so no warning at all.
    QCOMPARE(Puestas::avisoCuentas("5", " 1", ""), QString());
    // The three texts are checked as Huevos, Hueros and Bajas, in that order; "2" is valid, so
    // only the first and third get a line, separated by a newline.
    QCOMPARE(Puestas::avisoCuentas("1e9", "2", "-5"),
             QStringLiteral("Huevos: «1e9» no es un número entero de 0 a 9999; no se cuenta en los nacidos ni en "
                            "los totales.\n"
                            "Bajas: «-5» no es un número entero de 0 a 9999; no se cuenta en los nacidos ni en los "
                            "totales."));
    // 2000 typed digits must be cut to a short warning that begins with what was typed and marks
    // the cut with "…".
    const QString largo = Puestas::avisoCuenta(QStringLiteral("Hueros"), QString(2000, QLatin1Char('7')));
    QVERIFY2(largo.size() < 300, qPrintable(largo));
    QVERIFY(largo.startsWith(QStringLiteral("Hueros: «777")));
    QVERIFY(largo.contains(QStringLiteral("…")));
}

void tst_Puestas::conSigno_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // A blank takes the place of the plus sign for zero and positive values, so signed and
    // unsigned numbers line up.
    QTest::newRow("cero") << 0.0 << " 0";
    QTest::newRow("positivo") << 4.0 << " 4";
    QTest::newRow("dos cifras") << 12.0 << " 12";
    QTest::newRow("negativo") << -2.0 << "-2";
    // The fraction is kept, with a point as its mark.
    QTest::newRow("decimal") << 3.5 << " 3.5";
}

void tst_Puestas::conSigno()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(Puestas::conSigno(valor), texto);
}

void tst_Puestas::fechaEclosion_data()
{
    QTest::addColumn<QString>("puesta");
    QTest::addColumn<QString>("eclosion");
    // The hatching date is the laying date plus 13 days: 25/12/1999 + 13 crosses the year to
    // 07/01/2000.
    QTest::newRow("cambio de año") << "25/12/1999" << "07/01/2000";
    // 2024 is a leap year, so 20 February + 13 = 33, less 29 days, which gives 4 March.
    QTest::newRow("bisiesto") << "20/02/2024" << "04/03/2024";
    QTest::newRow("sin ceros") << "5/3/2026" << "18/03/2026";
    // A two-digit year is taken as 20xx, so 26 becomes 2026.
    QTest::newRow("año de dos cifras") << "01/04/26" << "14/04/2026";
    QTest::newRow("guiones") << "01-04-2026" << "14/04/2026";
    QTest::newRow("blancos alrededor") << " 01/04/2026 " << "14/04/2026";
    QTest::newRow("vacía") << "" << "";
    QTest::newRow("una palabra") << "ayer" << "";
    // A day the month does not have gives no date, not a rolled-over one.
    QTest::newRow("día imposible") << "31/02/2026" << "";
    // Day and month are never swapped to fit: with 25 as the month this is not a date.
    QTest::newRow("mes y día al revés") << "04/25/2026" << "";
    // Year-first input is also accepted, with dashes or slashes and with or without leading zeros.
    QTest::newRow("año primero con guiones") << "2026-03-05" << "18/03/2026";
    QTest::newRow("año primero con barras") << "2026/03/05" << "18/03/2026";
    QTest::newRow("año primero sin ceros") << "2026-3-5" << "18/03/2026";
    QTest::newRow("año primero, mes imposible") << "2026-13-05" << "";
}

void tst_Puestas::fechaEclosion()
{
    QFETCH(QString, puesta);
    QFETCH(QString, eclosion);
    QCOMPARE(Puestas::fechaEclosion(puesta), eclosion);
}

void tst_Puestas::separarAnillas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("anillas");
    // The text is split on "|", and a last empty piece is dropped, so "" gives no rings, "A|"
    // gives only "A" and "|" gives one empty ring.
    QTest::newRow("vacío") << "" << QStringList{};
    QTest::newRow("una") << "A" << QStringList{"A"};
    QTest::newRow("tres") << "A|B|C" << QStringList{"A", "B", "C"};
    // Empty pieces in the middle are kept, so each ring stays in its place.
    QTest::newRow("hueco en medio") << "A||B" << QStringList{"A", "", "B"};
    QTest::newRow("barra al final") << "A|" << QStringList{"A"};
    QTest::newRow("barra al principio") << "|A" << QStringList{"", "A"};
    QTest::newRow("sólo una barra") << "|" << QStringList{""};
    QTest::newRow("blancos dentro") << "12 34|E 5" << QStringList{"12 34", "E 5"};
}

void tst_Puestas::separarAnillas()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, anillas);
    QCOMPARE(Puestas::separarAnillas(texto), anillas);
}

// Joining is the inverse of the split for every list that does not end in
// an empty ring; "A|" loses its last "|" on the way back.
void tst_Puestas::unirAnillas()
{
    // Rings are joined with "|", empty ones included.
    QCOMPARE(Puestas::unirAnillas({"A", "", "B"}), QStringLiteral("A||B"));
    QCOMPARE(Puestas::unirAnillas({}), QString());
    for (const QString& texto : {QStringLiteral("A|B|C"), QStringLiteral("A||B"), QStringLiteral("|A")})
        QCOMPARE(Puestas::unirAnillas(Puestas::separarAnillas(texto)), texto);
    // separarAnillas dropped the trailing empty piece, so joining gives "A" instead of "A|".
    QCOMPARE(Puestas::unirAnillas(Puestas::separarAnillas(QStringLiteral("A|"))), QStringLiteral("A"));
}

void tst_Puestas::calificacion_data()
{
    QTest::addColumn<int>("cociente");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Rgb>("fondo");
    const Rgb verde{0, 255, 0}, amarillo{255, 255, 0}, rojo{255, 0, 0};
    // The quotient grades: 4 or more Excelente, 3 Buena (both green), 2 Regular (yellow), 1 Mala
    // and 0 or less MUY MALA (both red).
    QTest::newRow("5") << 5 << "Excelente" << verde;
    QTest::newRow("4") << 4 << "Excelente" << verde;
    QTest::newRow("3") << 3 << "Buena" << verde;
    QTest::newRow("2") << 2 << "Regular" << amarillo;
    QTest::newRow("1") << 1 << "Mala" << rojo;
    QTest::newRow("0") << 0 << "MUY MALA" << rojo;
    QTest::newRow("-1") << -1 << "MUY MALA" << rojo;
}

void tst_Puestas::calificacion()
{
    QFETCH(int, cociente);
    QFETCH(QString, texto);
    QFETCH(Rgb, fondo);
    const Puestas::Calificacion c = Puestas::calificacion(cociente);
    QCOMPARE(c.texto, texto);
    QCOMPARE(c.fondo, fondo);
}

void tst_Puestas::totales_data()
{
    QTest::addColumn<Temporada>("puestas");
    // Puestas, huevos, hueros, nacidos, bajas, pájaros, in that order.
    QTest::addColumn<QStringList>("cuentas");
    QTest::addColumn<QStringList>("anillas");
    QTest::addColumn<QString>("calificacion");

    const QString fecha = QStringLiteral("01/03/2026");
    Temporada dos{};
    // A clutch's fields are date, eggs, clear eggs, losses and rings, as leer_data shows.
    dos[0] = {fecha, "6", "1", "1", "A|B|C|D"};
    dos[1] = {fecha, "4", "1", "", "E|F|G"};
    // Eggs 6 + 4 = 10, clear eggs 2, hatched 8, losses 1, live 7; 7 / 2 = 3.5 is graded Buena, so
    // the fraction is dropped before grading.
    QTest::newRow("dos puestas, 7 / 2 = 3.5") << dos << QStringList{"2", " 10", " 2", " 8", " 1", " 7"}
                                              << QStringList{"A", "B", "C", "D", "E", "F", "G"} << "Buena";

    Temporada tres{};
    tres[0] = {fecha, "5", "1", "", "A|B|C|D"};
    tres[1] = {fecha, "4", "", "", "E|F|G|H"};
    tres[2] = {fecha, "4", "0", "", "I|J|K|L"};
    // 13 eggs less 1 clear egg gives 12 hatched, no losses, 12 live; 12 / 3 = 4 is Excelente.
    QTest::newRow("tres puestas, 12 vivos")
        << tres << QStringList{"3", " 13", " 1", " 12", " 0", " 12"}
        << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"} << "Excelente";

    // Counts that are no counts add nothing: 5 eggs in three clutches.
    Temporada malas{};
    malas[0] = {fecha, "1e9", "", "", ""};
    malas[1] = {fecha, "5", "-5", "abc", ""};
    malas[2] = {fecha, QString(2000, QLatin1Char('9')), "7x", "", ""};
    // Only the "5" is a count: 5 eggs, 5 hatched, 5 live, and 5 / 3 = 1 gives Mala.
    QTest::newRow("cuentas que no son números") << malas << QStringList{"3", " 5", " 0", " 5", " 0", " 5"}
                                                << QStringList{} << "Mala";

    Temporada ninguna{};
    ninguna[0] = {"", "5", "1", "", "A"};
    // An undated clutch is not counted at all, and with no dated clutch every total is empty text
    // instead of " 0".
    QTest::newRow("sin fecha no cuenta") << ninguna << QStringList{"0", "", "", "", "", ""} << QStringList{}
                                         << "MUY MALA";

    Temporada vacia{};
    vacia[0] = {fecha, "", "", "", ""};
    // A dated but empty clutch counts as one clutch with zeros, and 0 live birds grade MUY MALA.
    QTest::newRow("una fechada sin crías") << vacia << QStringList{"1", " 0", " 0", " 0", " 0", " 0"}
                                           << QStringList{} << "MUY MALA";

    // Clutches 1 and 3 dated, 2 not: clutch 3 counts and the empty clutch 2
    // does not.
    Temporada salteada{};
    salteada[0] = {fecha, "4", "0", "0", "A|B|C|D"};
    salteada[1] = {"", "", "", "", ""};
    salteada[2] = {"12/04/2026", "5", "1", "0", "E|F|G|H"};
    // The undated clutch 2 is skipped without ending the count: 4 + 5 = 9 eggs, 1 clear egg, 8
    // hatched and live, and 8 / 2 = 4 gives Excelente.
    QTest::newRow("puestas 1 y 3") << salteada << QStringList{"2", " 9", " 1", " 8", " 0", " 8"}
                                   << QStringList{"A", "B", "C", "D", "E", "F", "G", "H"} << "Excelente";

    Temporada blancos{};
    blancos[0] = {fecha, "3", "0", "0", "A|B|C"};
    blancos[1] = {"   ", "9", "0", "0", ""};
    // A date of only blanks leaves the clutch undated, so its 9 eggs are ignored: 3 live / 1 = 3,
    // Buena.
    QTest::newRow("fecha en blanco") << blancos << QStringList{"1", " 3", " 0", " 3", " 0", " 3"}
                                     << QStringList{"A", "B", "C"} << "Buena";

    // More young lost than hatched: the quotient is negative.
    Temporada perdidas{};
    perdidas[0] = {fecha, "2", "0", "3", ""};
    // 2 hatched less 3 losses gives -1 live, and -1 / 1 grades MUY MALA.
    QTest::newRow("cociente negativo") << perdidas << QStringList{"1", " 2", " 0", " 2", " 3", "-1"}
                                       << QStringList{} << "MUY MALA";

    Temporada mala{};
    mala[0] = {fecha, "3", "1", "1", "A"};
    mala[1] = {fecha, "4", "0", "1", "B|C|D"};
    mala[2] = {fecha, "2", "2", "0", ""};
    // Eggs 3 + 4 + 2 = 9, clear eggs 1 + 0 + 2 = 3, hatched 6, losses 2, live 4; 4 / 3 = 1 gives
    // Mala.
    QTest::newRow("4 vivos en 3 puestas") << mala << QStringList{"3", " 9", " 3", " 6", " 2", " 4"}
                                          << QStringList{"A", "B", "C", "D"} << "Mala";

    Temporada regular{};
    regular[0] = {fecha, "3", "1", "0", "A|B"};
    // 3 - 1 = 2 live in one clutch, so the quotient is 2, Regular.
    QTest::newRow("2 vivos en 1 puesta") << regular << QStringList{"1", " 3", " 1", " 2", " 0", " 2"}
                                         << QStringList{"A", "B"} << "Regular";
}

void tst_Puestas::totales()
{
    QFETCH(Temporada, puestas);
    QFETCH(QStringList, cuentas);
    QFETCH(QStringList, anillas);
    QFETCH(QString, calificacion);

    const Puestas::Totales t = Puestas::totales(puestas);
    // The number of clutches is an int; the other totals are texts in conSigno form.
    QCOMPARE((QStringList{QString::number(t.puestas), t.huevos, t.hueros, t.nacidos, t.bajas, t.pajaros}), cuentas);
    QCOMPARE(t.anillas, anillas);
    QCOMPARE(t.calificacion.texto, calificacion);
    // The numbers are the texts' (0 where no clutch is dated).
    const Puestas::Cuentas& n = t.cuentas;
    // The numeric totals must equal what numero reads from their texts; an empty text reads as 0,
    // matching the zeros kept when no clutch is dated.
    QCOMPARE((QList<double>{double(n.huevos), double(n.hueros), double(n.nacidos), double(n.bajas), double(n.pajaros)}),
             (QList<double>{Puestas::numero(t.huevos), Puestas::numero(t.hueros), Puestas::numero(t.nacidos),
                            Puestas::numero(t.bajas), Puestas::numero(t.pajaros)}));
}

void tst_Puestas::leer_data()
{
    QTest::addColumn<Puesta>("puesta");
    QTest::addColumn<bool>("fechada");
    QTest::addColumn<QDate>("fechaPuesta");  // invalid: no date
    QTest::addColumn<QDate>("eclosion");
    QTest::addColumn<QString>("validas");    // huevos, hueros, bajas: "s" a count, "n" none
    QTest::addColumn<int>("nacidos");
    QTest::addColumn<int>("vivos");
    QTest::addColumn<QStringList>("anillas");

    // Hatched = 5 - 1 = 4 and live = 4 - 1 = 3; hatching is 13 days after the laying date.
    QTest::newRow("completa") << Puesta{"25/12/1999", "5", "1", "1", "A|B|C"} << true << QDate(1999, 12, 25)
                              << QDate(2000, 1, 7) << "sss" << 4 << 3 << QStringList{"A", "B", "C"};
    QTest::newRow("vacía") << Puesta{} << false << QDate() << QDate() << "sss" << 0 << 0 << QStringList{};
    // A date box that holds a word still dates the clutch for the totals.
    QTest::newRow("fecha que no es fecha") << Puesta{"ayer", "3", "", "", ""} << true << QDate() << QDate() << "sss"
                                           << 3 << 3 << QStringList{};
    QTest::newRow("sólo blancos en la fecha") << Puesta{"   ", "3", "", "", ""} << false << QDate() << QDate()
                                              << "sss" << 3 << 3 << QStringList{};
    QTest::newRow("año primero") << Puesta{"2026-03-05", "", "", "", ""} << true << QDate(2026, 3, 5)
                                 << QDate(2026, 3, 18) << "sss" << 0 << 0 << QStringList{};
    // What is no count counts 0 and says so.
    QTest::newRow("cuentas que no lo son") << Puesta{"01/04/2026", "7x", "-1", "1e9", "A"} << true
                                           << QDate(2026, 4, 1) << QDate(2026, 4, 14) << "nnn" << 0 << 0
                                           << QStringList{"A"};
    // Live is hatched less losses and may go negative: 2 - 3 = -1.
    QTest::newRow("más bajas que nacidos") << Puesta{"01/04/2026", "2", "0", "3", ""} << true << QDate(2026, 4, 1)
                                           << QDate(2026, 4, 14) << "sss" << 2 << -1 << QStringList{};
    QTest::newRow("más hueros que huevos") << Puesta{"01/04/2026", "1", "3", "", ""} << true << QDate(2026, 4, 1)
                                           << QDate(2026, 4, 14) << "sss" << -2 << -2 << QStringList{};
}

void tst_Puestas::leer()
{
    QFETCH(Puesta, puesta);
    QFETCH(bool, fechada);
    QFETCH(QDate, fechaPuesta);
    QFETCH(QDate, eclosion);
    QFETCH(QString, validas);
    QFETCH(int, nacidos);
    QFETCH(int, vivos);
    QFETCH(QStringList, anillas);

    const Puestas::PuestaLeida l = Puestas::leer(puesta);
    QCOMPARE(l.fechada, fechada);
    // value_or turns an absent date into an invalid QDate, the form the columns use for no date.
    QCOMPARE(l.fechaPuesta.value_or(QDate()), fechaPuesta);
    QCOMPARE(l.fechaEclosion.value_or(QDate()), eclosion);
    // The hatching date is the one the clutch tab shows.
    QCOMPARE(l.fechaEclosion ? l.fechaEclosion->toString("dd/MM/yyyy") : QString(), Puestas::fechaEclosion(puesta.fecha));
    const QString v = QString(l.huevos ? "s" : "n") + (l.hueros ? "s" : "n") + (l.bajas ? "s" : "n");
    QCOMPARE(v, validas);
    QCOMPARE(l.cuentasValidas(), validas == QLatin1String("sss"));
    QCOMPARE(l.nacidos, nacidos);
    // The hatched count, written by conSigno, must match the text that nacidos builds from the
    // same two boxes.
    QCOMPARE(Puestas::conSigno(l.nacidos), Puestas::nacidos(puesta.huevos, puesta.hueros));
    QCOMPARE(l.vivos, vivos);
    QCOMPARE(l.anillas, anillas);
}

// Runs the tests with no application object, since nothing here needs an event loop or a GUI.
QTEST_APPLESS_MAIN(tst_Puestas)
#include "tst_puestas.moc"
