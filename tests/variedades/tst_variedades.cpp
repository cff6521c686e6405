// The varieties' keeper: adding a variety, refusing one that exists already,
// and deleting one that birds or pairs still name. Checked in the file.

#include "frmVariedades.h"
#include "store/Schema.h"
#include "support/DocumentedSize.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kVariedad = Schema::variedadFile;
const QString kParejas = Schema::parejasFile;

QLineEdit* txtVariedad(const frmVariedades& w)
{
    return child<QLineEdit>(&w, "txtFields_1");
}

QStringList variedades(TestData& data)
{
    QStringList todas;
    for (const QVariantMap& fila : data.rows(kVariedad, "SELECT Variedad FROM Variedades ORDER BY rowid"))
        todas << fila.value("Variedad").toString();
    return todas;
}

} // namespace

class tst_Variedades : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Variedades"); }
    void altaYRepetida();
    void blancosAlrededor();
    void eliminarNombrada();
    void tamanoConTextosLargos();
};

// "ágata" is "Ágata" in other letter case: refused; "Agata" without its accent
// is another variety for the store, and is stored.
void tst_Variedades::altaYRepetida()
{
    TestData data;
    data.insert(kVariedad, "Variedades", {{"Variedad", "Ágata"}});
    auto w = openWindow<frmVariedades>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Variedades: Ágata"));

    ScriptedPrompts prompts;
    prompts.expectMessage("Ya hay una variedad «ágata»; no se ha guardado.");
    QVERIFY(trigger(*w, "Nuevo"));
    typeText(txtVariedad(*w), "ágata");
    QVERIFY(trigger(*w, "Actualizar"));
    QVERIFY(prompts.allShown());
    QVERIFY(w->isNewRecord);
    QCOMPARE(variedades(data), QStringList{"Ágata"});

    txtVariedad(*w)->setText("Agata");
    QVERIFY(trigger(*w, "Actualizar"));
    QCOMPARE(variedades(data), (QStringList{"Ágata", "Agata"}));
    QCOMPARE(child<RecordSource>(w.get(), "Data1")->caption(), QStringLiteral("Registro: 2 de 2"));
}

// Blanks around a variety do not make it another: "  eumo" is refused beside
// "Eumo" (and "ágata" beside a " Ágata " an older file kept), and a new
// variety is stored without them.
void tst_Variedades::blancosAlrededor()
{
    TestData data;
    data.insert(kVariedad, "Variedades", {{"Variedad", "Eumo"}});
    data.insert(kVariedad, "Variedades", {{"Variedad", " Ágata "}});
    auto w = openWindow<frmVariedades>();
    QVERIFY(w);

    ScriptedPrompts prompts;
    prompts.expectMessage("Ya hay una variedad «eumo»; no se ha guardado.")
        .expectMessage("Ya hay una variedad «ágata»; no se ha guardado.");
    QVERIFY(trigger(*w, "Nuevo"));
    txtVariedad(*w)->setText("  eumo");
    QVERIFY(trigger(*w, "Actualizar"));
    QCOMPARE(txtVariedad(*w)->text(), QStringLiteral("eumo"));
    txtVariedad(*w)->setText("ágata ");
    QVERIFY(trigger(*w, "Actualizar"));
    QVERIFY(prompts.allShown());
    QVERIFY(w->isNewRecord);
    QCOMPARE(variedades(data), (QStringList{"Eumo", " Ágata "}));

    txtVariedad(*w)->setText(" Isabela\t");
    QVERIFY(trigger(*w, "Actualizar"));
    QCOMPARE(variedades(data), (QStringList{"Eumo", " Ágata ", "Isabela"}));

    // A stored variety may change its letter case, blanks around it dropped.
    QCOMPARE(txtVariedad(*w)->text(), QStringLiteral("Isabela"));
    txtVariedad(*w)->setText("ISABELA  ");
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(variedades(data), (QStringList{"Eumo", " Ágata ", "ISABELA"}));
}

void tst_Variedades::eliminarNombrada()
{
    TestData data;
    data.insert(kVariedad, "Variedades", {{"Variedad", "Verde"}});
    data.addBird("A", "1", "2020", 0, 0, 0, "verde");
    data.insert(kParejas, "parejas", {{"Macho_variedad", "Verde"}, {"Hembra_variedad", "VERDE"}});
    data.insert(kParejas, "parejas", {{"Hembra_variedad", "Verde"}});
    data.insert(kParejas, "parejas", {{"Macho_variedad", "Verdecillo"}});
    auto w = openWindow<frmVariedades>();
    QVERIFY(w);

    ScriptedPrompts prompts;
    prompts.expectMessage("La variedad «Verde» figura todavía en 1 pájaro y 2 parejas, que no se modifican.\n"
                          "¿Desea eliminar este registro de todas formas?",
                          Prompts::Answer::Ok, "Registro, ELIMINAR");
    QVERIFY(trigger(*w, "mnuDeleteRegister"));
    QVERIFY(prompts.allShown());
    QVERIFY(variedades(data).isEmpty());
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros WHERE Variedad = 'verde'").toInt(), 1);
    QCOMPARE(child<RecordSource>(w.get(), "Data1")->caption(), QStringLiteral("Registro: 0 de 0"));
    QVERIFY(!command(*w, "Eliminar")->isEnabled());
    QVERIFY(command(*w, "Nuevo")->isEnabled());
}

// A variety of hundreds of wide letters: the window keeps its documented size.
void tst_Variedades::tamanoConTextosLargos()
{
    TestData data;
    data.insert(kVariedad, "Variedades", {{"Variedad", longText('W')}});
    const int vacio = frmVariedades().minimumSizeHint().width();
    auto w = openWindow<frmVariedades>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QCOMPARE(txtVariedad(*w)->text(), longText('W'));
    checkDocumentedWidth(w.get(), 6030, vacio);
}

QTEST_MAIN(tst_Variedades)
#include "tst_variedades.moc"
