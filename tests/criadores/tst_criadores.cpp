// The breeders' keeper: an empty table at the first start, adding, editing,
// refusing a licence that is empty or given already, deleting a breeder that
// birds or pairs still name, and finding a breeder by the start of its
// licence. Each is checked in the database file.

#include "frmCriadores.h"
#include "store/Schema.h"
#include "support/DocumentedSize.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/FindDialog.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kCriadores = Schema::criadoresFile;
const QString kParejas = Schema::parejasFile;

QLineEdit* caja(const frmCriadores& w, int n)
{
    return child<QLineEdit>(&w, QStringLiteral("txtFields_%1").arg(n));
}

RecordSource* Data1(const frmCriadores& w)
{
    return child<RecordSource>(&w, "Data1");
}

void criador(TestData& data, const QString& licencia, const QString& nombre = QString(),
             const QString& apellidos = QString())
{
    data.insert(kCriadores, "Criadores", {{"Licencia", licencia}, {"Nombre", nombre}, {"Apellidos", apellidos}});
}

QStringList licencias(TestData& data)
{
    QStringList todas;
    for (const QVariantMap& fila : data.rows(kCriadores, "SELECT Licencia FROM Criadores ORDER BY rowid"))
        todas << fila.value("Licencia").toString();
    return todas;
}

// Finds through the dialog as a user does; false when no dialog came.
bool buscar(frmCriadores& w, const QString& texto)
{
    auto dialogo = whenModal<FindDialog>([texto](FindDialog* d) {
        auto* box = child<QLineEdit>(d, "txtBuscar");
        box->selectAll();
        QTest::keyClicks(box, texto);
        QTest::keyClick(box, Qt::Key_Return);
    });
    trigger(w, "Search");
    return dialogo->done();
}

} // namespace

class tst_Criadores : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Criadores"); }
    void primerCriadorEnLaTablaVacia();
    void tablaVaciaSinEscribir();
    void licenciaRefusada_data();
    void licenciaRefusada();
    void edicion();
    void licenciaRepetidaAlMoverse();
    void nuevoGuardadoAlMoverse();
    void destruidaSinCerrar_data();
    void destruidaSinCerrar();
    void eliminar_data();
    void eliminar();
    void buscarPorLicencia();
    void tamanoConTextosLargos();
};

const QString kPrimerCriador = QStringLiteral("Todavía no hay ningún criador: se ha añadido uno nuevo. Escriba su "
                                              "licencia, su nombre y sus apellidos y pulse «Actualizar» para "
                                              "guardarlo.");

// The first start of a new user: the empty table starts a new breeder at
// once and says so, so that typing goes somewhere; "Actualizar" stores it.
void tst_Criadores::primerCriadorEnLaTablaVacia()
{
    TestData data;
    ScriptedPrompts prompts;
    prompts.expectMessage(kPrimerCriador, Prompts::Answer::Ok, "Criadores", Prompts::Icon::Information);
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    QVERIFY(prompts.allShown());
    QVERIFY(w->isNewRecord);
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Nuevo"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Criadores: "));
    QVERIFY(!caja(*w, 1)->isReadOnly());
    for (const char* apagado : {"Nuevo", "Eliminar", "Search", "mnuAddData", "mnuDeleteRegister", "mnuSearch"})
        QVERIFY2(!command(*w, apagado)->isEnabled(), apagado);
    QVERIFY(licencias(data).isEmpty());

    typeText(caja(*w, 1), "AND-001");
    typeText(caja(*w, 2), "José");
    typeText(caja(*w, 3), "Núñez Peña");
    QVERIFY(trigger(*w, "Actualizar"));

    QVERIFY(!w->isNewRecord);
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 1 de 1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Criadores: AND-001"));
    QVERIFY(command(*w, "Eliminar")->isEnabled());
    const QVariantMap fila = data.rows(kCriadores, "SELECT * FROM Criadores").value(0);
    QCOMPARE(fila.value("Licencia").toString(), QStringLiteral("AND-001"));
    QCOMPARE(fila.value("Nombre").toString(), QStringLiteral("José"));
    QCOMPARE(fila.value("Apellidos").toString(), QStringLiteral("Núñez Peña"));
}

