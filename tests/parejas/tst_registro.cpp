// The pairs register as a whole: its load, the season it opens, the
// navigator caption, placing pairs with both add commands, deleting,
// re-reading, the command states these leave, and its menus and toolbar.

#include "Ventana.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace torvel;
using namespace torvel::test;

namespace {

// Expected during the load of a season that holds no pairs; kVaciaAlBorrar below is the other
// wording, expected after the last pair of the season is deleted.
const QString kVaciaAlAbrir = QStringLiteral("No hay parejas en el ejercicio, añadimos una nueva");
const QString kVaciaAlBorrar = QStringLiteral("No hay parejas en el ejercicio, debe añadir una nueva");
const QString kEliminar = QStringLiteral("Desea eliminar este registro");
// Expected with a warning icon whenever the cage or the pair typed into the placement dialog is
// not a whole number, in colocar and colocarCorregida alike.
const QString kNoEntero = QStringLiteral("La jaula y la pareja deben ser números enteros. Corríjalas, o cierre la "
                                         "ventana sin aceptar para no añadir ninguna pareja.");

// The commands of the state table, in its column order.
const QStringList kColumnas{"navegador", "Nuevo",     "Eliminar",   "Actualizar", "TriaParejas",
                            "mnuDeleteRegister", "mnuRefresh", "mnuNueva", "mnuElegir"};

// "1" for each enabled command of the table, "0" for each disabled one.
QString estadosDe(const frmParejas& w)
{
    // Builds one character per entry of kColumnas, in that order; "navegador" reads the enabled
    // state of the navigator widget, every other entry that of the named command. For example
    // "000100101" means only Actualizar, mnuRefresh and mnuElegir are enabled.
    QString s;
    for (const QString& c : kColumnas) {
        const bool on = c == QLatin1String("navegador") ? dbfParejas(w)->isEnabled() : command(w, c)->isEnabled();
        s += on ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
}

// Five pairs in cages 1 to 5, each with its male's ring "M<n>".
void cincoParejas(TestData& data)
{
    // These pairs belong to the default season, so a placement after them proposes cage 6 and pair
    // 6, and the last pair by number is 5.
    for (int n = 1; n <= 5; ++n)
        anadirPareja(data, n, {{"Macho_anilla", QStringLiteral("M%1").arg(n)}});
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, once per row.
class tst_Registro : public QObject {
    Q_OBJECT

private slots:
    void arranque();
    void arranqueSinParejas_data();
    void arranqueSinParejas();
    void temporadaConApostrofo();
    void colocar_data();
    void colocar();
    void colocarCorregida_data();
    void colocarCorregida();
    void nuevoSeGuardaAlActualizar();
    void eliminarCancelado();
    void estados_data();
    void estados();
    void cerrarGuardaLoEscrito();
    void ayuda();
    void menus_data();
    void menus();
    void atajosEnUnaCaja_data();
    void atajosEnUnaCaja();
    void barraDeHerramientas();
};

// Pairs 1, 2 and 10 of the season (stored out of order, beside pairs of
// other seasons): the last by number shows first.
void tst_Registro::arranque()
{
    // Given no expected message, so the load and the moves below are meant to show none.
    ScriptedPrompts sinMensajes;
    TestData data;
    anadirPareja(data, 10, {{"Macho_anilla", "diez"}});
    anadirPareja(data, 1);
    anadirPareja(data, 2);
    // Pair 11 has the same breeder and aviary but year 2000, and pair 12 another breeder; neither
    // belongs to the season opened, which is why the navigator counts 3.
    anadirPareja(data, 11, {}, kCriador, kAviario, QStringLiteral("2000"));
    anadirPareja(data, 12, {}, QStringLiteral("AC30"));
    auto w = abrirParejas();
    QVERIFY(w);

    // Pairs 1, 2 and 10 ordered by number put pair 10 third, and the register opens on the last
    // one.
    QCOMPARE(navegador(*w), QStringLiteral("3 de 3"));
    QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("10"));
    QCOMPARE(caja(*w, "txtAnilla", 0)->text(), QStringLiteral("diez"));
    QCOMPARE(w->windowTitle(), QStringLiteral("PAREJAS Central, AB12:1999"));
    QCOMPARE(etiqueta(*w, "Label6")->text(), QStringLiteral("Parejas  v2.0.36"));
    QCOMPARE(SSTab1(*w)->currentIndex(), 0);
    QStringList pestanas;
    for (int i = 0; i < SSTab1(*w)->count(); ++i)
        pestanas << SSTab1(*w)->tabText(i);
    QCOMPARE(pestanas, (QStringList{"&Observaciones", "&Total Puestas:", "&1", "&2", "&3", "&4", "&5", "&6", "&7"}));
    // With a pair shown, all nine commands of the table are enabled.
    QCOMPARE(estadosDe(*w), QStringLiteral("111111111"));
    QVERIFY(!command(*w, "Anillas")->isEnabled());
    QVERIFY(w->width() >= w->minimumSizeHint().width()); // nothing squeezed on any tab
    for (const char* bloqueada : {"txtAviario", "txtLicencia", "txtEjercicio", "txtJaula", "txtPareja"})
        QVERIFY(caja(*w, bloqueada)->isReadOnly());

    // Ordered by number the moves trace 1, then 1 again at the start, then 2; storage order plays
    // no part.
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(navegador(*w), QStringLiteral("1 de 3"));
    QVERIFY(trigger(*w, "mnuAfter")); // before the first it stays there
    QCOMPARE(navegador(*w), QStringLiteral("1 de 3"));
    QVERIFY(trigger(*w, "mnuNext"));
    QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("2"));
}

void tst_Registro::arranqueSinParejas_data()
{
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("aceptada") << true;
    QTest::newRow("cerrada") << false;
}

// An empty season: the user is told, the placement proposes cage 1 and
// pair 1, and accepting stores the first pair of the season at once.
void tst_Registro::arranqueSinParejas()
{
    QFETCH(bool, aceptar);
    TestData data;
    // Pair 7 belongs to breeder AC30, so the default season is empty while the file already holds
    // one pair; hence the counts 1 after declining and 2 after accepting.
    anadirPareja(data, 7, {}, QStringLiteral("AC30"));
    ScriptedPrompts prompts;
    // Registered before abrirParejas because the message appears during the load itself.
    prompts.expectMessage(kVaciaAlAbrir, Prompts::Answer::Ok, QStringLiteral("Torvel 98"),
                          Prompts::Icon::Information);
    Propuesta propuesta;
    // Scripted ahead of the load, which shows the placement dialog on its own; propuesta receives
    // the values the dialog proposed.
    auto dialogo = responderUbicacion(&propuesta, QString(), QString(), aceptar);
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(dialogo->done());
    QVERIFY(prompts.allShown());
    QCOMPARE(propuesta.jaula, QStringLiteral(" 1"));
    QCOMPARE(propuesta.pareja, QStringLiteral(" 1"));

    if (!aceptar) {
        QCOMPARE(parejasGuardadas(data), 1);
        QCOMPARE(navegador(*w), QStringLiteral("0 de 0"));
        // Declining leaves no record shown, so the boxes cannot be typed into.
        QVERIFY(caja(*w, "txtAnilla", 0)->isReadOnly()); // nothing to type into
        return;
    }
    QCOMPARE(parejasGuardadas(data), 2);
    QCOMPARE(guardado(data, 1, "Jaula").toInt(), 1);
    QCOMPARE(navegador(*w), QStringLiteral("1 de 1"));
    QCOMPARE(caja(*w, "txtAviario")->text(), kAviario);
    QCOMPARE(caja(*w, "txtLicencia")->text(), kCriador);
    QCOMPARE(caja(*w, "txtEjercicio")->text(), kAnyo);
    QCOMPARE(estadosDe(*w), QStringLiteral("111111111"));
}

// An aviary with an apostrophe opens its own season, and its new pairs
// carry its name as it stands.
void tst_Registro::temporadaConApostrofo()
{
    TestData data;
    // Only the D'Or pair is in the season opened below; the pair of aviary "Dor" is a different
    // season, which gives "1 de 1".
    anadirPareja(data, 1, {{"Macho_anilla", "oro"}}, kCriador, QStringLiteral("D'Or"));
    anadirPareja(data, 2, {}, kCriador, QStringLiteral("Dor"));
    ScriptedPrompts prompts;
    auto w = abrirParejas(kCriador, QStringLiteral("D'Or"));
    QVERIFY(w);
    QCOMPARE(navegador(*w), QStringLiteral("1 de 1"));
    QCOMPARE(caja(*w, "txtAnilla", 0)->text(), QStringLiteral("oro"));
    QCOMPARE(w->windowTitle(), QStringLiteral("PAREJAS D'Or, AB12:1999"));

    auto dialogo = responderUbicacion(nullptr);
    QVERIFY(trigger(*w, "mnuNueva"));
    QVERIFY(dialogo->done());
    // The SQL doubles the apostrophe to match D'Or exactly; 2 is the existing pair plus the one
    // just added.
    QCOMPARE(data.scalar(Schema::parejasFile, "SELECT count(*) FROM parejas WHERE Aviario = 'D''Or'").toInt(), 2);
}

void tst_Registro::colocar_data()
{
    QTest::addColumn<QString>("orden");   // the add command
    QTest::addColumn<QString>("pareja");  // typed over the proposal
    QTest::addColumn<bool>("entero");

    // A null QString keeps the proposal untouched (the isNull check in the callback); the empty
    // string in the last row is not null, so it clears the pair box and must be rejected.
    QTest::newRow("añadir, la propuesta") << "mnuNueva" << QString() << true;
    QTest::newRow("añadir, pareja 12") << "mnuNueva" << "12" << true;
    QTest::newRow("añadir, no entera") << "mnuNueva" << "6.5" << false;
    QTest::newRow("añadir, letras") << "mnuNueva" << "seis" << false;
    QTest::newRow("nuevo, la propuesta") << "Nuevo" << QString() << true;
    QTest::newRow("nuevo, no entera") << "Nuevo" << "6,5" << false;
    QTest::newRow("nuevo, vacía") << "Nuevo" << "" << false;
}

// Pairs 1 to 5 in cages 1 to 5: both add commands propose cage 6 and pair
// 6. "&Añadir una pareja" stores the pair and stays on pair 5; "Nuevo"
// leaves it pending with the placement shown. A placement that is not a
// whole number is told and the dialog comes back with what was typed;
// declined then, it adds nothing at all.
void tst_Registro::colocar()
{
    QFETCH(QString, orden);
    QFETCH(QString, pareja);
    QFETCH(bool, entero);

    TestData data;
    cincoParejas(data);
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(trigger(*w, "mnuFirst"));

    ScriptedPrompts prompts;
    if (!entero)
        prompts.expectMessage(kNoEntero, Prompts::Answer::Ok, QStringLiteral("Parejas"), Prompts::Icon::Warning);
    Propuesta propuesta;
    Propuesta otraVez;
    // Declared outside the callback so the driver of the second dialog outlives it and can be
    // checked after the trigger returns.
    std::unique_ptr<ModalDriver> segunda;
    // Runs when the placement dialog is shown modally: it records the proposal before anything is
    // typed over it, then clicks Aceptar.
    auto dialogo = whenModal<frmParejaNueva>([&](frmParejaNueva* d) {
        propuesta = {child<QLineEdit>(d, "txtjaula")->text(), child<QLineEdit>(d, "txtpareja")->text()};
        if (!pareja.isNull())
            child<QLineEdit>(d, "txtpareja")->setText(pareja);
        // The second response must be scripted before the click, because a rejected placement
        // brings the dialog back while that click is still being handled.
        if (!entero)
            segunda = responderUbicacion(&otraVez, QString(), QString(), false);
        QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w, orden));
    QVERIFY(dialogo->done());
    QVERIFY(prompts.allShown());
    QCOMPARE(propuesta.jaula, QStringLiteral(" 6"));
    QCOMPARE(propuesta.pareja, QStringLiteral(" 6"));
    // 6 when the proposal was kept, otherwise the typed number, e.g. "12" reads pair 12 back
    // below; the rows that are not whole numbers return before it is used.
    const int numero = pareja.isNull() ? 6 : pareja.toInt();

    // A rejected placement declined on its second showing adds nothing: still five pairs, pair 5
    // shown and every command enabled.
    if (!entero) {
        QVERIFY(segunda && segunda->done());
        QCOMPARE(otraVez.jaula, QStringLiteral(" 6"));
        QCOMPARE(otraVez.pareja, pareja);
        QCOMPARE(parejasGuardadas(data), 5);
        QCOMPARE(navegador(*w), QStringLiteral("5 de 5"));
        QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("5"));
        QCOMPARE(estadosDe(*w), QStringLiteral("111111111"));
        // A move after the declined placement would store a pending pair if one existed; the count
        // staying at 5 shows none was left.
        QVERIFY(trigger(*w, "mnuFirst")); // nothing pending is stored by a move
        QCOMPARE(parejasGuardadas(data), 5);
        return;
    }
    // "&Añadir una pareja" stores at once yet stays on pair 5, now fifth of six; the new pair is
    // reached with mnuLast and has empty rings.
    if (orden == QLatin1String("mnuNueva")) {
        QCOMPARE(parejasGuardadas(data), 6);
        QCOMPARE(guardado(data, numero, "Jaula").toInt(), 6);
        QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("5"));
        QCOMPARE(navegador(*w), QStringLiteral("5 de 6"));
        QCOMPARE(estadosDe(*w), QStringLiteral("111111111"));
        QVERIFY(trigger(*w, "mnuLast"));
        QCOMPARE(caja(*w, "txtPareja")->text(), QString::number(numero));
        QCOMPARE(caja(*w, "txtAnilla", 0)->text(), QString());
        return;
    }
    // "Nuevo" stores nothing yet: the navigator reads "Nuevo", the season's fields and the
    // proposed cage are filled in, and only Actualizar, mnuRefresh and mnuElegir stay enabled.
    QCOMPARE(parejasGuardadas(data), 5);
    QCOMPARE(navegador(*w), QStringLiteral("Nuevo"));
    QCOMPARE(caja(*w, "txtAviario")->text(), kAviario);
    QCOMPARE(caja(*w, "txtLicencia")->text(), kCriador);
    QCOMPARE(caja(*w, "txtEjercicio")->text(), kAnyo);
    QCOMPARE(caja(*w, "txtJaula")->text(), QStringLiteral(" 6"));
    QCOMPARE(caja(*w, "txtAnilla", 0)->text(), QString());
    QCOMPARE(estadosDe(*w), QStringLiteral("000100101"));
    // A clutch tab and back: the state still says a new pair is pending.
    SSTab1(*w)->setCurrentIndex(2);
    QVERIFY(command(*w, "Anillas")->isEnabled());
    SSTab1(*w)->setCurrentIndex(0);
    // The tab switch does not reset the command state, which is still TrasNuevo.
    QCOMPARE(w->commandState(), int(frmParejas::TrasNuevo));
    QCOMPARE(estadosDe(*w), QStringLiteral("000100101"));
}

