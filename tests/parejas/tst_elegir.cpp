// Taking a couple from the pair-forming assistant: what "&Aceptar" hands
// over lands in the pair shown (or the pending new pair) without the
// completion look-ups and is stored by the next save; "&Cancelar" and the
// close box change nothing.

#include "Ventana.h"
#include "frmTria_Parejas.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QPushButton>

using namespace torvel;
using namespace torvel::test;

namespace {

// Breeders whose licences a completion would change: typing "A" would
// become "AB12". The assistant's texts must land as they are.
void pajaros(TestData& data)
{
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AB12"}, {"Nombre", "Luis"}, {"Apellidos", "Ruiz"}});
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "A"}, {"Nombre", "Eva"}, {"Apellidos", "Gil"}});
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", "Isabela"}});
    data.addBird("A", "M1", "2020", -1, 0, 0, "Is");
    data.addBird("A", "H1", "2021", 0, 0, 0, "I");
    data.addBird("AB12", "M2", "2022", -1, 0, 0, "Verde");
}

QStringList pajaroGuardado(TestData& data, int pareja, const QString& quien)
{
    QStringList valores;
    for (const char* campo : {"criador", "anilla", "anyo", "variedad", "procede"})
        valores << guardado(data, pareja, quien + QLatin1String(campo)).toString();
    return valores;
}

} // namespace

class tst_Elegir : public QObject {
    Q_OBJECT

private slots:
    void aceptarYCancelar_data();
    void aceptarYCancelar();
    void porTecladoDesdeNuevo();
};

void tst_Elegir::aceptarYCancelar_data()
{
    QTest::addColumn<QString>("salida");
    QTest::newRow("aceptar") << "aceptar";
    QTest::newRow("cancelar") << "cancelar";
    QTest::newRow("cerrar") << "cerrar";
}

void tst_Elegir::aceptarYCancelar()
{
    QFETCH(QString, salida);
    TestData data;
    pajaros(data);
    anadirPareja(data, 1, {{"Macho_anilla", "antes"}, {"Hembra_anilla", "antes"}});
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));

    auto asistente = whenModal<frmTria_Parejas>([&](frmTria_Parejas* d) {
        // The last male is AB12|M2; one step back shows A|M1.
        QTest::mouseClick(child<QWidget>(d, "navMachos")->findChild<QWidget*>("previousButton"), Qt::LeftButton);
        if (salida == QLatin1String("aceptar"))
            QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
        else if (salida == QLatin1String("cancelar"))
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        else
            d->close();
    });
    QVERIFY(trigger(*w, "mnuElegir"));
    QVERIFY(asistente->done());
    QVERIFY(trigger(*w, "mnuRefresh"));

    if (salida == QLatin1String("aceptar")) {
        QCOMPARE(pajaroGuardado(data, 1, "Macho_"), (QStringList{"A", "M1", "2020", "Is", "Gil, Eva"}));
        QCOMPARE(pajaroGuardado(data, 1, "Hembra_"), (QStringList{"A", "H1", "2021", "I", "Gil, Eva"}));
    } else {
        QCOMPARE(guardado(data, 1, "Macho_anilla").toString(), QStringLiteral("antes"));
        QCOMPARE(guardado(data, 1, "Hembra_anilla").toString(), QStringLiteral("antes"));
        QCOMPARE(guardado(data, 1, "Macho_criador"), QVariant());
    }
    QCOMPARE(parejasGuardadas(data), 1);
}

// "Nuevo", then the keyboard alone: the placement by Enter, Ctrl+G for the
// assistant, Enter on its "&Aceptar", Ctrl+N to store.
void tst_Elegir::porTecladoDesdeNuevo()
{
    TestData data;
    pajaros(data);
    anadirPareja(data, 1);
    ScriptedPrompts prompts;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));

    auto ubicacion = whenModal<frmParejaNueva>([](frmParejaNueva*) {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::mouseClick(toolButton(w.get(), "Nuevo"), Qt::LeftButton);
    QVERIFY(ubicacion->done());
    QCOMPARE(navegador(*w), QStringLiteral("Nuevo"));
    QVERIFY(!command(*w, "TriaParejas")->isEnabled());

    QVERIFY(activate(w.get()));
    auto asistente = whenModal<frmTria_Parejas>([](frmTria_Parejas*) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(asistente->done());
    QCOMPARE(caja(*w, "txtCriador", 0)->text(), QStringLiteral("AB12"));

    QVERIFY(activate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(parejasGuardadas(data), 2);
    QCOMPARE(pajaroGuardado(data, 2, "Macho_"), (QStringList{"AB12", "M2", "2022", "Verde", "Ruiz, Luis"}));
    QCOMPARE(pajaroGuardado(data, 2, "Hembra_"), (QStringList{"A", "H1", "2021", "I", "Gil, Eva"}));
    QCOMPARE(guardado(data, 2, "Jaula").toInt(), 2);
}

QTEST_MAIN(tst_Elegir)
#include "tst_elegir.moc"