// The new breeder of an empty table, left untouched, is not stored: closing
// the window leaves the table as empty as it was, without a word more.
void tst_Criadores::tablaVaciaSinEscribir()
{
    TestData data;
    ScriptedPrompts prompts;
    prompts.expectMessage(kPrimerCriador);
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QVERIFY(trigger(*w, "mnuClose"));
    QTRY_VERIFY(!w->isVisible());
    w.reset();
    QVERIFY(licencias(data).isEmpty());
}

void tst_Criadores::licenciaRefusada_data()
{
    QTest::addColumn<QString>("licencia");
    QTest::addColumn<QString>("mensaje");
    const QString repetida = QStringLiteral("Ya hay un criador con la licencia «%1»; no se ha guardado.");
    const QString vacia = QStringLiteral("Falta la licencia del criador; no se ha guardado.");
    QTest::newRow("la misma") << "AB-12" << repetida.arg("AB-12");
    QTest::newRow("en minúsculas") << "ab-12" << repetida.arg("ab-12");
    QTest::newRow("acentos en mayúsculas") << "ÑANDÚ-7" << repetida.arg("ÑANDÚ-7");
    QTest::newRow("vacía") << "" << vacia;
    QTest::newRow("solo blancos") << "   " << vacia;
}

// A new breeder whose licence is refused is not stored and stays as typed
// (blanks around it aside), new, until the user mends it.
void tst_Criadores::licenciaRefusada()
{
    QFETCH(QString, licencia);
    QFETCH(QString, mensaje);
    TestData data;
    criador(data, "AB-12", "Ana");
    criador(data, "ñandú-7", "Luis");
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);

    QVERIFY(trigger(*w, "mnuAddData"));
    typeText(caja(*w, 1), licencia);
    typeText(caja(*w, 2), "Eva");
    ScriptedPrompts prompts;
    prompts.expectMessage(mensaje, Prompts::Answer::Ok, "Criadores");
    QVERIFY(trigger(*w, "Actualizar"));
    QVERIFY(prompts.allShown());
    QCOMPARE(licencias(data), (QStringList{"AB-12", "ñandú-7"}));
    QVERIFY(w->isNewRecord);
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Nuevo"));
    QCOMPARE(caja(*w, 1)->text(), licencia.trimmed()); // a key goes without outer blanks
    QCOMPARE(caja(*w, 2)->text(), QStringLiteral("Eva"));

    caja(*w, 1)->setText("AB-13");
    QVERIFY(trigger(*w, "Actualizar"));
    QVERIFY(!w->isNewRecord);
    QCOMPARE(licencias(data), (QStringList{"AB-12", "ñandú-7", "AB-13"}));
    QCOMPARE(data.scalar(kCriadores, "SELECT Nombre FROM Criadores WHERE Licencia = 'AB-13'").toString(),
             QStringLiteral("Eva"));
}

// Names change freely; a licence may change its own letter case.
void tst_Criadores::edicion()
{
    TestData data;
    criador(data, "AB-12", "Ana");
    criador(data, "cd-3", "Luis");
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    ScriptedPrompts prompts; // no message

    caja(*w, 1)->setText("CD-3");
    caja(*w, 3)->setText("Gil");
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(caja(*w, 1)->text(), QStringLiteral("AB-12"));
    caja(*w, 2)->setText("Ana María");
    QVERIFY(trigger(*w, "mnuNext"));

    const QList<QVariantMap> filas = data.rows(kCriadores, "SELECT * FROM Criadores ORDER BY rowid");
    QCOMPARE(filas.value(0).value("Nombre").toString(), QStringLiteral("Ana María"));
    QCOMPARE(filas.value(1).value("Licencia").toString(), QStringLiteral("CD-3"));
    QCOMPARE(filas.value(1).value("Apellidos").toString(), QStringLiteral("Gil"));
}

