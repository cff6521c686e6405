// The birds register: the load, the display of a bird, the new-record cycle
// and its command states, the empty table, deleting, the keyboard, and the
// window's menus and toolbar.

#include "Ventana.h"
#include "FiltroPajaros.h"
#include "frmPajaros.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "frmPajarosFiltro.h"
#include "frmSearch.h"
#include "support/DocumentedSize.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/BoundCombo.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace torvel;
using namespace torvel::test;

namespace {

// Each bird query and statement in this file runs against this file through TestData's scalar,
// rows, exec and insert.
const QString kParejas = Schema::parejasFile;

// Twelve birds "C|i|2012"; the last has no sex value.
void docePajaros(TestData& data)
{
    // Birds 1 to 11 have no parents; odd numbers are males (-1) and even numbers females (0). For
    // example, i = 3 gives sex -1 and variety "Var3", and i = 4 gives sex 0 and "Var4".
    for (int i = 1; i <= 11; ++i)
        data.addBird("C", QString::number(i), "2012", i % 2 ? -1 : 0, 0, 0, QStringLiteral("Var%1").arg(i));
    // The row is inserted without an EsMacho column, so bird 12 is stored with no sex value. This
    // is the bird the register opens on, which sexoVacioDelPrimerPajaroAlCerrar relies on.
    data.insert(kParejas, "pajaros", {{"Criador", "C"}, {"Anilla", "12"}, {"Anyo", "2012"}});
    // Three varieties fill the combo: arranque expects DBCombo1 to hold exactly 3 items, and
    // cicloDeRegistroNuevo types "Isabela", one of them.
    for (const char* v : {"Agata", "Isabela", "Verde"})
        data.insert(Schema::variedadFile, "Variedades", {{"Variedad", v}});
}

// Reads the palette's text colour, because the sex shows through it: sexo_data expects blue
// (0,0,255) for a female, red (255,0,0) for a male and black for an undetermined bird.
QColor colorDe(const QLineEdit* box)
{
    return box->palette().color(QPalette::Text);
}

// Returns the index of the checked sex option, following sexo_data's mapping: 0 for male, 1 for
// female, 2 for undetermined. Returns -1 when none of the three is checked.
int opcionMarcada(const frmPajaros& w)
{
    for (int i = 0; i < 3; ++i)
        if (Option1(w, i)->isChecked())
            return i;
    return -1;
}

// Clicks go to the toolbar's own button for the command rather than triggering the action. If the
// action is not on Toolbar1, widgetForAction gives null and so does the cast.
QToolButton* botonDe(frmPajaros& w, const QString& key)
{
    return qobject_cast<QToolButton*>(child<QToolBar>(&w, "Toolbar1")->widgetForAction(command(w, key)));
}

} // namespace

// Most slots build their own TestData and open a fresh register, so no state carries over between
// them. menus and barraDeHerramientas only construct a frmPajaros without loading it.
class tst_Registro : public QObject {
    Q_OBJECT

private slots:
    void arranque();
    void arranqueConLaTablaVacia();
    void arranqueCancelado();
    void archivosPropuestosAlCargar();
    void errorInesperadoAlCargar();
    void sexo_data();
    void sexo();
    void sexoVacioDelPrimerPajaroAlCerrar();
    void otroProgramaCambioElPajaro();
    void elegirMacho();
    void cicloDeRegistroNuevo();
    void nuevoSinElegirSexo();
    void nuevoGuardadoAlMoverse();
    void nuevoFueraDelFiltro();
    void eliminar();
    void teclado();
    void observacionesHasta255();
    void sinRegistroNoSeEscribe();
    void ayuda();
    void menus_data();
    void menus();
    void barraDeHerramientas();
    void tamanoConTextosLargos();
};

// With the twelve birds the register opens on bird 12: the caption reads 12 of 12, and the title
// joins criador, anilla and año with ":" as "C:12:2012".
void tst_Registro::arranque()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);

    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 12 de 12"));
    QCOMPARE(navPajaros(*w)->caption(), QStringLiteral("Registro: 12 de 12"));
    QCOMPARE(StatusBar1(*w)->text(), QStringLiteral("Filtro: Ninguno"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Pájaros: C:12:2012"));
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("12"));
    QCOMPARE(SSTab1(*w)->tabText(0), QStringLiteral("&Datos"));
    QCOMPARE(SSTab1(*w)->tabText(1), QStringLiteral("Genealo&gía"));
    QCOMPARE(DBCombo1(*w)->count(), 3);
    QVERIFY(dbfSearchPajaro(*w)->isReadOnly());
    QVERIFY(!w->isNewRecord);
}

