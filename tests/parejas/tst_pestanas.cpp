// The tabs of the register: entering a clutch (young hatched, rings and the
// two checks), the hatching date and the young hatched while typing, the
// rings written back when a clutch is left, and the totals with the grade.

#include "Ventana.h"
#include "domain/Puestas.h"
#include "support/ScriptedPrompts.h"

#include <QAction>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kErrorEntrada = QStringLiteral("¡Existe un error de entrada de datos, por favor corrijalo!");
const QString kNoCorresponden = QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos");

// The fields of clutch n (1 to 7) of a pair.
QVariantMap puesta(int n, const QString& fecha, const QString& huevos, const QString& hueros, const QString& bajas,
                   const QString& anillas)
{
    const QString s = QString::number(n);
    return {{"Fecha_puesta" + s, fecha},
            {"Huevos_puesta" + s, huevos},
            {"Hueros_puesta" + s, hueros},
            {"Bajas_puesta" + s, bajas},
            {"Anillas_puesta" + s, anillas}};
}

QVariantMap unir(QVariantMap a, const QVariantMap& b)
{
    a.insert(b);
    return a;
}

} // namespace

class tst_Pestanas : public QObject {
    Q_OBJECT

private slots:
    void entrarEnUnaPuesta_data();
    void entrarEnUnaPuesta();
    void fechaDeEclosion_data();
    void fechaDeEclosion();
    void nacidosAlDejarLosHueros();
    void cuentaQueNoEsNumero_data();
    void cuentaQueNoEsNumero();
    void salirDeUnaPuesta_data();
    void salirDeUnaPuesta();
    void moverEnUnaPuestaNoCambiaAnillas();
    void totales_data();
    void totales();
    void moverEnLosTotales();
};

void tst_Pestanas::entrarEnUnaPuesta_data()
{
    QTest::addColumn<QStringList>("puesta"); // eggs, clear eggs, young lost, ring text
    QTest::addColumn<QString>("nacidos");
    QTest::addColumn<QStringList>("anillas");
    QTest::addColumn<QStringList>("mensajes");

    QTest::newRow("cuadra") << QStringList{"5", "1", "1", "A|B|C"} << " 4" << QStringList{"A", "B", "C"}
                            << QStringList{};
    QTest::newRow("falta una anilla") << QStringList{"5", "1", "1", "A|B"} << " 4" << QStringList{"A", "B"}
                                      << QStringList{kNoCorresponden};
    QTest::newRow("más bajas que nacidos") << QStringList{"2", "0", "3", ""} << " 2" << QStringList{}
                                           << QStringList{kErrorEntrada, kNoCorresponden};
    QTest::newRow("vacía") << QStringList{"", "", "", ""} << " 0" << QStringList{} << QStringList{};
    QTest::newRow("anilla vacía en medio") << QStringList{"3", "", "", "A||B"} << " 3" << QStringList{"A", "", "B"}
                                           << QStringList{};
    // Counts are whole numbers: any other text is told and counts for nothing.
    QTest::newRow("cuentas con letras")
        << QStringList{"4 huevos", "1x", "", "A|B|C"} << " 0" << QStringList{"A", "B", "C"}
        << QStringList{QStringLiteral("Huevos: «4 huevos» no es un número entero de 0 a 9999; no se cuenta en los "
                                      "nacidos ni en los totales.\n"
                                      "Hueros: «1x» no es un número entero de 0 a 9999; no se cuenta en los nacidos "
                                      "ni en los totales."),
                       kNoCorresponden};
    QTest::newRow("bajas negativas") << QStringList{"3", "", "-5", "A|B|C"} << " 3" << QStringList{"A", "B", "C"}
                                     << QStringList{QStringLiteral("Bajas: «-5» no es un número entero de 0 a 9999; "
                                                                   "no se cuenta en los nacidos ni en los totales.")};
}

