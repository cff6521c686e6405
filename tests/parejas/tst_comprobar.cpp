// "Comprobar datos" in PAREJAS: Enter on a finding of a pair of the open
// season shows that pair, on the tab of its clutch; a pair of another
// season and a bird are named with where to find them.

#include "Ventana.h"
#include "store/Schema.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/frmComprobar.h"

#include <QTest>
#include <QTreeWidget>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

class tst_Comprobar : public QObject {
    Q_OBJECT

private slots:
    void intro();
};

void tst_Comprobar::intro()
{
    TestData data;
    data.insert(Schema::criadoresFile, u"Criadores"_s, {{u"Licencia"_s, kCriador}});
    const qint64 ave = data.addBird(u"Q"_s, u"1"_s, u"1998"_s, -1, 999);
    anadirPareja(data, 1);
    anadirPareja(data, 2, {{u"Fecha_puesta2"_s, u"01/05/1998"_s}});
    anadirPareja(data, 3);
    anadirPareja(data, 1, {{u"Fecha_puesta1"_s, u"nunca"_s}}, kCriador, kAviario, u"2000"_s);

    auto w = abrirParejas();
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(caja(*w, "txtPareja")->text(), u"3"_s);

    QTest::keyClick(w.get(), Qt::Key_F7);
    auto* f = child<frmComprobar>(w.get(), u"frmComprobar"_s);
    QTRY_VERIFY(f->isVisible());
    auto* lista = child<QTreeWidget>(f, u"lstHallazgos"_s);
    QCOMPARE(lista->topLevelItemCount(), 3);
    QCOMPARE(lista->topLevelItem(1)->text(2), u"puesta 2: la fecha de puesta 01/05/1998 no es del año de la pareja (1999)"_s);

    // The pair of the season, on its clutch's tab.
    lista->setCurrentItem(lista->topLevelItem(1));
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(caja(*w, "txtPareja")->text(), u"2"_s);
    QCOMPARE(SSTab1(*w)->currentIndex(), 3);

    ScriptedPrompts prompts;
    prompts.expectMessage(u"La pareja es de otra temporada (criador AB12, aviario Central, año 2000): ábrala en una "
                          "sesión nueva de Parejas con esos datos."_s);
    prompts.expectMessage(u"Pájaro %1 (Q|1|1998) está en el registro de pájaros: ábralo en Gestión, Pájaros."_s.arg(ave));
    lista->setCurrentItem(lista->topLevelItem(2));
    QTest::keyClick(lista, Qt::Key_Return);
    lista->setCurrentItem(lista->topLevelItem(0));
    QTest::keyClick(lista, Qt::Key_Return);
    QVERIFY(prompts.allShown());
    QCOMPARE(caja(*w, "txtPareja")->text(), u"2"_s);
}

QTEST_MAIN(tst_Comprobar)
#include "tst_comprobar.moc"
