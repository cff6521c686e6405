// The pairs register shows the inbreeding of the young of the couple shown:
// the birds looked up by breeder, ring and year, the reasons why there is
// no coefficient, and the band following moves and the boxes the user leaves.

#include "Ventana.h"
#include "frmTria_Parejas.h"
#include "support/Gui.h"
#include "support/Inbreeding.h"
#include "support/ScriptedPrompts.h"
#include "ui/InbreedingBand.h"

#include <QPushButton>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// The birds: S and H full sibs, X unrelated, two birds registered as D, and
// O'B's bird, whose breeder has an apostrophe.
void pajaros(TestData& data)
{
    addPedigree(data, "P+ M- S+=P*M H-=P*M X+ D- D-");
    data.addBird(QStringLiteral("O'B"), QStringLiteral("7"), QStringLiteral("2020"), -1, 0, 0);
}

// The couple of a pair: "breeder|ring|year" of the male and of the female.
QVariantMap pareja(const QString& macho, const QString& hembra)
{
    QVariantMap campos;
    const QStringList m = macho.split('|');
    const QStringList h = hembra.split('|');
    for (int i = 0; i < 3; ++i) {
        const char* partes[] = {"criador", "anilla", "anyo"};
        campos.insert(QStringLiteral("Macho_") + partes[i], m.value(i));
        campos.insert(QStringLiteral("Hembra_") + partes[i], h.value(i));
    }
    return campos;
}

InbreedingBand* banda(const frmParejas& w)
{
    return child<InbreedingBand>(&w, "lblConsanguinidad");
}

QString leer(const frmParejas& w)
{
    return banda(w)->text() + QStringLiteral(" (") + bandColour(banda(w)) + QLatin1Char(')');
}

const QString kCria = QStringLiteral("Consanguinidad de la cría: ");

} // namespace

class tst_Consanguinidad : public QObject {
    Q_OBJECT

private slots:
    void pareja_data();
    void pareja();
    void alMoverseYAlDejarUnaCaja();
    void parejaDelAsistente();
};

void tst_Consanguinidad::pareja_data()
{
    QTest::addColumn<QString>("macho");
    QTest::addColumn<QString>("hembra");
    QTest::addColumn<QString>("banda");

    QTest::newRow("hermanos") << "T|S|2020" << "T|H|2020" << kCria + "25 % (rojo)";
    QTest::newRow("sin parentesco") << "T|X|2020" << "T|H|2020" << kCria + "0 % (verde)";
    // Texts compare as everywhere in the suite: letter case ignored, an
    // apostrophe matched as it stands.
    QTest::newRow("en minúsculas") << "t|s|2020" << "t|h|2020" << kCria + "25 % (rojo)";
    QTest::newRow("con apóstrofo") << "O'B|7|2020" << "T|H|2020" << kCria + "0 % (verde)";
    QTest::newRow("sin macho") << "||" << "T|H|2020" << kCria + "sin calcular, falta el macho (sin color)";
    QTest::newRow("sin pareja") << "||" << "||" << kCria + "sin calcular, faltan el macho y la hembra (sin color)";
    QTest::newRow("macho desconocido")
        << "T|Z|2020" << "T|H|2020" << kCria + "sin calcular, el macho T|Z|2020 no está en el registro de pájaros (sin color)";
    QTest::newRow("hembra repetida")
        << "T|S|2020" << "T|D|2020" << kCria + "sin calcular, la hembra T|D|2020 está 2 veces en el registro de pájaros (sin color)";
    QTest::newRow("un apóstrofo que no está")
        << "O'|7|2020" << "||"
        << kCria + "sin calcular, falta la hembra; el macho O'|7|2020 no está en el registro de pájaros (sin color)";
}

void tst_Consanguinidad::pareja()
{
    QFETCH(QString, macho);
    QFETCH(QString, hembra);
    QFETCH(QString, banda);

    TestData data;
    pajaros(data);
    anadirPareja(data, 1, ::pareja(macho, hembra));
    ScriptedPrompts sinMensajes;
    auto w = abrirParejas();
    QVERIFY(w);
    QCOMPARE(leer(*w), banda);
}

// Every move shows the couple of the pair it reaches; a box of the couple
// changed by the user counts once it is left, not at every key.
void tst_Consanguinidad::alMoverseYAlDejarUnaCaja()
{
    TestData data;
    pajaros(data);
    anadirPareja(data, 1, ::pareja("T|S|2020", "T|H|2020"));
    anadirPareja(data, 2, ::pareja("T|X|2020", "T|H|2020"));
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));

    QCOMPARE(leer(*w), kCria + "0 % (verde)");
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(leer(*w), kCria + "25 % (rojo)");
    QVERIFY(trigger(*w, "mnuNext"));
    QCOMPARE(leer(*w), kCria + "0 % (verde)");

    QLineEdit* anilla = caja(*w, "txtAnilla", 0);
    anilla->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), anilla);
    anilla->selectAll();
    QTest::keyClick(anilla, Qt::Key_S);
    QCOMPARE(anilla->text(), QStringLiteral("s"));
    QCOMPARE(leer(*w), kCria + "0 % (verde)"); // not yet
    QTest::keyClick(anilla, Qt::Key_Return); // Enter moves on to the year
    QCOMPARE(QApplication::focusWidget(), caja(*w, "txtAnyo", 0));
    QCOMPARE(leer(*w), kCria + "25 % (rojo)");

    // Emptied and left by the mouse going elsewhere.
    QLineEdit* criador = caja(*w, "txtCriador", 1);
    criador->setFocus();
    criador->clear();
    caja(*w, "txtAnilla", 1)->setFocus();
    QCOMPARE(leer(*w), kCria + "sin calcular, la hembra |H|2020 no está en el registro de pájaros (sin color)");
}

// The couple taken from the assistant counts at once.
void tst_Consanguinidad::parejaDelAsistente()
{
    TestData data;
    addPedigree(data, "P+ M- S+=P*M H-=P*M");
    anadirPareja(data, 1);
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QCOMPARE(leer(*w), kCria + "sin calcular, faltan el macho y la hembra (sin color)");

    // The assistant opens on the last male and the last female: S and H.
    auto asistente = whenModal<frmTria_Parejas>(
        [](frmTria_Parejas* d) { QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton); });
    QVERIFY(trigger(*w, "mnuElegir"));
    QVERIFY(asistente->done());
    QCOMPARE(caja(*w, "txtAnilla", 0)->text(), QStringLiteral("S"));
    QCOMPARE(leer(*w), kCria + "25 % (rojo)");
}

QTEST_MAIN(tst_Consanguinidad)
#include "tst_consanguinidad.moc"