// An empty birds table gets one blank bird, the user is told, and the
// register then works as usual.
void tst_Registro::arranqueConLaTablaVacia()
{
    TestData data;
    // The expectation is queued before abrirRegistro because the message appears during the load
    // itself.
    ScriptedPrompts prompts;
    prompts.expectMessage("Se ha añadido un registro nuevo a la base");
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(prompts.allShown());
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 1 de 1"));
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros").toInt(), 1);
    // Blank but for the sex it shows, "Hembra".
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros WHERE Criador <> '' OR Anilla <> ''").toInt(), 0);
    // The one added row's EsMacho is 0, the female value.
    QCOMPARE(data.scalar(kParejas, "SELECT EsMacho FROM pajaros"), QVariant(0));

    // After the automatic blank bird, a new one saved with Actualizar brings the count to 2. The
    // row with the highest Id is the one typed, criador "E".
    QVERIFY(trigger(*w, "Nuevo"));
    txtCriador(*w)->setText("E");
    QVERIFY(trigger(*w, "Actualizar"));
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 2 de 2"));
    QCOMPARE(data.scalar(kParejas, "SELECT Criador FROM pajaros ORDER BY Id_pajaro DESC").toString(),
             QStringLiteral("E"));
}

void tst_Registro::arranqueCancelado()
{
    if (TestData::serverTests())
        QSKIP("files only: a server is not looked for elsewhere");
    TestData data(false);
    ScriptedPrompts prompts;
    // Answering the open-file prompt with an empty name cancels the search, so cargar returns
    // false and no further prompt is expected.
    prompts.expectOpenFile("Imposible encontrar la ubicación del archivo parejas.mdb", QString());
    frmPajaros w;
    QVERIFY(!w.cargar());
    QVERIFY(prompts.allShown());
}

// Each source asks for its own file: the copy chosen for the birds leaves a
// folder with no search source beside it, and then the varieties are missing.
void tst_Registro::archivosPropuestosAlCargar()
{
    if (TestData::serverTests())
        QSKIP("files only: a server is not looked for elsewhere");
    TestData otra;
    otra.addBird("C", "1", "2012");
    TestData data(false); // the last one made holds the setting
    QTemporaryDir copias;
    QTemporaryDir sola;
    // One copy goes under another name into one folder, and a copy named parejas.mdb goes alone
    // into a second folder.
    QVERIFY(QFile::copy(otra.path(kParejas), copias.filePath("copia_parejas.mdb")));
    QVERIFY(QFile::copy(otra.path(kParejas), sola.filePath("parejas.mdb")));
    ScriptedPrompts prompts;
    // Answers are used in order: first the renamed copy, then the lone parejas.mdb, then an empty
    // name for variedad.mdb, which ends the load with cargar false.
    prompts.expectOpenFile("Imposible encontrar la ubicación del archivo parejas.mdb", copias.filePath("copia_parejas.mdb"))
        .expectOpenFile("Imposible encontrar la ubicación del archivo parejas.mdb", sola.filePath("parejas.mdb"))
        .expectOpenFile("Imposible encontrar la ubicación del archivo variedad.mdb", QString());
    frmPajaros w;
    QVERIFY(!w.cargar());
    QVERIFY(prompts.allShown());
    QStringList propuestos;
    for (const Prompts::FileRequest& r : prompts.fileRequests())
        propuestos << r.proposedName;
    // parejas.mdb is asked for twice before variedad.mdb. The proposed names are bare file names,
    // not the paths given in the answers.
    QCOMPARE(propuestos, (QStringList{"parejas.mdb", "parejas.mdb", "variedad.mdb"}));
}