void tst_Registro::colocarCorregida_data()
{
    QTest::addColumn<QString>("orden");
    QTest::newRow("añadir") << "mnuNueva";
    QTest::newRow("nuevo") << "Nuevo";
}

// A cage typed wrong is not lost: the dialog comes back with the cage and
// the pair as typed, and the cage mended there places the pair.
void tst_Registro::colocarCorregida()
{
    QFETCH(QString, orden);
    TestData data;
    cincoParejas(data);
    auto w = abrirParejas();
    QVERIFY(w);

    ScriptedPrompts prompts;
    prompts.expectMessage(kNoEntero, Prompts::Answer::Ok, QStringLiteral("Parejas"), Prompts::Icon::Warning);
    Propuesta otraVez;
    std::unique_ptr<ModalDriver> segunda;
    // Cage "7b" is rejected; the second showing receives "7b" and "8" as typed and is answered
    // with cage 7, which then places pair 8.
    auto primera = whenModal<frmParejaNueva>([&](frmParejaNueva* d) {
        child<QLineEdit>(d, "txtjaula")->setText(QStringLiteral("7b"));
        child<QLineEdit>(d, "txtpareja")->setText(QStringLiteral("8"));
        segunda = responderUbicacion(&otraVez, QStringLiteral("7"));
        QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w, orden));
    QVERIFY(primera->done());
    QVERIFY(segunda && segunda->done());
    QCOMPARE(otraVez.jaula, QStringLiteral("7b"));
    QCOMPARE(otraVez.pareja, QStringLiteral("8"));
    // With "Nuevo" the corrected pair is pending until Actualizar stores it; with "&Añadir una
    // pareja" it is stored by the placement itself.
    if (orden == QLatin1String("Nuevo")) {
        QCOMPARE(navegador(*w), QStringLiteral("Nuevo"));
        QCOMPARE(caja(*w, "txtJaula")->text(), QStringLiteral("7"));
        QVERIFY(trigger(*w, "Actualizar"));
    }
    QCOMPARE(parejasGuardadas(data), 6);
    QCOMPARE(guardado(data, 8, "Jaula").toInt(), 7);
}

