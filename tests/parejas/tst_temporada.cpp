// A season worked by keyboard, as a breeder works it: the placement of a
// pair, its male and female typed with completion, a clutch with its rings,
// the totals read; the result read back from the database file.

#include "Ventana.h"
#include "frmAnillas.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QPushButton>

using namespace torvel;
using namespace torvel::test;

namespace {

void catalogos(TestData& data)
{
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AB12"}, {"Nombre", "Luis"}, {"Apellidos", "Ruiz Sanz"}});
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AC30"}, {"Nombre", "Ana"}, {"Apellidos", "Gómez"}});
    for (const char* v : {"Agata", "Isabela", "Verde"})
        data.insert(Schema::variedadFile, "Variedades", {{"Variedad", v}});
}

QWidget* foco()
{
    return QApplication::focusWidget();
}

// Types into the box with the focus, then presses Enter.
void teclear(const QString& texto)
{
    typeText(foco(), texto);
    QTest::keyClick(foco(), Qt::Key_Return);
    QTest::qWait(5);
}

} // namespace

class tst_Temporada : public QObject {
    Q_OBJECT

private slots:
    void unaParejaPorTeclado();
    void nuevoPorTecladoYCierre();
};

void tst_Temporada::unaParejaPorTeclado()
{
    TestData data;
    catalogos(data);
    anadirPareja(data, 1, {{"Macho_anilla", "M1"}});
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));

    // Ctrl+K places pair 2 in cage 2: Enter, Enter, Enter accept the proposal.
    auto ubicacion = whenModal<frmParejaNueva>([](frmParejaNueva*) {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(w.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(ubicacion->done());
    QCOMPARE(navegador(*w), QStringLiteral("1 de 2"));
    QVERIFY(activate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(navegador(*w), QStringLiteral("2 de 2"));
    QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("2"));

    // The male: the first letter is not looked up right after opening, the
    // second completes the licence; Enter walks on to the female.
    caja(*w, "txtCriador", 0)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(foco(), caja(*w, "txtCriador", 0));
    typeText(foco(), "AB");
    QCOMPARE(caja(*w, "txtCriador", 0)->text(), QStringLiteral("AB12"));
    QTest::keyClick(foco(), Qt::Key_Return);
    teclear("15");
    teclear("2025");
    QCOMPARE(caja(*w, "txtProcedencia", 0)->text(), QStringLiteral("Ruiz Sanz, Luis"));
    QTest::keyClick(foco(), Qt::Key_Return); // the origin stays
    teclear("i");
    QCOMPARE(caja(*w, "txtVariedad", 0)->text(), QStringLiteral("Isabela"));
    QCOMPARE(foco(), caja(*w, "txtCriador", 1));
    // The female: her first change is skipped after the male's completion.
    typeText(foco(), "A");
    typeText(foco(), "C");
    QCOMPARE(caja(*w, "txtCriador", 1)->text(), QStringLiteral("AC30"));
    QTest::keyClick(foco(), Qt::Key_Return);
    teclear("16");
    teclear("2024");
    QTest::keyClick(foco(), Qt::Key_Return);
    teclear("Ve");
    QVERIFY(SSTab1(*w)->isAncestorOf(foco()) || foco() == SSTab1(*w));

    // Clutch 1: Alt+1 shows its tab, Tab enters the date.
    QTest::keyClick(foco(), Qt::Key_1, Qt::AltModifier);
    QTRY_COMPARE(SSTab1(*w)->currentIndex(), 2);
    caja(*w, "txtFechaPuesta", 0)->setFocus(Qt::TabFocusReason);
    teclear("25/12/2024");
    QCOMPARE(etiqueta(*w, "lblFechaEclosion_0")->text(), QStringLiteral("07/01/2025"));
    teclear("5");
    teclear("1");
    QCOMPARE(caja(*w, "txtNacidos", 0)->text(), QStringLiteral(" 4"));
    teclear("1");

    // The rings: three young alive, three rings typed with Enter, Alt+A accepts.
    QString estadoFinal;
    auto anillas = whenModal<frmAnillas>([&estadoFinal](frmAnillas* d) {
        for (const char* anilla : {"101", "102", "103"}) {
            typeText(QApplication::focusWidget(), QString::fromLatin1(anilla));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        estadoFinal = child<QWidget>(d, "StatusBar1")->property("text").toString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    });
    QVERIFY(trigger(*w, "Anillas"));
    QVERIFY(anillas->done());
    QCOMPARE(estadoFinal, QStringLiteral("Si la información es correcta pulse Aceptar"));
    QCOMPARE(filas(lista(*w, "lstAnillas_0")), (QStringList{"103", "102", "101"}));

    // Alt+T: the totals and the grade.
    QVERIFY(activate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(SSTab1(*w)->currentIndex(), 1);
    QCOMPARE(caja(*w, "txtTotPuestas")->text(), QStringLiteral("1"));
    QCOMPARE(caja(*w, "txtTotPajaros")->text(), QStringLiteral(" 3"));
    QCOMPARE(etiqueta(*w, "lblClasifica")->text(), QStringLiteral("Buena"));
    QCOMPARE(filas(lista(*w, "lstTotanillas")), (QStringList{"103", "102", "101"}));

    // Ctrl+N stores the pair as a whole.
    QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
    const QVariantMap fila = data.rows(Schema::parejasFile, "SELECT * FROM parejas WHERE Pareja = 2").value(0);
    QCOMPARE(fila.value("Jaula").toInt(), 2);
    QCOMPARE(fila.value("Criador").toString() + fila.value("Aviario").toString() + fila.value("Anyo").toString(),
             kCriador + kAviario + kAnyo);
    const QStringList macho{fila.value("Macho_criador").toString(), fila.value("Macho_anilla").toString(),
                            fila.value("Macho_anyo").toString(), fila.value("Macho_procede").toString(),
                            fila.value("Macho_variedad").toString()};
    QCOMPARE(macho, (QStringList{"AB12", "15", "2025", "Ruiz Sanz, Luis", "Isabela"}));
    const QStringList hembra{fila.value("Hembra_criador").toString(), fila.value("Hembra_anilla").toString(),
                             fila.value("Hembra_anyo").toString(), fila.value("Hembra_procede").toString(),
                             fila.value("Hembra_variedad").toString()};
    QCOMPARE(hembra, (QStringList{"AC30", "16", "2024", "Gómez, Ana", "Verde"}));
    const QStringList puesta{fila.value("Fecha_puesta1").toString(), fila.value("Huevos_puesta1").toString(),
                             fila.value("Hueros_puesta1").toString(), fila.value("Bajas_puesta1").toString(),
                             fila.value("Anillas_puesta1").toString()};
    QCOMPARE(puesta, (QStringList{"25/12/2024", "5", "1", "1", "103|102|101"}));
    QCOMPARE(parejasGuardadas(data), 2);
    QVERIFY(prompts.messages().isEmpty());
}

// "Nuevo" from an emptied season, the female typed, and the session closed
// with Ctrl+F4: the pending pair is stored on the way out.
void tst_Temporada::nuevoPorTecladoYCierre()
{
    TestData data;
    catalogos(data);
    anadirPareja(data, 4, {{"Jaula", 7}});
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    prompts.expectMessage(QStringLiteral("Desea eliminar este registro"), Prompts::Answer::Ok)
        .expectMessage(QStringLiteral("No hay parejas en el ejercicio, debe añadir una nueva"));
    QVERIFY(trigger(*w, "Eliminar"));
    QVERIFY(prompts.allShown());
    QCOMPARE(parejasGuardadas(data), 0);

    auto ubicacion = whenModal<frmParejaNueva>([](frmParejaNueva*) {
        typeText(QApplication::focusWidget(), "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeText(QApplication::focusWidget(), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(trigger(*w, "Nuevo"));
    QVERIFY(ubicacion->done());
    QCOMPARE(navegador(*w), QStringLiteral("Nuevo"));
    QVERIFY(activate(w.get()));
    caja(*w, "txtAnilla", 1)->setFocus(Qt::TabFocusReason);
    teclear("H1");
    QTest::keyClick(w.get(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!w->isVisible());
    const QVariantMap fila = data.rows(Schema::parejasFile, "SELECT * FROM parejas").value(0);
    QCOMPARE(parejasGuardadas(data), 1);
    QCOMPARE(fila.value("Jaula").toInt(), 3);
    QCOMPARE(fila.value("Pareja").toInt(), 1);
    QCOMPARE(fila.value("Hembra_anilla").toString(), QStringLiteral("H1"));
    QCOMPARE(fila.value("Aviario").toString(), kAviario);
}

QTEST_MAIN(tst_Temporada)
#include "tst_temporada.moc"