// A data file that is not one of the suite's: "Error inesperado: " with the
// error's number and description, and the program ends with its file as it was.
void tst_Registro::errorInesperadoAlCargar()
{
    if (TestData::serverTests())
        QSKIP("files only: a server is not looked for elsewhere");
    TestData data;
    // The birds file is replaced by a plain text file that is not a database.
    QFile::remove(data.path(kParejas));
    {
        QFile ajeno(data.path(kParejas));
        QVERIFY(ajeno.open(QIODevice::WriteOnly));
        ajeno.write("no es una base de datos de pájaros, solo texto");
    }
    QString esperado;
    // The expected text is built from the DataError that Database::open throws on this same file,
    // so the error's number and description are not written into the test.
    try {
        Database::open(data.path(kParejas));
    } catch (const DataError& e) {
        esperado =
            QStringLiteral("Error inesperado: ") + QString::number(e.number()) + QLatin1Char(' ') + e.description();
    }
    // If open did not throw, esperado stays empty and the test stops here.
    QVERIFY(!esperado.isEmpty());
    ScriptedPrompts prompts;
    prompts.expectMessage(esperado, Prompts::Answer::Ok, "Pájaros");
    // The display name is set so the message's title matches the "Pájaros" given to expectMessage.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pájaros"));
    frmPajaros w;
    QVERIFY(!w.cargar());
    QVERIFY(prompts.allShown());
    // The failed load leaves the window hidden.
    QVERIFY(!w.isVisible());
}

void tst_Registro::sexo_data()
{
    // Columns: the stored EsMacho, the option index expected on display, the text colour of the
    // identifying boxes, and the EsMacho stored after the bird is left. For example, "vacío" shows
    // option 1 in blue and then holds 0.
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QVariant>("queda"); // stored once the bird has been shown

    QTest::newRow("vacío") << QVariant() << 1 << QColor(0, 0, 255) << QVariant(0);
    QTest::newRow("hembra") << QVariant(0) << 1 << QColor(0, 0, 255) << QVariant(0);
    QTest::newRow("macho") << QVariant(-1) << 0 << QColor(255, 0, 0) << QVariant(-1);
    QTest::newRow("indeterminado") << QVariant(10) << 2 << QColor(0, 0, 0) << QVariant(10);
}

void tst_Registro::sexo()
{
    QFETCH(QVariant, guardado);
    QFETCH(int, opcion);
    QFETCH(QColor, color);
    QFETCH(QVariant, queda);

    TestData data;
    // The neighbour's sex is chosen to differ from the expected option: 10 when the expected
    // option is male, -1 otherwise. Going from it to the bird under test therefore always changes
    // the option shown.
    const qint64 otro = data.addBird("C", "1", "2012", opcion == 0 ? 10 : -1);
    // Inserted raw so EsMacho can be any QVariant, including the null of the "vacío" row.
    const qint64 id = data.insert(kParejas, "pajaros", {{"Criador", "C"}, {"Anilla", "2"}, {"EsMacho", guardado}});
    auto w = abrirRegistro();
    QVERIFY(w);
    // The neighbour is shown first, so the bird under test is reached by a move, as a user would
    // reach it.
    QVERIFY(irAlPajaro(*w, otro));
    QVERIFY(irAlPajaro(*w, id));

    QCOMPARE(opcionMarcada(*w), opcion);
    for (QLineEdit* box : {txtCriador(*w), txtAnilla(*w), txtAnyo(*w)})
        QCOMPARE(colorDe(box), color);
    // The option shown is the bird's sex: an empty value is stored as a female.
    QVERIFY(irAlPajaro(*w, otro));
    // Leaving the bird writes what it showed: a null becomes 0, and 0, -1 and 10 stay as they
    // were.
    QCOMPARE(data.scalar(kParejas, "SELECT EsMacho FROM pajaros WHERE Id_pajaro = ?", {id}), queda);
    // The SQL "||" joins Criador and Anilla; "C2" shows the move wrote the sex and left the
    // identifying fields as they were.
    QCOMPARE(data.scalar(kParejas, "SELECT Criador || Anilla FROM pajaros WHERE Id_pajaro = ?", {id}).toString(),
             QStringLiteral("C2"));
}

// The last bird, the first one shown, has no sex value: the female option
// it shows is stored when the register closes without a move.
void tst_Registro::sexoVacioDelPrimerPajaroAlCerrar()
{
    TestData data;
    docePajaros(data);
    {
        auto w = abrirRegistro();
        QVERIFY(w);
        QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("12"));
        QCOMPARE(opcionMarcada(*w), 1);
        // The window is closed inside the scope and destroyed at its end, before the stored value
        // is read.
        w->close();
    }
    QCOMPARE(data.scalar(kParejas, "SELECT EsMacho FROM pajaros WHERE Anilla = '12'"), QVariant(0));
}