// The pending pair is completed and stored by "Actualizar", which shows
// the last pair of the season; the "&Ir al " moves store it too.
void tst_Registro::nuevoSeGuardaAlActualizar()
{
    ScriptedPrompts sinMensajes;
    TestData data;
    cincoParejas(data);
    auto w = abrirParejas();
    QVERIFY(w);
    // The cage proposal is kept and pair 3 is typed, so the new pair repeats number 3: it becomes
    // sixth of six while the last pair by number is still pair 5.
    auto dialogo = responderUbicacion(nullptr, QString(), QStringLiteral("3"));
    QVERIFY(trigger(*w, "Nuevo"));
    QVERIFY(dialogo->done());
    // Box 1 of txtAnilla is the female's ring, read back below through Hembra_anilla.
    caja(*w, "txtAnilla", 1)->setText(QStringLiteral("H9"));
    QVERIFY(trigger(*w, "Actualizar"));
    QCOMPARE(parejasGuardadas(data), 6);
    QCOMPARE(navegador(*w), QStringLiteral("6 de 6"));
    QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("5"));
    QCOMPARE(data.scalar(Schema::parejasFile, "SELECT Jaula FROM parejas WHERE Hembra_anilla = 'H9'").toInt(), 6);
    // After Actualizar every command is enabled except TriaParejas, the fifth column.
    QCOMPARE(estadosDe(*w), QStringLiteral("111101111"));

    auto otro = responderUbicacion(nullptr);
    QVERIFY(trigger(*w, "Nuevo"));
    QVERIFY(otro->done());
    // A move from a pending pair stores it, giving seven pairs; mnuFirst then shows the first of
    // them.
    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(parejasGuardadas(data), 7);
    QCOMPARE(navegador(*w), QStringLiteral("1 de 7"));
}

