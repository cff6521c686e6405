// The session start: its lists, the year, the keyboard from the aviary to
// Aceptar, the values it hands to the new pairs register, the message for
// a missing value, and cancelling.

#include "Ventana.h"
#include "frmInitSesion.h"
#include "support/ScriptedPrompts.h"
#include "support/SiblingRecorder.h"
#include "ui/BoundCombo.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kFaltan = QStringLiteral("Debe introducir los datos del aviario y del criador");
const QString kTitulo = QStringLiteral("Parejas, inicio de sesión");
const QString kVuelva = QStringLiteral("\nCuando los haya guardado, vuelva a esta ventana: sus listas se leerán de "
                                       "nuevo.");
const QString kSinNada = QStringLiteral("Todavía no hay aviarios ni criadores. Los aviarios se guardan con el "
                                        "programa AVIARIOS y los criadores con el programa CRIADORES (los dos se "
                                        "abren también desde el menú «Gestión» de cada programa).\n\n¿Desea abrir "
                                        "AVIARIOS y CRIADORES para añadirlos?")
                         + kVuelva;
const QString kSinAviarios = QStringLiteral("Todavía no hay aviarios. Los aviarios se guardan con el programa "
                                            "AVIARIOS (se abre también desde el menú «Gestión» de cada programa)."
                                            "\n\n¿Desea abrir AVIARIOS para añadirlos?")
                             + kVuelva;
const QString kSinCriadores = QStringLiteral("Todavía no hay criadores. Los criadores se guardan con el programa "
                                             "CRIADORES (se abre también desde el menú «Gestión» de cada programa)."
                                             "\n\n¿Desea abrir CRIADORES para añadirlos?")
                              + kVuelva;

void catalogos(TestData& data)
{
    for (const char* aviario : {"Central", "D'Or", "Norte"})
        data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", aviario}});
    for (const char* licencia : {"AB12", "AC30"})
        data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", licencia}});
}

void cerrarRegistros()
{
    for (frmParejas* r : registros())
        delete r;
}

BoundCombo* combo(const QWidget& d, const char* name) { return child<BoundCombo>(&d, QString::fromLatin1(name)); }

QStringList elementos(const BoundCombo* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

} // namespace

class tst_Inicio : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { cerrarRegistros(); }
    void carga();
    void teclado();
    void faltaUnDato_data();
    void faltaUnDato();
    void anyoTalCual();
    void cancelar_data();
    void cancelar();
    void sinArchivo();
    void listasVacias_data();
    void listasVacias();
    void aceptarSinListas();
};

void tst_Inicio::carga()
{
    TestData data;
    catalogos(data);
    ScriptedPrompts prompts;
    frmInitSesion d;
    QVERIFY(d.cargar());
    QCOMPARE(d.windowTitle(), QStringLiteral("Parejas. Inicio de sesión."));
    QCOMPARE(elementos(combo(d, "DBCombo1")), (QStringList{"Central", "D'Or", "Norte"}));
    QCOMPARE(elementos(combo(d, "DBCombo2")), (QStringList{"AB12", "AC30"}));
    QCOMPARE(caja(d, "Text1")->text(), QString::number(QDate::currentDate().year()));
    QVERIFY(!child<QPushButton>(&d, "Command1")->isDefault());
    QVERIFY(!child<QPushButton>(&d, "Command1")->autoDefault());
    QVERIFY(activate(&d));
    QTRY_VERIFY(combo(d, "DBCombo1")->hasFocus());
}