// Clutch 3 of the pair: its tab shows the young hatched and its rings, and
// tells of young lost beyond those hatched and of rings that do not match.
void tst_Pestanas::entrarEnUnaPuesta()
{
    QFETCH(QStringList, puesta);
    QFETCH(QString, nacidos);
    QFETCH(QStringList, anillas);
    QFETCH(QStringList, mensajes);

    TestData data;
    anadirPareja(data, 1, ::puesta(3, "01/03/1999", puesta[0], puesta[1], puesta[2], puesta[3]));
    auto w = abrirParejas();
    QVERIFY(w);
    ScriptedPrompts prompts;
    for (const QString& m : mensajes)
        prompts.expectMessage(m, Prompts::Answer::Ok, QStringLiteral("Parejas"));
    SSTab1(*w)->setCurrentIndex(4);
    QVERIFY(prompts.allShown());
    for (const Prompts::Message& m : prompts.messages())
        QCOMPARE(m.icon, Prompts::Icon::None);

    QCOMPARE(caja(*w, "txtNacidos", 2)->text(), nacidos);
    QCOMPARE(filas(lista(*w, "lstAnillas_2")), anillas);
    QCOMPARE(etiqueta(*w, "lblFechaEclosion_2")->text(), QStringLiteral("14/03/1999"));
    QVERIFY(command(*w, "Anillas")->isEnabled());
    SSTab1(*w)->setCurrentIndex(1);
    QVERIFY(!command(*w, "Anillas")->isEnabled());
    SSTab1(*w)->setCurrentIndex(8);
    QVERIFY(command(*w, "Anillas")->isEnabled());
    SSTab1(*w)->setCurrentIndex(0);
    QVERIFY(!command(*w, "Anillas")->isEnabled());
    QCOMPARE(w->commandState(), int(Browsing)); // the tabs are no state of the commands
}

void tst_Pestanas::fechaDeEclosion_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("eclosion");
    QTest::newRow("fin de año") << "25/12/1999" << "07/01/2000";
    QTest::newRow("una palabra") << "ayer" << "";
    QTest::newRow("vacía") << "" << "";
    QTest::newRow("año primero") << "2026-03-05" << "18/03/2026";
}

// Typing the laying date and leaving the box shows the hatching date; the
// date is stored as typed.
void tst_Pestanas::fechaDeEclosion()
{
    ScriptedPrompts sinMensajes;
    QFETCH(QString, fecha);
    QFETCH(QString, eclosion);

    TestData data;
    anadirPareja(data, 1, puesta(1, "01/01/1999", "", "", "", ""));
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    SSTab1(*w)->setCurrentIndex(2);
    QCOMPARE(etiqueta(*w, "lblFechaEclosion_0")->text(), QStringLiteral("14/01/1999"));
    QLineEdit* box = caja(*w, "txtFechaPuesta", 0);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("01/01/1999"));
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, fecha);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(etiqueta(*w, "lblFechaEclosion_0")->text(), eclosion);
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(guardado(data, 1, "Fecha_puesta1").toString(), fecha);
}