// Another program changes the notes of the bird shown while the user types
// new ones: the move is refused with a message, what was typed stays, and
// "Refrescar datos" shows that bird as it is stored now.
void tst_Registro::otroProgramaCambioElPajaro()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    // mnuAfter ("Registro anterior") steps back from bird 12 to bird 11.
    QVERIFY(trigger(*w, "mnuAfter"));
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("11"));
    Text1(*w)->setPlainText(QStringLiteral("mis notas"));
    // The row is changed straight in the file, behind the register, while the typed notes are
    // still unsaved.
    data.exec(kParejas, "UPDATE pajaros SET Observaciones = 'del otro' WHERE Anilla = '11'");

    ScriptedPrompts prompts;
    prompts.expectMessage("Otro programa ha cambiado el campo Observaciones de este registro después de mostrarse; "
                          "los cambios no se han guardado. Use \"Refrescar datos\" para ver lo que hay guardado.",
                          Prompts::Answer::Ok, QGuiApplication::applicationDisplayName());
    // Even with the move refused, the register stays on bird 11 with the typed notes, and the file
    // keeps the other program's text.
    QTest::mouseClick(navPajaros(*w)->nextButton, Qt::LeftButton);
    QVERIFY(prompts.allShown());
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("11"));
    QCOMPARE(Text1(*w)->toPlainText(), QStringLiteral("mis notas"));
    QCOMPARE(data.scalar(kParejas, "SELECT Observaciones FROM pajaros WHERE Anilla = '11'").toString(),
             QStringLiteral("del otro"));

    // Refrescar datos drops the typed notes and shows the stored "del otro".
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("11"));
    QCOMPARE(Text1(*w)->toPlainText(), QStringLiteral("del otro"));
}

void tst_Registro::elegirMacho()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QCOMPARE(opcionMarcada(*w), 1);

    // Option 0 sets the group's value to "-1" and turns the boxes red.
    QTest::mouseClick(Option1(*w, 0), Qt::LeftButton);
    QCOMPARE(grupoSexo(*w)->value(), QStringLiteral("-1"));
    QCOMPARE(colorDe(txtAnyo(*w)), QColor(255, 0, 0));
    // Moving to the first record writes the change to bird 12, the one that was shown.
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(data.scalar(kParejas, "SELECT EsMacho FROM pajaros WHERE Anilla = '12'").toInt(), -1);
}