// Enter moves from the aviary to the breeder, the year and Aceptar without
// pressing it; the breeder is shown in capitals once left, the year is
// selected when entered; a fourth Enter opens the register of the season
// and closes the dialog.
void tst_Inicio::teclado()
{
    TestData data;
    catalogos(data);
    anadirPareja(data, 1, {}, kCriador, QStringLiteral("D'Or"));
    anadirPareja(data, 2, {}, kCriador, QStringLiteral("D'Or"));
    ScriptedPrompts prompts;
    frmInitSesion d;
    QVERIFY(d.cargar());
    QVERIFY(activate(&d));
    QTRY_VERIFY(combo(d, "DBCombo1")->hasFocus());

    typeText(QApplication::focusWidget(), "d'or");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(combo(d, "DBCombo2")->hasFocus());
    typeText(QApplication::focusWidget(), "ab12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(caja(d, "Text1")->hasFocus());
    QCOMPARE(combo(d, "DBCombo2")->text(), QStringLiteral("AB12"));
    QCOMPARE(caja(d, "Text1")->selectedText(), caja(d, "Text1")->text());
    QTest::keyClicks(caja(d, "Text1"), kAnyo);
    QTest::keyClick(caja(d, "Text1"), Qt::Key_Return);
    QTRY_VERIFY(child<QPushButton>(&d, "Command1")->hasFocus());
    QVERIFY(d.isVisible());
    QVERIFY(registros().isEmpty());

    QTest::keyClick(child<QPushButton>(&d, "Command1"), Qt::Key_Return);
    QTRY_VERIFY(!d.isVisible());
    const QList<frmParejas*> abiertos = registros();
    QCOMPARE(abiertos.size(), 1);
    frmParejas* r = abiertos.first();
    QVERIFY(r->isVisible());
    QCOMPARE(r->opencriador, kCriador);
    QCOMPARE(r->openAviario, QStringLiteral("D'Or"));
    QCOMPARE(r->openanyo, kAnyo);
    QCOMPARE(r->windowTitle(), QStringLiteral("PAREJAS D'Or, AB12:1999"));
    QCOMPARE(navegador(*r), QStringLiteral("2 de 2"));
    QVERIFY(r->testAttribute(Qt::WA_DeleteOnClose));
}

void tst_Inicio::faltaUnDato_data()
{
    QTest::addColumn<QString>("aviario");
    QTest::addColumn<QString>("criador");
    QTest::addColumn<QString>("anyo");
    QTest::newRow("sin aviario") << "" << "AB12" << "1999";
    QTest::newRow("sin criador") << "Central" << "" << "1999";
    QTest::newRow("sin año") << "Central" << "AB12" << "";
}

// Any value missing, the year included: one message, the focus back in the
// aviary, and the dialog keeps what was entered.
void tst_Inicio::faltaUnDato()
{
    QFETCH(QString, aviario);
    QFETCH(QString, criador);
    QFETCH(QString, anyo);

    TestData data;
    catalogos(data);
    ScriptedPrompts prompts;
    prompts.expectMessage(kFaltan, Prompts::Answer::Ok, QStringLiteral("Parejas, inicio de sesión"),
                          Prompts::Icon::Information);
    frmInitSesion d;
    QVERIFY(d.cargar());
    QVERIFY(activate(&d));
    combo(d, "DBCombo1")->setText(aviario);
    combo(d, "DBCombo2")->setText(criador);
    caja(d, "Text1")->setText(anyo);
    QTest::mouseClick(child<QPushButton>(&d, "Command1"), Qt::LeftButton);
    QVERIFY(prompts.allShown());
    QVERIFY(d.isVisible());
    QVERIFY(registros().isEmpty());
    QTRY_VERIFY(combo(d, "DBCombo1")->hasFocus());
    QCOMPARE(combo(d, "DBCombo1")->text() + combo(d, "DBCombo2")->text() + caja(d, "Text1")->text(),
             aviario + criador + anyo);
}

// A year typed with two digits and a breeder that is not listed are handed
// over as they stand; a listed aviary typed in other capitals is handed
// over as listed.
void tst_Inicio::anyoTalCual()
{
    TestData data;
    catalogos(data);
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("No hay parejas en el ejercicio, añadimos una nueva"));
    frmInitSesion d;
    QVERIFY(d.cargar());
    combo(d, "DBCombo1")->setText(QStringLiteral("norte"));
    combo(d, "DBCombo2")->setText(QStringLiteral("ZZ9"));
    caja(d, "Text1")->setText(QStringLiteral("99"));
    auto placement = responderUbicacion(nullptr, QString(), QString(), false);
    QTest::mouseClick(child<QPushButton>(&d, "Command1"), Qt::LeftButton);
    QVERIFY(placement->done());
    QCOMPARE(registros().size(), 1);
    QCOMPARE(registros().first()->windowTitle(), QStringLiteral("PAREJAS Norte, ZZ9:99"));
}

void tst_Inicio::cancelar_data()
{
    QTest::addColumn<bool>("boton");
    QTest::newRow("Cancelar") << true;
    QTest::newRow("cierre") << false;
}