void tst_Registro::eliminarCancelado()
{
    TestData data;
    cincoParejas(data);
    auto w = abrirParejas();
    QVERIFY(w);
    // From pair 5, the one shown at load, this move goes to pair 4, fourth of five.
    QVERIFY(trigger(*w, "mnuAfter"));
    ScriptedPrompts prompts;
    // Answering Cancel to the OK/Cancel question leaves all five pairs and pair 4 shown.
    prompts.expectMessage(kEliminar, Prompts::Answer::Cancel, QStringLiteral("Párejas, ELIMINAR"),
                          Prompts::Icon::Question);
    QVERIFY(trigger(*w, "Eliminar"));
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().first().buttons, Prompts::Buttons::OkCancel);
    QCOMPARE(parejasGuardadas(data), 5);
    QCOMPARE(navegador(*w), QStringLiteral("4 de 5"));
    QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("4"));
}

void tst_Registro::estados_data()
{
    // The actions, from a season of one pair: "Nuevo" and "Añadir" place a
    // pair (accepted), "Eliminar" and "Borrar" delete the pair shown
    // (answering OK), "Actualizar" and "Refrescar" re-read.
    QTest::addColumn<QStringList>("acciones");
    // Navigator, Nuevo, Eliminar, Actualizar, TriaParejas, &Borrar registro,
    // &Refrescar datos, &Añadir una pareja, &Elegir.
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("guardadas");

    // From the single pair, "Nuevo" leaves it pending, so the count is still 1 while only the
    // commands valid for a pending pair stay on.
    QTest::newRow("Nuevo") << QStringList{"Nuevo"} << "000100101" << 1;
    QTest::newRow("Nuevo cerrado") << QStringList{"Nuevo cerrado"} << "111111111" << 1;
    QTest::newRow("Eliminar, Nuevo cerrado") << QStringList{"Eliminar", "Nuevo cerrado"} << "010000010" << 0;
    QTest::newRow("Nuevo, Actualizar") << QStringList{"Nuevo", "Actualizar"} << "111101111" << 2;
    QTest::newRow("Nuevo, Refrescar") << QStringList{"Nuevo", "Refrescar"} << "100101111" << 2;
    // Deleting the only pair leaves only Nuevo and "&Añadir una pareja" enabled; the row below
    // shows "&Borrar registro" leaving a different set.
    QTest::newRow("Eliminar la única") << QStringList{"Eliminar"} << "010000010" << 0;
    QTest::newRow("Eliminar, Nuevo") << QStringList{"Eliminar", "Nuevo"} << "000100101" << 0;
    QTest::newRow("Eliminar, Nuevo, Actualizar") << QStringList{"Eliminar", "Nuevo", "Actualizar"} << "111101111"
                                                 << 1;
    QTest::newRow("Eliminar, Añadir") << QStringList{"Eliminar", "Añadir"} << "010000010" << 1;
    QTest::newRow("Borrar la única") << QStringList{"Borrar"} << "011110010" << 0;
    QTest::newRow("Borrar, Actualizar") << QStringList{"Borrar", "Actualizar"} << "111111010" << 0;
    QTest::newRow("Borrar, Añadir, Actualizar") << QStringList{"Borrar", "Añadir", "Actualizar"} << "111111010" << 1;
    QTest::newRow("Actualizar") << QStringList{"Actualizar"} << "111111111" << 1;
    QTest::newRow("Refrescar") << QStringList{"Refrescar"} << "111111111" << 1;
    // Adding stores a second pair yet every command stays as it was.
    QTest::newRow("Añadir no cambia nada") << QStringList{"Añadir"} << "111111111" << 2;
}