void tst_Registro::cicloDeRegistroNuevo()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    // The toolbar and menu forms of add, delete and search: all six are off while a new bird is
    // being typed and all on again once it is saved.
    const QList<QAction*> mandos = {command(*w, "Nuevo"), command(*w, "Eliminar"), command(*w, "Search"),
                                    command(*w, "mnuAddData"),     command(*w, "mnuDeleteRegister"),  command(*w, "mnuSearch")};

    QTest::mouseClick(botonDe(*w, "Nuevo"), Qt::LeftButton);
    QVERIFY(w->isNewRecord);
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Nuevo"));
    for (QAction* a : mandos)
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // The data control and the navigator are off during the new-record state, while saving
    // (mnuRefresh, Actualizar) and the filter button stay on.
    QVERIFY(!dbfPajaros(*w)->isEnabled());
    QVERIFY(!navPajaros(*w)->nextButton->isEnabled());
    QVERIFY(command(*w, "mnuRefresh")->isEnabled());
    QVERIFY(command(*w, "Actualizar")->isEnabled());
    QVERIFY(Command1(*w)->isEnabled());
    // A blank bird reads as a female until the user picks another option.
    QCOMPARE(opcionMarcada(*w), 1);
    QCOMPARE(colorDe(txtCriador(*w)), QColor(0, 0, 255));

    txtCriador(*w)->setFocus();
    typeText(txtCriador(*w), "Núñez");
    txtAnilla(*w)->setFocus();
    typeText(txtAnilla(*w), "77");
    txtAnyo(*w)->setFocus();
    typeText(txtAnyo(*w), "2024");
    DBCombo1(*w)->setFocus();
    typeText(DBCombo1(*w), "Isabela");
    QTest::mouseClick(Option1(*w, 0), Qt::LeftButton);
    Text1(*w)->setFocus();
    typeText(Text1(*w), "Cresta");
    // The menu's shortcut works while a box has the focus.
    txtAnyo(*w)->setFocus();
    // Ctrl+N is mnuRefresh, per menus_data, and it stores the new bird.
    QTest::keyClick(txtAnyo(*w), Qt::Key_N, Qt::ControlModifier);

    QVERIFY(!w->isNewRecord);
    for (QAction* a : mandos)
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(dbfPajaros(*w)->isEnabled());
    // The stored bird becomes the 13th of 13 and its key gives the window title.
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 13 de 13"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Pájaros: Núñez:77:2024"));
    QCOMPARE(StatusBar1(*w)->text(), QStringLiteral("Filtro: Ninguno"));

    // The newest row by Id_pajaro holds every typed value; EsMacho -1 comes from clicking option
    // 0.
    const QList<QVariantMap> filas = data.rows(kParejas, "SELECT * FROM pajaros ORDER BY Id_pajaro DESC LIMIT 1");
    QCOMPARE(filas.size(), 1);
    const QVariantMap fila = filas.first();
    QCOMPARE(fila.value("Criador").toString(), QStringLiteral("Núñez"));
    QCOMPARE(fila.value("Anilla").toString(), QStringLiteral("77"));
    QCOMPARE(fila.value("Anyo").toString(), QStringLiteral("2024"));
    QCOMPARE(fila.value("Variedad").toString(), QStringLiteral("Isabela"));
    QCOMPARE(fila.value("EsMacho").toInt(), -1);
    QCOMPARE(fila.value("Observaciones").toString(), QStringLiteral("Cresta"));
    // txtID shows the id the database gave the new row.
    QCOMPARE(txtID(*w)->text(), fila.value("Id_pajaro").toString());
}

// A new bird is stored as the female it shows unless another option is
// picked: the option shown writes its value, so the blank bird left by a
// move is stored as a female too.
void tst_Registro::nuevoSinElegirSexo()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);

    QVERIFY(trigger(*w, "mnuAddData"));
    // Moving to the last record while the new bird is blank stores it; the count of 13 shows it
    // was stored only once.
    QVERIFY(trigger(*w, "mnuLast"));
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros").toInt(), 13);
    // The blank bird is found by its empty or null Anilla.
    QCOMPARE(data.scalar(kParejas, "SELECT EsMacho FROM pajaros WHERE Anilla IS NULL OR Anilla = ''"), QVariant(0));
    QVERIFY(!w->isNewRecord);

    // A second new bird with only the ring typed is saved by mnuRefresh as a female too, bringing
    // the count to 14.
    QVERIFY(trigger(*w, "mnuAddData"));
    txtAnilla(*w)->setText("90");
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros").toInt(), 14);
    QCOMPARE(data.scalar(kParejas, "SELECT EsMacho FROM pajaros WHERE Anilla = '90'"), QVariant(0));
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 14 de 14"));
}

// A new bird stored by moving away ("Registro anterior") leaves the
// new-record state: adding, deleting, searching and the navigator work again.
void tst_Registro::nuevoGuardadoAlMoverse()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    txtCriador(*w)->setFocus();
    // Ctrl+K is mnuAddData, per menus_data, and it works while a box has the focus.
    QTest::keyClick(txtCriador(*w), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(w->isNewRecord);
    typeText(txtAnilla(*w), "88");
    // mnuAfter (Ctrl+S) stores the new bird as it moves.
    QVERIFY(trigger(*w, "mnuAfter"));

    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros WHERE Anilla = '88'").toInt(), 1);
    QVERIFY(!w->isNewRecord);
    for (const char* orden : {"mnuAddData", "Nuevo", "mnuDeleteRegister", "Eliminar", "mnuSearch", "Search"})
        QVERIFY2(command(*w, orden)->isEnabled(), orden);
    QVERIFY(dbfPajaros(*w)->isEnabled());
}