void tst_Inicio::cancelar()
{
    QFETCH(bool, boton);
    TestData data;
    catalogos(data);
    ScriptedPrompts prompts;
    frmInitSesion d;
    QVERIFY(d.cargar());
    QVERIFY(activate(&d));
    if (boton)
        QTest::mouseClick(child<QPushButton>(&d, "Command2"), Qt::LeftButton);
    else
        d.close();
    QTRY_VERIFY(!d.isVisible());
    QVERIFY(registros().isEmpty());
    // Nothing is left open: PAREJAS ends.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

// Without the breeders' file the dialog asks for it; cancelling ends the load.
void tst_Inicio::sinArchivo()
{
    TestData data(false);
    ScriptedPrompts prompts;
    prompts.expectOpenFile(QStringLiteral("Imposible encontrar la ubicación del archivo criadores.mdb"), QString());
    frmInitSesion d;
    QVERIFY(!d.cargar());
    QVERIFY(prompts.allShown());
}

void tst_Inicio::listasVacias_data()
{
    QTest::addColumn<bool>("aviarios");  // the file holds an aviary
    QTest::addColumn<bool>("criadores"); // and a breeder
    QTest::addColumn<bool>("si");        // the answer to the offer
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QStringList>("abiertos");
    QTest::newRow("nada, sí") << false << false << true << kSinNada << QStringList{"aviarios", "criadores"};
    QTest::newRow("nada, no") << false << false << false << kSinNada << QStringList{};
    QTest::newRow("sin aviarios, sí") << false << true << true << kSinAviarios << QStringList{"aviarios"};
    QTest::newRow("sin criadores, sí") << true << false << true << kSinCriadores << QStringList{"criadores"};
}

// A new user's first start: with nothing to choose from, the dialog says
// where aviaries and breeders are kept and offers to start the programs
// that keep them (real processes, here scripts that note their start);
// once the user comes back to the dialog, the lists are read again.
void tst_Inicio::listasVacias()
{
    QFETCH(bool, aviarios);
    QFETCH(bool, criadores);
    QFETCH(bool, si);
    QFETCH(QString, pregunta);
    QFETCH(QStringList, abiertos);

    TestData data;
    if (aviarios)
        data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", "Norte"}});
    if (criadores)
        data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "ZZ9"}});
    SiblingRecorder hermanos;
    ScriptedPrompts prompts;
    prompts.expectMessage(pregunta, si ? Prompts::Answer::Yes : Prompts::Answer::No, kTitulo,
                          Prompts::Icon::Question);
    frmInitSesion d;
    QVERIFY(d.cargar());
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().constFirst().buttons, Prompts::Buttons::YesNo);
    QVERIFY2(hermanos.waitFor(abiertos), qPrintable(hermanos.started().join(',')));

    // What the other programs store meanwhile is listed once the user is back.
    data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", "Central"}});
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AB12"}});
    QVERIFY(activate(&d));
    QTRY_COMPARE(combo(d, "DBCombo1")->count(), 1 + int(aviarios));
    QTRY_COMPARE(combo(d, "DBCombo2")->count(), 1 + int(criadores));
    QVERIFY(elementos(combo(d, "DBCombo1")).contains("Central"));
    QVERIFY(elementos(combo(d, "DBCombo2")).contains("AB12"));
}

// Aceptar with a value missing and the lists still empty: the usual
// message, then the offer again.
void tst_Inicio::aceptarSinListas()
{
    TestData data;
    SiblingRecorder hermanos;
    ScriptedPrompts prompts;
    prompts.expectMessage(kSinNada, Prompts::Answer::No)
        .expectMessage(kFaltan, Prompts::Answer::Ok, kTitulo, Prompts::Icon::Information)
        .expectMessage(kSinNada, Prompts::Answer::Yes);
    frmInitSesion d;
    QVERIFY(d.cargar());
    QVERIFY(activate(&d));
    QTest::mouseClick(child<QPushButton>(&d, "Command1"), Qt::LeftButton);
    QVERIFY(prompts.allShown());
    QVERIFY(hermanos.waitFor({"aviarios", "criadores"}));
    QVERIFY(d.isVisible());
    QVERIFY(registros().isEmpty());
}

QTEST_MAIN(tst_Inicio)
#include "tst_inicio.moc"