void tst_Registro::estados()
{
    QFETCH(QStringList, acciones);
    QFETCH(QString, esperado);
    QFETCH(int, guardadas);

    TestData data;
    anadirPareja(data, 1);
    auto w = abrirParejas();
    QVERIFY(w);
    for (const QString& accion : acciones) {
        // A fresh ScriptedPrompts per action, so each action's expected messages are checked on
        // their own before the next action runs.
        ScriptedPrompts prompts;
        std::unique_ptr<ModalDriver> dialogo;
        QString orden;
        if (accion == QLatin1String("Nuevo cerrado")) {
            dialogo = responderUbicacion(nullptr, QString(), QString(), false);
            orden = QStringLiteral("Nuevo");
        } else if (accion == QLatin1String("Nuevo") || accion == QStringLiteral("Añadir")) {
            dialogo = responderUbicacion(nullptr);
            orden = accion == QLatin1String("Nuevo") ? QStringLiteral("Nuevo") : QStringLiteral("mnuNueva");
        } else if (accion == QLatin1String("Eliminar") || accion == QLatin1String("Borrar")) {
            // Every row deletes only as its first action, from the season's single pair, so the
            // empty-season message always follows the confirmation.
            prompts.expectMessage(kEliminar, Prompts::Answer::Ok);
            prompts.expectMessage(kVaciaAlBorrar, Prompts::Answer::Ok, QStringLiteral("Torvel 98"),
                                  Prompts::Icon::Information);
            orden = accion == QLatin1String("Eliminar") ? QStringLiteral("Eliminar")
                                                        : QStringLiteral("mnuDeleteRegister");
        } else {
            orden = accion == QLatin1String("Actualizar") ? QStringLiteral("Actualizar") : QStringLiteral("mnuRefresh");
        }
        // Names the action in the failure text when its command could not be triggered.
        QVERIFY2(trigger(*w, orden), qPrintable(accion + QStringLiteral(" no está disponible")));
        if (dialogo)
            QVERIFY(dialogo->done());
        QVERIFY(prompts.allShown());
    }
    QCOMPARE(estadosDe(*w), esperado);
    QCOMPARE(parejasGuardadas(data), guardadas);
    // The states that no row names stay as they were.
    QVERIFY(command(*w, "Search")->isEnabled());
    QVERIFY(command(*w, "Ayuda")->isEnabled());
    QVERIFY(command(*w, "mnuFirst")->isEnabled());
}