// A bird saved outside a filter that matches nothing leaves the list empty:
// no message, and the register is back to browsing.
void tst_Registro::nuevoFueraDelFiltro()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    // Only the criador criterion is marked, with "Nadie", which matches none of the birds, since
    // all twelve have criador "C".
    CriteriosFiltro nadie;
    nadie.marcado[CriteriosFiltro::Criador] = true;
    nadie.texto[CriteriosFiltro::Criador] = QStringLiteral("Nadie");
    // The filter's statement is set on the data control and refreshed directly, without the filter
    // dialog.
    dbfPajaros(*w)->setRecordSource(FiltroPajaros::sentencia(nadie));
    dbfPajaros(*w)->refresh();

    ScriptedPrompts prompts; // fails on any message
    QVERIFY(trigger(*w, "mnuAddData"));
    txtCriador(*w)->setText("E");
    QVERIFY(trigger(*w, "mnuRefresh"));
    QVERIFY(!prompts.failed());
    QVERIFY(!w->isNewRecord);
    // An empty list of birds turns no command off.
    for (const char* orden : {"mnuAddData", "Nuevo", "mnuDeleteRegister", "Eliminar", "mnuSearch", "Search"})
        QVERIFY2(command(*w, orden)->isEnabled(), orden);
    QVERIFY(dbfPajaros(*w)->isEnabled());
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 0 de 0"));
    // No wait cursor is left over once the save ends.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros WHERE Criador = 'E'").toInt(), 1);
}

void tst_Registro::eliminar()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    ScriptedPrompts prompts;
    // The two confirmations are answered in order: the first is cancelled and the second accepted.
    prompts.expectMessage("Desea eliminar este registro", Prompts::Answer::Cancel, "Registro, ELIMINAR")
        .expectMessage("Desea eliminar este registro", Prompts::Answer::Ok, "Registro, ELIMINAR");

    QTest::mouseClick(botonDe(*w, "Eliminar"), Qt::LeftButton);
    // The cancelled toolbar delete leaves all 12 rows.
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros").toInt(), 12);
    txtCriador(*w)->setFocus();
    // Shift+Del is mnuDeleteRegister; the accepted delete removes bird 12 and shows bird 11 as 11
    // of 11.
    QTest::keyClick(txtCriador(*w), Qt::Key_Delete, Qt::ShiftModifier);
    QVERIFY(prompts.allShown());
    QCOMPARE(data.scalar(kParejas, "SELECT count(*) FROM pajaros WHERE Anilla = '12'").toInt(), 0);
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 11 de 11"));
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("11"));
}

// Enter moves along the tab indexes and is not typed; the identifying
// boxes select their text when they get the focus.
void tst_Registro::teclado()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));

    txtCriador(*w)->setFocus();
    // Focus alone selects the box's whole text.
    QVERIFY(txtCriador(*w)->hasSelectedText());
    QCOMPARE(txtCriador(*w)->selectedText(), QStringLiteral("C"));
    // Return moves on to the ring box and types nothing: criador stays "C".
    QTest::keyClick(txtCriador(*w), Qt::Key_Return);
    QTRY_VERIFY(txtAnilla(*w)->hasFocus());
    QCOMPARE(txtAnilla(*w)->selectedText(), QStringLiteral("12"));
    QCOMPARE(txtCriador(*w)->text(), QStringLiteral("C"));
    // The keypad's Enter moves on the same way.
    QTest::keyClick(txtAnilla(*w), Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(txtAnyo(*w)->hasFocus());

    DBCombo1(*w)->setFocus();
    QTest::keyClick(DBCombo1(*w), Qt::Key_Return);
    QTRY_VERIFY(Text1(*w)->hasFocus());
    // In the notes, Return types a new line instead of moving on.
    QTest::keyClick(Text1(*w), Qt::Key_Return);
    QCOMPARE(Text1(*w)->toPlainText(), QStringLiteral("\n")); // a new line in the notes

    // The menus' keys come before the boxes' own (Ctrl+A is not select-all here).
    txtAnilla(*w)->setFocus();
    // Ctrl+A is mnuFirst and Ctrl+D is mnuNext, so the caption goes from 1 of 12 to 2 of 12.
    QTest::keyClick(txtAnilla(*w), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 1 de 12"));
    QTest::keyClick(txtAnilla(*w), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 2 de 12"));
}

void tst_Registro::observacionesHasta255()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    // 300 characters set at once are cut down to 255.
    Text1(*w)->setPlainText(QString(300, QLatin1Char('x')));
    QCOMPARE(Text1(*w)->toPlainText().size(), 255);
}

void tst_Registro::ayuda()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    ScriptedPrompts prompts;
    // The answer is scripted with the title "Torvel. info".
    prompts.expectMessage("La ayuda no está disponible", Prompts::Answer::Ok, "Torvel. info");
    QTest::mouseClick(botonDe(*w, "Ayuda"), Qt::LeftButton);
    QVERIFY(prompts.allShown());
    // The help message is shown with no icon.
    QCOMPARE(prompts.messages().first().icon, Prompts::Icon::None);
}