// Giving a stored breeder the licence of another is refused when the
// record would change: by the navigator's arrows or a menu.
void tst_Criadores::licenciaRepetidaAlMoverse()
{
    TestData data;
    criador(data, "AB-12", "Ana");
    criador(data, "CD-3", "Luis");
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    const QString mensaje = QStringLiteral("Ya hay un criador con la licencia «ab-12»; no se ha guardado.");
    ScriptedPrompts prompts;
    prompts.expectMessage(mensaje).expectMessage(mensaje);

    caja(*w, 1)->setText("ab-12");
    caja(*w, 2)->setText("Luisa");
    QTest::mouseClick(child<RecordNavigator>(w.get(), "navData1")->firstButton, Qt::LeftButton);
    QVERIFY(trigger(*w, "mnuFirst"));
    QVERIFY(prompts.allShown());
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 2 de 2"));
    QCOMPARE(caja(*w, 1)->text(), QStringLiteral("ab-12"));
    QCOMPARE(licencias(data), (QStringList{"AB-12", "CD-3"}));
    QCOMPARE(data.scalar(kCriadores, "SELECT Nombre FROM Criadores WHERE Licencia = 'CD-3'").toString(),
             QStringLiteral("Luis"));
}

// A new breeder stored by moving away ("Registro anterior") leaves the
// new-record state: adding, deleting, searching and the navigator work
// again without "&Refrescar datos".
void tst_Criadores::nuevoGuardadoAlMoverse()
{
    TestData data;
    criador(data, "AB-12", "Ana");
    criador(data, "CD-3", "Luis");
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    ScriptedPrompts prompts; // no message

    caja(*w, 1)->setFocus();
    QTest::keyClick(caja(*w, 1), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(w->isNewRecord);
    QVERIFY(!Data1(*w)->isEnabled());
    typeText(caja(*w, 1), "EF-5");
    QVERIFY(trigger(*w, "mnuAfter"));

    QCOMPARE(licencias(data), (QStringList{"AB-12", "CD-3", "EF-5"}));
    QVERIFY(!w->isNewRecord);
    for (const char* orden : {"mnuAddData", "Nuevo", "mnuDeleteRegister", "Eliminar", "mnuSearch", "Search"})
        QVERIFY2(command(*w, orden)->isEnabled(), orden);
    QVERIFY(Data1(*w)->isEnabled());
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 2 de 3"));
    QCOMPARE(caja(*w, 1)->text(), QStringLiteral("CD-3"));

    // A new record left untouched is dropped by the move, and the state with it.
    QVERIFY(trigger(*w, "Nuevo"));
    QVERIFY(trigger(*w, "mnuFirst"));
    QVERIFY(!w->isNewRecord);
    QVERIFY(command(*w, "Nuevo")->isEnabled());
    QCOMPARE(licencias(data), (QStringList{"AB-12", "CD-3", "EF-5"}));
}

void tst_Criadores::destruidaSinCerrar_data()
{
    QTest::addColumn<QString>("licencia");
    QTest::addColumn<QStringList>("guardadas");
    QTest::newRow("nueva, con blancos") << "  EF-5 " << QStringList{"AB-12", "CD-3", "EF-5"};
    QTest::newRow("repetida") << " ab-12" << QStringList{"AB-12", "CD-3"};
    QTest::newRow("vacía") << "  " << QStringList{"AB-12", "CD-3"};
}

// A keeper destroyed without being closed, with a new breeder pending,
// stores it through the same licence check as every other save.
void tst_Criadores::destruidaSinCerrar()
{
    QFETCH(QString, licencia);
    QFETCH(QStringList, guardadas);
    TestData data;
    criador(data, "AB-12", "Ana");
    criador(data, "CD-3", "Luis");
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    QVERIFY(trigger(*w, "mnuAddData"));
    caja(*w, 1)->setText(licencia);
    caja(*w, 2)->setText("Eva");
    w.reset();
    QCOMPARE(licencias(data), guardadas);
}

void tst_Criadores::eliminar_data()
{
    QTest::addColumn<QString>("licencia");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("quedan");

    const QString nombrado = QStringLiteral("El criador «A-1» figura todavía en 2 pájaros y 1 pareja, que no se "
                                            "modifican.\n¿Desea eliminar este registro de todas formas?");
    QTest::newRow("nadie lo nombra")
        << "Z-9" << "Desea eliminar este registro" << int(Prompts::Answer::Ok) << QStringList{"A-1", "B-2"};
    QTest::newRow("nombrado, cancelado") << "A-1" << nombrado << int(Prompts::Answer::Cancel)
                                         << QStringList{"A-1", "B-2", "Z-9"};
    QTest::newRow("nombrado, aceptado") << "A-1" << nombrado << int(Prompts::Answer::Ok)
                                        << QStringList{"B-2", "Z-9"};
    QTest::newRow("solo en parejas")
        << "B-2"
        << "El criador «B-2» figura todavía en 2 parejas, que no se modifican.\n¿Desea eliminar este registro de "
           "todas formas?"
        << int(Prompts::Answer::Ok) << QStringList{"A-1", "Z-9"};
}

// The question says how many birds and pairs name the breeder (a pair once,
// however many of its fields do); its records stay as they are.
void tst_Criadores::eliminar()
{
    QFETCH(QString, licencia);
    QFETCH(QString, pregunta);
    QFETCH(int, respuesta);
    QFETCH(QStringList, quedan);

    TestData data;
    criador(data, "A-1");
    criador(data, "B-2");
    criador(data, "Z-9");
    data.addBird("A-1", "1", "2020");
    data.addBird("a-1", "2", "2020");
    data.addBird("B-22", "3", "2020");
    data.insert(kParejas, "parejas", {{"Criador", "A-1"}, {"Macho_criador", "A-1"}, {"Hembra_criador", "B-2"}});
    data.insert(kParejas, "parejas", {{"Criador", "C-3"}, {"Macho_criador", "B-2"}});
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    while (caja(*w, 1)->text() != licencia)
        QVERIFY(trigger(*w, "mnuAfter"));

    ScriptedPrompts prompts;
    prompts.expectMessage(pregunta, Prompts::Answer(respuesta), "Registro, ELIMINAR", Prompts::Icon::Question);
    QVERIFY(trigger(*w, "Eliminar"));
    QVERIFY(prompts.allShown());
    QCOMPARE(licencias(data), quedan);
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros").toInt(), 3);
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM parejas WHERE Macho_criador = 'A-1'").toInt(), 1);
}

// Each search goes to the next breeder whose licence begins with the text,
// round to the first again; the dialog offers the text of the last search.
void tst_Criadores::buscarPorLicencia()
{
    TestData data;
    for (const char* l : {"SE-1", "MA-1", "se-2", "BA-1", "SE-3"})
        criador(data, l);
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QVERIFY(trigger(*w, "mnuFirst"));

    QStringList vistos;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(buscar(*w, "se"));
        vistos << caja(*w, 1)->text();
    }
    QCOMPARE(vistos, (QStringList{"se-2", "SE-3", "SE-1", "se-2"}));

    QString ofrecido;
    auto dialogo = whenModal<FindDialog>([&ofrecido](FindDialog* d) {
        ofrecido = child<QLineEdit>(d, "txtBuscar")->text();
        d->reject();
    });
    QVERIFY(trigger(*w, "mnuSearch"));
    QVERIFY(dialogo->done());
    QCOMPARE(ofrecido, QStringLiteral("se"));
    QCOMPARE(caja(*w, 1)->text(), QStringLiteral("se-2"));

    ScriptedPrompts prompts;
    prompts.expectMessage("No hay ningún criador cuya licencia empiece por «X».");
    QVERIFY(buscar(*w, "X"));
    QVERIFY(prompts.allShown());
    QCOMPARE(caja(*w, 1)->text(), QStringLiteral("se-2"));
    QCOMPARE(licencias(data), (QStringList{"SE-1", "MA-1", "se-2", "BA-1", "SE-3"}));
}

// A breeder whose licence, name and surnames run to hundreds of wide
// letters: the window keeps its documented size.
void tst_Criadores::tamanoConTextosLargos()
{
    TestData data;
    criador(data, longText('W'), longText('N'), longText('M'));
    const int vacio = frmCriadores().minimumSizeHint().width();
    auto w = openWindow<frmCriadores>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QCOMPARE(caja(*w, 1)->text(), longText('W'));
    checkDocumentedWidth(w.get(), 6030, vacio);
}

QTEST_MAIN(tst_Criadores)
#include "tst_criadores.moc"