// Closing the session stores what was typed into the pair shown.
void tst_Registro::cerrarGuardaLoEscrito()
{
    ScriptedPrompts sinMensajes;
    TestData data;
    cincoParejas(data);
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    caja(*w, "txtAnilla", 1)->setFocus();
    QTest::keyClicks(caja(*w, "txtAnilla", 1), "H55");
    // Ctrl+F4 is the shortcut of "&Cerrar sesión" listed in the archivo row of menus_data.
    QTest::keyClick(w.get(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!w->isVisible());
    // The register opens on pair 5, so the typed female ring is stored there and its male ring M5
    // stays as it was.
    QCOMPARE(guardado(data, 5, "Hembra_anilla").toString(), QStringLiteral("H55"));
    QCOMPARE(guardado(data, 5, "Macho_anilla").toString(), QStringLiteral("M5"));
}

void tst_Registro::ayuda()
{
    TestData data;
    anadirPareja(data, 1);
    auto w = abrirParejas();
    QVERIFY(w);
    ScriptedPrompts prompts;
    // The help command answers with a message that has no icon, checked just after.
    prompts.expectMessage("La ayuda no está disponible", Prompts::Answer::Ok, "Torvel. Ayuda");
    QVERIFY(trigger(*w, "Ayuda"));
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().first().icon, Prompts::Icon::None);
}