// The young hatched follow the clear eggs when that box is left, not the
// eggs; Enter walks date, eggs, clear eggs, young lost, and on to the tabs.
void tst_Pestanas::nacidosAlDejarLosHueros()
{
    ScriptedPrompts sinMensajes;
    TestData data;
    anadirPareja(data, 1, puesta(2, "", "3", "0", "", "A|B|C"));
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    SSTab1(*w)->setCurrentIndex(3);
    QCOMPARE(caja(*w, "txtNacidos", 1)->text(), QStringLiteral(" 3"));

    caja(*w, "txtFechaPuesta", 1)->setFocus();
    QTest::keyClicks(caja(*w, "txtFechaPuesta", 1), "02/02/1999");
    QTest::keyClick(caja(*w, "txtFechaPuesta", 1), Qt::Key_Return);
    QLineEdit* huevos = caja(*w, "txtHuevos", 1);
    QTRY_VERIFY(huevos->hasFocus());
    QCOMPARE(huevos->selectedText(), QStringLiteral("3"));
    QTest::keyClicks(huevos, "6");
    QTest::keyClick(huevos, Qt::Key_Return);
    QCOMPARE(caja(*w, "txtNacidos", 1)->text(), QStringLiteral(" 3"));
    QLineEdit* hueros = caja(*w, "txtHueros", 1);
    QTRY_VERIFY(hueros->hasFocus());
    QTest::keyClicks(hueros, "2");
    QTest::keyClick(hueros, Qt::Key_Return);
    QCOMPARE(caja(*w, "txtNacidos", 1)->text(), QStringLiteral(" 4"));
    QTRY_VERIFY(caja(*w, "txtBajas", 1)->hasFocus());
    QTest::keyClick(caja(*w, "txtBajas", 1), Qt::Key_Return);
    QTRY_VERIFY(SSTab1(*w)->hasFocus() || SSTab1(*w)->isAncestorOf(QApplication::focusWidget()));

    // The re-read enters the clutch again: four young, three rings.
    // The re-read and the move to the last pair enter the clutch again:
    // four young, three rings.
    sinMensajes.expectMessage(kNoCorresponden).expectMessage(kNoCorresponden);
    QVERIFY(trigger(*w, "mnuRefresh"));
    QVERIFY(sinMensajes.allShown());
    QCOMPARE(guardado(data, 1, "Huevos_puesta2").toString(), QStringLiteral("6"));
    QCOMPARE(guardado(data, 1, "Hueros_puesta2").toString(), QStringLiteral("2"));
    QCOMPARE(guardado(data, 1, "Fecha_puesta2").toString(), QStringLiteral("02/02/1999"));
}

void tst_Pestanas::cuentaQueNoEsNumero_data()
{
    QTest::addColumn<QString>("huevos");
    QTest::newRow("exponente") << "1e9";
    QTest::newRow("2000 cifras") << QString(2000, QLatin1Char('9'));
    QTest::newRow("negativo") << "-5";
    QTest::newRow("letras") << "abc";
}

// Eggs typed as no whole number: leaving the box says so, the text stays
// as typed (and is stored so), and it counts for nothing in the young
// hatched and in the totals.
void tst_Pestanas::cuentaQueNoEsNumero()
{
    QFETCH(QString, huevos);
    TestData data;
    anadirPareja(data, 1, puesta(1, "01/03/1999", "", "", "", ""));
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    ScriptedPrompts prompts;
    SSTab1(*w)->setCurrentIndex(2);

    QLineEdit* caja = ::caja(*w, "txtHuevos", 0);
    caja->setFocus();
    QTRY_VERIFY(caja->hasFocus());
    caja->insert(huevos);
    prompts.expectMessage(Puestas::avisoCuenta(QStringLiteral("Huevos"), huevos), Prompts::Answer::Ok,
                          QStringLiteral("Parejas"));
    QTest::keyClick(caja, Qt::Key_Tab);
    QVERIFY(prompts.allShown());
    QCOMPARE(caja->text(), huevos);
    QTRY_VERIFY(::caja(*w, "txtHueros", 0)->hasFocus());
    QTest::keyClicks(::caja(*w, "txtHueros", 0), "1");
    QTest::keyClick(::caja(*w, "txtHueros", 0), Qt::Key_Tab);
    QCOMPARE(::caja(*w, "txtNacidos", 0)->text(), QStringLiteral("-1"));

    SSTab1(*w)->setCurrentIndex(1);
    QCOMPARE(::caja(*w, "txtTotHuevos")->text(), QStringLiteral(" 0"));
    QCOMPARE(::caja(*w, "txtTotNacidos")->text(), QStringLiteral("-1"));
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(guardado(data, 1, "Huevos_puesta1").toString(), huevos);
}