// While no bird is current (a filter that matches none), the boxes take no
// typing: nothing typed there is lost without a word.
void tst_Registro::sinRegistroNoSeEscribe()
{
    TestData data;
    docePajaros(data);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    // The driver is set up before the click that opens the dialog. It ticks the first criterion,
    // types "Nadie" and presses the dialog's first command button.
    auto filtro = whenModal<frmPajarosFiltro>([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        typeText(Text1(*d, 0), "Nadie");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    // The register's Command1 opens the filter dialog as a modal.
    QTest::mouseClick(Command1(*w), Qt::LeftButton);
    QVERIFY(filtro->done());
    QCOMPARE(dbfPajaros(*w)->caption(), QStringLiteral("Registro: 0 de 0"));

    // With no current bird, each identifying box drops the key typed.
    for (QLineEdit* box : {txtCriador(*w), txtAnilla(*w), txtAnyo(*w)}) {
        box->setFocus();
        QTest::keyClicks(box, "x");
        QCOMPARE(box->text(), QString());
    }
    Text1(*w)->setFocus();
    QTest::keyClicks(Text1(*w), "notas");
    QCOMPARE(Text1(*w)->toPlainText(), QString());
    // The sex options are off as well.
    QVERIFY(!Option1(*w, 0)->isEnabled());

    // A new bird can be typed again.
    QVERIFY(trigger(*w, "Nuevo"));
    txtCriador(*w)->setFocus();
    QTest::keyClicks(txtCriador(*w), "E");
    QCOMPARE(txtCriador(*w)->text(), QStringLiteral("E"));
    // The new bird enables the boxes and the sex options again.
    QVERIFY(Option1(*w, 0)->isEnabled());
}

void tst_Registro::menus_data()
{
    // Each row gives an action's object name, its text with the "&" mnemonic, and its shortcut
    // string; an empty string means the action has no shortcut.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("atajo");

    QTest::newRow("mnuImprimirPedigri") << "mnuImprimirPedigri" << "&Imprimir…" << "Ctrl+P";
    QTest::newRow("mnuPdfPedigri") << "mnuPdfPedigri" << "Exportar a &PDF…" << "Ctrl+Shift+P";
    QTest::newRow("mnuClose") << "mnuClose" << "&Cerrar sesión" << "Ctrl+F4";
    QTest::newRow("mnuAddData") << "mnuAddData" << "&Añadir registro" << "Ctrl+K";
    QTest::newRow("mnuDeleteRegister") << "mnuDeleteRegister" << "&Borrar registro" << "Shift+Del";
    QTest::newRow("mnuRefresh") << "mnuRefresh" << "&Refrescar datos" << "Ctrl+N";
    QTest::newRow("mnuSearch") << "mnuSearch" << "B&uscar datos" << "Ctrl+B";
    QTest::newRow("mnuComprobar") << "mnuComprobar" << "Com&probar datos" << "F7";
    QTest::newRow("mnuFirst") << "mnuFirst" << "&Primer registro" << "Ctrl+A";
    QTest::newRow("mnuLast") << "mnuLast" << "U&ltimo registro" << "Ctrl+Z";
    QTest::newRow("mnuNext") << "mnuNext" << "Registro&siguiente" << "Ctrl+D";
    QTest::newRow("mnuAfter") << "mnuAfter" << "Registro a&nterior" << "Ctrl+S";
    QTest::newRow("mnuAviarios") << "mnuAviarios" << "&Aviarios" << "";
    QTest::newRow("mnuCriadores") << "mnuCriadores" << "&Criadores" << "";
    QTest::newRow("mnuParejas") << "mnuParejas" << "P&arejas, nueva sesión" << "";
    QTest::newRow("mnuAboutit") << "mnuAboutit" << "Acerca de ..." << "";
    QTest::newRow("mnuhelpgen") << "mnuhelpgen" << "general" << "";
}

void tst_Registro::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, atajo);

    // The constructor alone builds the actions; cargar is not called, so no data is needed.
    frmPajaros w;
    auto* action = w.findChild<QAction*>(menu);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), QKeySequence::fromString(atajo));
}