void tst_Registro::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("elementos"); // caption, a tab, the shortcut

    // Each item is its caption, a tab, then its shortcut text; an item with no shortcut ends in
    // the tab, and a separator, with no caption, is a lone "\t".
    QTest::newRow("archivo") << "mnuArchivo" << "&Archivo"
                             << QStringList{"&Tarjeta de jaula de esta pareja\t", "Tarjetas de &jaula de la temporada\t",
                                            "&Hoja de la temporada\t", "\t", "&Cerrar sesión\tCtrl+F4"};
    QTest::newRow("tarjeta") << "mnuTarjeta" << "&Tarjeta de jaula de esta pareja"
                             << QStringList{"&Imprimir…\tCtrl+P", "Exportar a &PDF…\tCtrl+Shift+P"};
    QTest::newRow("tarjetas") << "mnuTarjetas" << "Tarjetas de &jaula de la temporada"
                              << QStringList{"&Imprimir…\tCtrl+J", "Exportar a &PDF…\tCtrl+Shift+J"};
    QTest::newRow("hoja") << "mnuHoja" << "&Hoja de la temporada"
                          << QStringList{"&Imprimir…\tCtrl+H", "Exportar a &PDF…\tCtrl+Shift+H"};
    QTest::newRow("parejas") << "mnuParejas" << "&Parejas"
                             << QStringList{"&Acciones\t", "&Ir al \t", "\t", "&Estadísticas\tCtrl+E"};
    QTest::newRow("acciones") << "mnuActions" << "&Acciones"
                              << QStringList{"&Elegir\tCtrl+G", "B&uscar datos\tCtrl+B", "Com&probar datos\tF7",
                                             "&Añadir una pareja\tCtrl+K", "&Borrar registro\tShift+Del",
                                             "&Refrescar datos\tCtrl+N"};
    QTest::newRow("ir al") << "mnuGo" << "&Ir al "
                           << QStringList{"&Primer registro\tCtrl+A", "Úl&timo registro\tCtrl+Z",
                                          "Registro &siuiente\tCtrl+D", "Registro ante&rior\tCtrl+S"};
    QTest::newRow("gestión") << "mnuGestion" << "&Gestión"
                             << QStringList{"&Aviarios\t", "&Criadores\t", "Paja&ros\t", "&Variedades\t",
                                            "&Parejas, nueva sesión\t"};
    QTest::newRow("ayuda") << "mnuhelp" << "Ay&uda" << QStringList{"General\t", "&Acerca de ...\t"};
}