void tst_Pestanas::salirDeUnaPuesta_data()
{
    QTest::addColumn<QString>("huevos");
    QTest::addColumn<QString>("guardadas");
    QTest::addColumn<QString>("quedan");
    QTest::newRow("sin cambios") << "3" << "A|B|C" << "A|B|C";
    QTest::newRow("hueco en medio") << "3" << "A||C" << "A||C";
    QTest::newRow("barra final") << "2" << "A|B|" << "A|B";
}

// Leaving a clutch writes its list into its stored ring text, which the
// next save stores; a text that the list already shows is left as it is.
void tst_Pestanas::salirDeUnaPuesta()
{
    QFETCH(QString, huevos);
    QFETCH(QString, guardadas);
    QFETCH(QString, quedan);

    TestData data;
    anadirPareja(data, 1, puesta(3, "", huevos, "", "", guardadas));
    anadirPareja(data, 2);
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(trigger(*w, "mnuFirst"));
    ScriptedPrompts prompts;
    SSTab1(*w)->setCurrentIndex(4);
    SSTab1(*w)->setCurrentIndex(0);
    QVERIFY(trigger(*w, "mnuLast"));
    QCOMPARE(guardado(data, 1, "Anillas_puesta3").toString(), quedan);
    QCOMPARE(guardado(data, 1, "Huevos_puesta3").toString(), huevos);
}

// Moving between pairs while a clutch tab shows leaves every stored ring
// text of both pairs as it was.
void tst_Pestanas::moverEnUnaPuestaNoCambiaAnillas()
{
    ScriptedPrompts sinMensajes;
    TestData data;
    anadirPareja(data, 1, unir(puesta(1, "", "2", "", "", "A|B"), puesta(2, "", "1", "", "", "C")));
    anadirPareja(data, 2, unir(puesta(1, "", "1", "", "", "X"), puesta(2, "", "2", "", "", "Y|Z")));
    auto w = abrirParejas();
    QVERIFY(w);
    SSTab1(*w)->setCurrentIndex(2);
    QCOMPARE(filas(lista(*w, "lstAnillas_0")), QStringList{"X"});
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(filas(lista(*w, "lstAnillas_0")), (QStringList{"A", "B"}));
    QCOMPARE(filas(lista(*w, "lstAnillas_1")), QStringList{"C"});
    QVERIFY(trigger(*w, "mnuLast"));
    QCOMPARE(filas(lista(*w, "lstAnillas_1")), (QStringList{"Y", "Z"}));
    QVERIFY(trigger(*w, "mnuRefresh"));
    const QStringList guardadas{guardado(data, 1, "Anillas_puesta1").toString(),
                                guardado(data, 1, "Anillas_puesta2").toString(),
                                guardado(data, 2, "Anillas_puesta1").toString(),
                                guardado(data, 2, "Anillas_puesta2").toString()};
    QCOMPARE(guardadas, (QStringList{"A|B", "C", "X", "Y|Z"}));
}

