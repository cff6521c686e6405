// The rings dialog: its status texts, adding by button and by Enter,
// removing, the reversed order on the way in and out, a ring with "|"
// refused, and what the register keeps after Aceptar or Cancelar.

#include "Ventana.h"
#include "frmAnillas.h"
#include "support/ScriptedPrompts.h"
#include "ui/StatusText.h"

#include <QListWidget>
#include <QPushButton>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kCorrecta = QStringLiteral("Si la información es correcta pulse Aceptar");

QPushButton* boton(const QWidget& d, const char* name) { return child<QPushButton>(&d, QString::fromLatin1(name)); }
QString estadoDe(const QWidget& d) { return child<StatusText>(&d, "StatusBar1")->text(); }
QLineEdit* Text1(const QWidget& d) { return child<QLineEdit>(&d, "Text1"); }
QListWidget* List1(const QWidget& d) { return child<QListWidget>(&d, "List1"); }

// A pair whose clutch 4 has these eggs, young lost and ring text.
std::unique_ptr<frmParejas> parejaConPuesta4(TestData& data, const QString& huevos, const QString& bajas,
                                             const QString& anillas)
{
    anadirPareja(data, 1,
                 {{"Huevos_puesta4", huevos}, {"Bajas_puesta4", bajas}, {"Anillas_puesta4", anillas}});
    return abrirParejas();
}

} // namespace

class tst_Anillas : public QObject {
    Q_OBJECT

private slots:
    void estado_data();
    void estado();
    void anadirConIntro();
    void anadidasVanDelante();
    void quitar();
    void cancelar();
    void anillaConBarraRechazada();
};