void tst_Registro::menus()
{
    ScriptedPrompts sinMensajes;
    QFETCH(QString, menu);
    QFETCH(QString, titulo);
    QFETCH(QStringList, elementos);

    TestData data;
    anadirPareja(data, 1);
    auto w = abrirParejas();
    QVERIFY(w);
    auto* m = child<QMenu>(w.get(), menu);
    QCOMPARE(m->title(), titulo);
    QStringList vistos;
    for (const QAction* a : m->actions())
        vistos << a->text() + QLatin1Char('\t') + a->shortcut().toString();
    QCOMPARE(vistos, elementos);
}

void tst_Registro::barraDeHerramientas()
{
    ScriptedPrompts sinMensajes;
    TestData data;
    anadirPareja(data, 1);
    auto w = abrirParejas();
    QVERIFY(w);
    QStringList botones;
    for (const QAction* a : child<QToolBar>(w.get(), "Toolbar1")->actions())
        botones << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char(':') + a->toolTip());
    QCOMPARE(botones, (QStringList{"Nuevo:Añade una pareja nueva", "Eliminar:Elimina la pareja actual",
                                   "Actualizar:Actualiza los datos de la base", "Search:Buscar datos segun criterio",
                                   "|", "TriaParejas:Asistente para formar parejas",
                                   "Anillas:Introduce anillas de las crías", "|", "Ayuda:Ayuda"}));
    // Every button shows only an icon: no text, and an icon that is set.
    for (const QAction* a : child<QToolBar>(w.get(), "Toolbar1")->actions())
        QVERIFY(a->isSeparator() || (a->text().isEmpty() && !a->icon().isNull()));
}

void tst_Registro::atajosEnUnaCaja_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("pestana");
    // The tab index brings the page holding the box to the front so it can take the focus.
    QTest::newRow("anilla del macho") << "txtAnilla_0" << 0;
    QTest::newRow("criador de la hembra") << "txtCriador_1" << 0;
    QTest::newRow("fecha de una puesta") << "txtFechaPuesta_0" << 2;
    QTest::newRow("huevos de una puesta") << "txtHuevos_3" << 5;
    QTest::newRow("observaciones") << "txtObservaciones" << 0;
}

// With the cursor in a box, the moves' shortcuts move: they come before the
// box's own keys (undo, select all, delete...).
void tst_Registro::atajosEnUnaCaja()
{
    QFETCH(QString, nombre);
    QFETCH(int, pestana);
    ScriptedPrompts sinMensajes;
    TestData data;
    for (int n = 1; n <= 3; ++n)
        anadirPareja(data, n);
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    SSTab1(*w)->setCurrentIndex(pestana);
    auto* box = child<QWidget>(w.get(), nombre);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    // Pair shown after each shortcut: Ctrl+A first gives 1, Ctrl+D next 2, Ctrl+Z last 3, Ctrl+S
    // previous 2, Ctrl+D 3; Ctrl+A and Ctrl+Z are also select all and undo inside a line edit, so
    // the moves must take them first.
    const QList<std::pair<Qt::Key, QString>> pasos{
        {Qt::Key_A, "1"}, {Qt::Key_D, "2"}, {Qt::Key_Z, "3"}, {Qt::Key_S, "2"}, {Qt::Key_D, "3"}};
    for (const auto& [tecla, pareja] : pasos) {
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::ControlModifier);
        QCOMPARE(caja(*w, "txtPareja")->text(), pareja);
    }
    // The moves leave the focus in the same box.
    QVERIFY(box->hasFocus());
}

// The test class is declared in this .cpp, so its moc output has to be included here for Q_OBJECT
// to link.
QTEST_MAIN(tst_Registro)
#include "tst_registro.moc"