void tst_Pestanas::totales_data()
{
    QTest::addColumn<QVariantMap>("pareja");
    QTest::addColumn<QStringList>("cuentas"); // Puestas, Huevos, Hueros, Nacidos, Bajas, Pájaros
    QTest::addColumn<QStringList>("anillas");
    QTest::addColumn<QString>("calificacion");
    QTest::addColumn<QColor>("fondo");

    QTest::newRow("dos puestas")
        << unir(puesta(1, "01/03/1999", "6", "1", "1", "A|B|C|D"), puesta(2, "10/04/1999", "4", "1", "", "E|F|G"))
        << QStringList{"2", " 10", " 2", " 8", " 1", " 7"} << QStringList{"A", "B", "C", "D", "E", "F", "G"}
        << "Buena" << QColor(0, 255, 0);
    QTest::newRow("sin fechas") << puesta(1, "", "6", "1", "1", "A") << QStringList{"0", "", "", "", "", ""}
                                << QStringList{} << "MUY MALA" << QColor(255, 0, 0);
    QTest::newRow("puestas 1 y 3")
        << unir(puesta(1, "01/03/1999", "4", "0", "0", "A|B|C|D"), puesta(3, "01/05/1999", "3", "1", "0", "E|F"))
        << QStringList{"2", " 7", " 1", " 6", " 0", " 6"} << QStringList{"A", "B", "C", "D", "E", "F"} << "Buena"
        << QColor(0, 255, 0);
    QTest::newRow("más bajas que nacidos") << puesta(1, "01/03/1999", "1", "0", "3", "")
                                           << QStringList{"1", " 1", " 0", " 1", " 3", "-2"} << QStringList{}
                                           << "MUY MALA" << QColor(255, 0, 0);
    QTest::newRow("regular") << puesta(1, "01/03/1999", "3", "1", "0", "A|B")
                             << QStringList{"1", " 3", " 1", " 2", " 0", " 2"} << QStringList{"A", "B"} << "Regular"
                             << QColor(255, 255, 0);
}

void tst_Pestanas::totales()
{
    ScriptedPrompts sinMensajes;
    QFETCH(QVariantMap, pareja);
    QFETCH(QStringList, cuentas);
    QFETCH(QStringList, anillas);
    QFETCH(QString, calificacion);
    QFETCH(QColor, fondo);

    TestData data;
    anadirPareja(data, 1, pareja);
    auto w = abrirParejas();
    QVERIFY(w);
    SSTab1(*w)->setCurrentIndex(1);
    QStringList vistas;
    for (const char* name : {"txtTotPuestas", "txtTotHuevos", "txtTotHueros", "txtTotNacidos", "txtTotBajas",
                             "txtTotPajaros"}) {
        vistas << caja(*w, name)->text();
        QVERIFY(caja(*w, name)->isReadOnly());
    }
    QCOMPARE(vistas, cuentas);
    QCOMPARE(filas(lista(*w, "lstTotanillas")), anillas);
    QLabel* grado = etiqueta(*w, "lblClasifica");
    QCOMPARE(grado->text(), calificacion);
    QCOMPARE(grado->palette().color(QPalette::Window), fondo);
    QVERIFY(grado->autoFillBackground());
    QCOMPARE(grado->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Moving while the totals show gives the new pair's totals and grade; the
// totals list holds the rings it adds up. On the notes tab a move lists
// the rings of all seven clutches.
void tst_Pestanas::moverEnLosTotales()
{
    ScriptedPrompts sinMensajes;
    TestData data;
    anadirPareja(data, 1, unir(puesta(1, "01/03/1999", "5", "0", "0", "A|B|C|D|E"), puesta(2, "", "", "", "", "X")));
    anadirPareja(data, 2, puesta(1, "01/03/1999", "3", "1", "1", "F"));
    auto w = abrirParejas();
    QVERIFY(w);
    SSTab1(*w)->setCurrentIndex(1);
    QCOMPARE(etiqueta(*w, "lblClasifica")->text(), QStringLiteral("Mala"));
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(etiqueta(*w, "lblClasifica")->text(), QStringLiteral("Excelente"));
    QCOMPARE(caja(*w, "txtTotPajaros")->text(), QStringLiteral(" 5"));
    QCOMPARE(filas(lista(*w, "lstTotanillas")), (QStringList{"A", "B", "C", "D", "E"}));

    SSTab1(*w)->setCurrentIndex(0);
    QVERIFY(trigger(*w, "mnuLast"));
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(filas(lista(*w, "lstTotanillas")), (QStringList{"A", "B", "C", "D", "E", "X"}));
    QCOMPARE(filas(lista(*w, "lstAnillas_1")), QStringList{"X"});
}

QTEST_MAIN(tst_Pestanas)
#include "tst_pestanas.moc"