void tst_Registro::barraDeHerramientas()
{
    frmPajaros w;
    QStringList barra;
    // The top-level menus in their order on the menu bar.
    for (QAction* a : w.menuBar()->actions())
        barra << a->text();
    QCOMPARE(barra, (QStringList{"&Archivo", "&Pájaros", "&Gestión", "Ay&uda"}));
    QCOMPARE(child<QMenu>(&w, "mnuActions")->title(), QStringLiteral("&Acciones"));
    QCOMPARE(child<QMenu>(&w, "mnuGo")->title(), QStringLiteral("&Ir al"));

    QStringList claves;
    // Toolbar entries are read by the key in each action's data, with "|" standing for a
    // separator.
    for (QAction* a : child<QToolBar>(&w, "Toolbar1")->actions())
        claves << (a->isSeparator() ? QStringLiteral("|") : a->data().toString());
    QCOMPARE(claves, (QStringList{"Nuevo", "Eliminar", "Actualizar", "Search", "|", "Ayuda"}));
    QCOMPARE(command(w, "Actualizar")->toolTip(), QStringLiteral("Actualiza los datos de la base"));
    QCOMPARE(command(w, "Search")->toolTip(), QStringLiteral("Buscar datos segun criterio"));
    QCOMPARE(command(w, "Ayuda")->toolTip(), QStringLiteral("Ayuda"));
    // Only the presence of these two tips is checked, not their text.
    QVERIFY(!command(w, "Nuevo")->toolTip().isEmpty());
    QVERIFY(!command(w, "Eliminar")->toolTip().isEmpty());
    QCOMPARE(Command1(w)->text(), QStringLiteral("Aplicar filtro de &selección"));
}

// Texts as long as the birds' fields can hold, with no blank to break them
// at, on both tabs and in the filter and the search dialogs: no window grows
// beyond its documented size (600 by 460 pixels for the register), or what
// its fonts need. The bird closes a loop, so the band names it.
void tst_Registro::tamanoConTextosLargos()
{
    TestData data;
    // Every field gets a long text with no blank; the ring's year and the notes get lengths 60 and
    // 255.
    const qint64 id = data.addBird(longText('W'), longText('A'), longText('9', 60), -1, 0, 0, longText('V'),
                                   longText('O', 255));
    // The bird is made its own father, the loop the band names on the genealogy tab.
    data.exec(kParejas, "UPDATE pajaros SET As_macho = Id_pajaro WHERE Id_pajaro = ?", {id});
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", longText('V')}});
    ScriptedPrompts prompts;
    // The minimum width of an empty register is measured before loading and passed as the floor
    // for the check.
    const int vacio = frmPajaros().minimumSizeHint().width();
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    checkDocumentedWidth(w.get(), 9000, vacio);
    SSTab1(*w)->setCurrentIndex(1);
    // The genealogy tab is checked too, since it shows the band and the tree with the bird's long
    // key.
    checkDocumentedWidth(w.get(), 9000, vacio);

    {
        // Each dialog's empty width is measured on a separate instance, and each block's scope
        // destroys its dialog before the next one is built.
        const int vacioFiltro = frmPajarosFiltro().minimumSizeHint().width();
        frmPajarosFiltro d;
        QVERIFY(activate(&d));
        checkDocumentedWidth(&d, 3615, vacioFiltro);
    }
    {
        const int vacioBusqueda = frmSearch().minimumSizeHint().width();
        frmSearch d;
        QVERIFY(activate(&d));
        checkDocumentedWidth(&d, 2640, vacioBusqueda);
    }
}

// QTEST_MAIN builds the application object the widgets need and runs the slots in declaration
// order.
QTEST_MAIN(tst_Registro)
#include "tst_registro.moc"