void tst_Anillas::estado_data()
{
    QTest::addColumn<int>("necesarias");
    QTest::addColumn<QStringList>("anillas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("anadir");

    QTest::newRow("faltan dos") << 3 << QStringList{"A"} << "Hay que añadir  2 anillas." << true;
    QTest::newRow("faltan todas") << 3 << QStringList{} << "Hay que añadir  3 anillas." << true;
    QTest::newRow("completas") << 3 << QStringList{"A", "B", "C"} << kCorrecta << false;
    QTest::newRow("sobra una") << 2 << QStringList{"A", "B", "C"} << "Hay que eliminar  1 anillas." << false;
    QTest::newRow("ninguna necesaria") << 0 << QStringList{} << kCorrecta << false;
    QTest::newRow("necesarias negativas") << -1 << QStringList{} << "Hay que eliminar  1 anillas." << false;
}

void tst_Anillas::estado()
{
    QFETCH(int, necesarias);
    QFETCH(QStringList, anillas);
    QFETCH(QString, texto);
    QFETCH(bool, anadir);

    frmAnillas d(necesarias, anillas);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Anillas de la descendencia."));
    QCOMPARE(estadoDe(d), texto);
    QCOMPARE(boton(d, "cmdAdd_0")->isEnabled(), anadir);
    QCOMPARE(boton(d, "cmdAdd_0")->text(), QStringLiteral("Añad&ir"));
    QCOMPARE(boton(d, "cmdAdd_1")->text(), QStringLiteral("&Eliminar"));
    QCOMPARE(boton(d, "cmdAction_0")->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(boton(d, "cmdAction_1")->text(), QStringLiteral("&Cancelar"));
}

// A clutch with 4 young hatched and 1 lost, without rings: Enter in the
// ring box adds while rings are missing; once none is, Enter adds nothing.
// Aceptar gives the clutch its rings, the first added last.
void tst_Anillas::anadirConIntro()
{
    TestData data;
    ScriptedPrompts prompts;
    auto w = parejaConPuesta4(data, "4", "1", "");
    QVERIFY(w);
    prompts.expectMessage(QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"));
    SSTab1(*w)->setCurrentIndex(5);
    QVERIFY(prompts.allShown());

    QStringList vistos;
    auto dialogo = whenModal<frmAnillas>([&vistos](frmAnillas* d) {
        vistos << estadoDe(*d);
        for (const char* anilla : {"R1", "R2", "R3", "R4"}) {
            QTest::keyClicks(Text1(*d), anilla);
            QTest::keyClick(Text1(*d), Qt::Key_Return);
            vistos << estadoDe(*d) + (boton(*d, "cmdAdd_0")->isEnabled() ? QStringLiteral(" +") : QString());
        }
        vistos << Text1(*d)->text();
        QTest::mouseClick(boton(*d, "cmdAction_0"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w, "Anillas"));
    QVERIFY(dialogo->done());
    QCOMPARE(vistos, (QStringList{"Hay que añadir  3 anillas.", "Hay que añadir  2 anillas. +",
                                  "Hay que añadir  1 anillas. +", kCorrecta, kCorrecta, "R4"}));
    QCOMPARE(filas(lista(*w, "lstAnillas_3")), (QStringList{"R3", "R2", "R1"}));
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(guardado(data, 1, "Anillas_puesta4").toString(), QStringLiteral("R3|R2|R1"));
}

// The dialog lists the clutch's rings newest first; a ring added comes
// before them in the register, and accepting without changes keeps them.
void tst_Anillas::anadidasVanDelante()
{
    TestData data;
    ScriptedPrompts prompts;
    auto w = parejaConPuesta4(data, "3", "", "A|B");
    QVERIFY(w);
    prompts.expectMessage(QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"));
    SSTab1(*w)->setCurrentIndex(5);
    QVERIFY(prompts.allShown());

    QStringList mostradas;
    auto sinCambios = whenModal<frmAnillas>([&mostradas](frmAnillas* d) {
        mostradas = filas(List1(*d));
        QTest::mouseClick(boton(*d, "cmdAction_0"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w, "Anillas"));
    QVERIFY(sinCambios->done());
    QCOMPARE(mostradas, (QStringList{"B", "A"}));
    QCOMPARE(filas(lista(*w, "lstAnillas_3")), (QStringList{"A", "B"}));

    auto anadir = whenModal<frmAnillas>([](frmAnillas* d) {
        QTest::keyClicks(Text1(*d), "C");
        QTest::mouseClick(boton(*d, "cmdAdd_0"), Qt::LeftButton);
        QTest::mouseClick(boton(*d, "cmdAction_0"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w, "Anillas"));
    QVERIFY(anadir->done());
    QCOMPARE(filas(lista(*w, "lstAnillas_3")), (QStringList{"C", "A", "B"}));
    // Leaving the tab and coming back shows the same rings, and no message.
    SSTab1(*w)->setCurrentIndex(0);
    SSTab1(*w)->setCurrentIndex(5);
    QCOMPARE(filas(lista(*w, "lstAnillas_3")), (QStringList{"C", "A", "B"}));
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(guardado(data, 1, "Anillas_puesta4").toString(), QStringLiteral("C|A|B"));
}

// Two young alive and three rings: removing the selected one makes the
// status right; without a selection nothing is removed.
void tst_Anillas::quitar()
{
    TestData data;
    ScriptedPrompts prompts;
    auto w = parejaConPuesta4(data, "2", "", "A|B|C");
    QVERIFY(w);
    prompts.expectMessage(QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"));
    SSTab1(*w)->setCurrentIndex(5);
    QVERIFY(prompts.allShown());

    QStringList vistos;
    auto dialogo = whenModal<frmAnillas>([&vistos](frmAnillas* d) {
        vistos << estadoDe(*d);
        QTest::mouseClick(boton(*d, "cmdAdd_1"), Qt::LeftButton); // nothing selected
        vistos << QString::number(List1(*d)->count());
        List1(*d)->setCurrentRow(1); // "B"
        QTest::mouseClick(boton(*d, "cmdAdd_1"), Qt::LeftButton);
        vistos << estadoDe(*d);
        QTest::mouseClick(boton(*d, "cmdAction_0"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w, "Anillas"));
    QVERIFY(dialogo->done());
    QCOMPARE(vistos, (QStringList{"Hay que eliminar  1 anillas.", "3", kCorrecta}));
    QCOMPARE(filas(lista(*w, "lstAnillas_3")), (QStringList{"A", "C"}));
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(guardado(data, 1, "Anillas_puesta4").toString(), QStringLiteral("A|C"));
}

void tst_Anillas::cancelar()
{
    TestData data;
    ScriptedPrompts prompts;
    auto w = parejaConPuesta4(data, "3", "", "A|B");
    QVERIFY(w);
    prompts.expectMessage(QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"));
    SSTab1(*w)->setCurrentIndex(5);
    for (const bool cierre : {false, true}) {
        auto dialogo = whenModal<frmAnillas>([cierre](frmAnillas* d) {
            QTest::keyClicks(Text1(*d), "C");
            QTest::keyClick(Text1(*d), Qt::Key_Return);
            if (cierre)
                d->close();
            else
                QTest::mouseClick(boton(*d, "cmdAction_1"), Qt::LeftButton);
        });
        QVERIFY(trigger(*w, "Anillas"));
        QVERIFY(dialogo->done());
        QCOMPARE(filas(lista(*w, "lstAnillas_3")), (QStringList{"A", "B"}));
    }
    // The re-read and the move to the last pair enter the clutch again.
    prompts.expectMessage(QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"))
        .expectMessage(QStringLiteral("Las anillas no se corresponden al número de pájaros nacidos"));
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(guardado(data, 1, "Anillas_puesta4").toString(), QStringLiteral("A|B"));
}

// A ring holding "|" would come back as two rings: it is refused with a
// message and stays in the box to be mended.
void tst_Anillas::anillaConBarraRechazada()
{
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Una anilla no puede llevar el carácter \"|\": separa las anillas de una "
                                         "puesta. Corrija la anilla."),
                          Prompts::Answer::Ok, QStringLiteral("Parejas"), Prompts::Icon::Warning);
    frmAnillas d(2, {});
    d.show();
    QVERIFY(activate(&d));
    Text1(d)->setFocus();
    QTest::keyClicks(Text1(d), "12|13");
    QTest::keyClick(Text1(d), Qt::Key_Return);
    QVERIFY(prompts.allShown());
    QCOMPARE(List1(d)->count(), 0);
    QCOMPARE(Text1(d)->text(), QStringLiteral("12|13"));
    QCOMPARE(estadoDe(d), QStringLiteral("Hay que añadir  2 anillas."));
    // An empty ring is added as an empty row.
    Text1(d)->clear();
    QTest::mouseClick(boton(d, "cmdAdd_0"), Qt::LeftButton);
    QCOMPARE(filas(List1(d)), QStringList{QString()});
    QCOMPARE(d.anillas(), QStringList{QString()});
}

QTEST_MAIN(tst_Anillas)
#include "tst_anillas.moc"
