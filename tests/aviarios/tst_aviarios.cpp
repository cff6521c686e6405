// The aviaries address book: the load and the empty table, the internet
// commands following the addresses, the new-record cycle, the boxes'
// limits and the Enter key, the engine's messages, and the addresses handed
// to the desktop's browser and mail program.

#include "Direcciones.h"
#include "frmAviarios.h"
#include "store/DataError.h"
#include "store/Schema.h"
#include "support/DocumentedSize.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace torvel;
using namespace torvel::test;

namespace {

// The data file holding the Aviarios table; every helper and query below reads or writes through
// it.
const QString kCriadores = Schema::criadoresFile;

// Boxes are found by object name "txtFields_n"; the limits, queries and field widths below treat
// box n as the nth field: 1 Nombre, 2 Persona_contacto, 6 Pais, 10 e_mail, 11 internet_link.
QLineEdit* txtFields(const frmAviarios& w, int n)
{
    return child<QLineEdit>(&w, QStringLiteral("txtFields_%1").arg(n));
}

RecordSource* Data1(const frmAviarios& w)
{
    return child<RecordSource>(&w, "Data1");
}

// The tests read the enabled state of the submenu from its menu action, since that is what the
// menu bar shows.
QAction* submenuInternet(const frmAviarios& w)
{
    return child<QMenu>(&w, "mnuInternet")->menuAction();
}

// A missing mail or site is stored as an empty QString, so a row made with the name alone has both
// addresses blank.
qint64 aviario(TestData& data, const QString& nombre, const QString& correo = QString(),
               const QString& sitio = QString())
{
    return data.insert(kCriadores, "Aviarios", {{"Nombre", nombre}, {"e_mail", correo}, {"internet_link", sitio}});
}

int cuenta(TestData& data)
{
    return data.scalar(kCriadores, "SELECT count(*) FROM Aviarios").toInt();
}

// The desktop's handlers of http and mailto: one entry each, whose Exec the
// tests write, named by a mimeapps.list of the system's configuration. It is
// laid out before the application starts, as a desktop is; each TestData
// sets a user configuration folder of its own, which holds no mimeapps.list.
struct Escritorio {
    // Every XDG folder set below lies under this temporary folder, which is removed when the
    // object that main keeps on its stack goes away.
    QTemporaryDir raiz;

    Escritorio()
    {
        qputenv("XDG_CONFIG_DIRS", (raiz.path() + "/xdg").toUtf8());
        qputenv("XDG_DATA_HOME", (raiz.path() + "/data").toUtf8());
        qputenv("XDG_DATA_DIRS", (raiz.path() + "/share").toUtf8());
        // With no current desktop set, no desktop-specific mimeapps list applies, so the handlers
        // come only from the mimeapps.list written here.
        qunsetenv("XDG_CURRENT_DESKTOP");
        escribir(raiz.path() + "/xdg/mimeapps.list",
                 "[Default Applications]\nx-scheme-handler/http=navegador.desktop;\n"
                 "x-scheme-handler/mailto=correo.desktop;\n");
        // Both handlers start as a program that does nothing, so a test that triggers a command
        // without installing its own script starts nothing visible.
        for (const char* id : {"navegador", "correo"})
            manejador(id, "/bin/true");
    }

    // Creates the missing folders first; returns false when the file cannot be opened or fewer
    // bytes are written than given. The execute bit is added only after closing, and only when
    // asked.
    static bool escribir(const QString& path, const QByteArray& contenido, bool ejecutable = false)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
            return false;
        f.close();
        return !ejecutable || f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // The handler runs program with the address after its field code.
    bool manejador(const QString& id, const QString& programa)
    {
        // The program is quoted in Exec and followed by %u, so the handler gets the address as a
        // single argument even when it holds blanks.
        return escribir(raiz.path() + "/data/applications/" + id + ".desktop",
                        "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=\"" + programa.toUtf8()
                            + "\" %u\n");
    }
};

// Set by main before any test runs and read by direccionesAlManejador to swap the handlers'
// programs.
Escritorio* escritorio = nullptr;

} // namespace

class tst_Aviarios : public QObject {
    Q_OBJECT

private slots:
    void arranque();
    void tablaVacia();
    void errorAlCargar();
    void comandosDeInternet_data();
    void comandosDeInternet();
    void internetSigueLoQueSeEscribe();
    void cicloDeRegistroNuevo();
    void actualizarReleeLaTabla();
    void limites_data();
    void limites();
    void nombreDe50Caracteres();
    void intro_data();
    void intro();
    void erroresDelNavegador_data();
    void erroresDelNavegador();
    void direccionesAlManejador_data();
    void direccionesAlManejador();
    void barraYMenus();
    void tamanoConTextosLargos();
};

// Two aviaries are stored in this order; the window opens on the last one, so the caption reads 2
// of 2 and the title and label show "Can Pardal" until mnuFirst goes back to "El Jilguero".
void tst_Aviarios::arranque()
{
    TestData data;
    aviario(data, "El Jilguero");
    aviario(data, "Can Pardal");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);

    QCOMPARE(Data1(*w)->databaseName(), data.path(kCriadores));
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 2 de 2"));
    QCOMPARE(child<RecordNavigator>(w.get(), "navData1")->caption(), QStringLiteral("Registro: 2 de 2"));
    QCOMPARE(txtFields(*w, 1)->text(), QStringLiteral("Can Pardal"));
    QCOMPARE(child<QLabel>(w.get(), "Label1")->text(), QStringLiteral("Can Pardal"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Aviarios: Can Pardal"));
    QVERIFY(!w->isNewRecord);
    auto* tabs = child<QTabWidget>(w.get(), "SSTab1");
    QCOMPARE(tabs->tabText(0), QStringLiteral("&Aviario"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("&Internet"));
    QCOMPARE(child<QLabel>(w.get(), "lblLabels_3")->text(), QStringLiteral("Dirección:"));

    QVERIFY(trigger(*w, "mnuFirst"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Aviarios: El Jilguero"));
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 1 de 2"));
}

// One blank aviary is stored, the user is told, and the window opens on it.
void tst_Aviarios::tablaVacia()
{
    TestData data;
    ScriptedPrompts prompts;
    prompts.expectMessage("Se ha añadido un registro nuevo a la base", Prompts::Answer::Ok, "AVIARIOS");
    // The expected prompt carries "AVIARIOS" as its title, so the application name is set before
    // the window opens and shows it.
    QApplication::setApplicationName("AVIARIOS");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QVERIFY(prompts.allShown());
    QCOMPARE(cuenta(data), 1);
    // coalesce counts a name that is either NULL or empty, so the blank row is found whichever way
    // it was stored.
    QCOMPARE(data.scalar(kCriadores, "SELECT count(*) FROM Aviarios WHERE coalesce(Nombre, '') = ''").toInt(), 1);
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 1 de 1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Aviarios: "));
    QVERIFY(command(*w, "Eliminar")->isEnabled());

    // The blank aviary takes a name like any other.
    txtFields(*w, 1)->setText("Nuevo nombre");
    // mnuRefresh writes the edited box to the file, which the query then reads back.
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(data.scalar(kCriadores, "SELECT Nombre FROM Aviarios").toString(), QStringLiteral("Nuevo nombre"));
}

// Any other error of the load is told with its number and description, and
// the window stays open with nothing bound.
void tst_Aviarios::errorAlCargar()
{
    TestData data;
    QVERIFY(QFile::remove(data.path(kCriadores)));
    QVERIFY(QFile::copy(data.path(Schema::variedadFile), data.path(kCriadores))); // a suite file without Aviarios
    QString descripcion;
    int numero = 0;
    // The same failure is provoked through a bare RecordSource first, so the expected message uses
    // the engine's own number and description rather than a fixed text.
    try {
        RecordSource prueba;
        prueba.setDatabaseName(data.path(kCriadores));
        prueba.setRecordSource("aviarios");
        prueba.refresh();
    } catch (const DataError& e) {
        descripcion = e.description();
        numero = e.number();
    }
    QVERIFY(!descripcion.isEmpty());

    ScriptedPrompts prompts;
    // The window's message has the form "Error inesperado: number-description".
    prompts.expectMessage(QStringLiteral("Error inesperado: %1-%2").arg(numero).arg(descripcion));
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QVERIFY(prompts.allShown());
    // After the failure the record source is not open and the title drops the ": name" part.
    QVERIFY(!Data1(*w)->isOpen());
    QCOMPARE(w->windowTitle(), QStringLiteral("Aviarios"));
}

void tst_Aviarios::comandosDeInternet_data()
{
    QTest::addColumn<QString>("correo");
    QTest::addColumn<QString>("sitio");
    QTest::addColumn<bool>("correoActivo");
    QTest::addColumn<bool>("sitioActivo");

    // The rows show the threshold: one character in a box ("a", "w") leaves its command off, two
    // ("ab") turn it on.
    QTest::newRow("ninguna dirección") << "" << "" << false << false;
    QTest::newRow("un carácter en cada una") << "a" << "w" << false << false;
    QTest::newRow("solo el correo") << "ab" << "" << true << false;
    QTest::newRow("solo el sitio") << "" << "ab" << false << true;
    QTest::newRow("las dos") << "club@pardal.es" << "www.pardal.es" << true << true;
}

// Moving to an aviary turns the e-mail and web commands on or off, in the
// menu and on the toolbar, and the submenu with them.
void tst_Aviarios::comandosDeInternet()
{
    QFETCH(QString, correo);
    QFETCH(QString, sitio);
    QFETCH(bool, correoActivo);
    QFETCH(bool, sitioActivo);

    TestData data;
    aviario(data, "Con todo", "a@b.es", "www.b.es");
    aviario(data, "Probado", correo, sitio);
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);

    for (const char* paso : {"al abrir", "mnuFirst", "mnuLast"}) {
        if (QByteArray(paso) != "al abrir")
            QVERIFY(trigger(*w, paso));
        const bool probado = QByteArray(paso) != "mnuFirst";
        const bool c = probado ? correoActivo : true;
        const bool s = probado ? sitioActivo : true;
        QVERIFY2(command(*w, "email")->isEnabled() == c, paso);
        QVERIFY2(command(*w, "mnuCorreo")->isEnabled() == c, paso);
        QVERIFY2(command(*w, "Internet")->isEnabled() == s, paso);
        QVERIFY2(command(*w, "mnuVisitar")->isEnabled() == s, paso);
        // The submenu is on when either of its commands is on.
        QVERIFY2(submenuInternet(*w)->isEnabled() == (c || s), paso);
    }
}

void tst_Aviarios::internetSigueLoQueSeEscribe()
{
    TestData data;
    aviario(data, "Sin direcciones");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QVERIFY(!submenuInternet(*w)->isEnabled());

    // Typing in the mail box updates the commands at each key: "a" leaves them off, "ab" turns the
    // mail command, its toolbar button and the submenu on.
    QTest::keyClicks(txtFields(*w, 10), "a");
    QVERIFY(!command(*w, "mnuCorreo")->isEnabled());
    QVERIFY(!submenuInternet(*w)->isEnabled());
    QTest::keyClicks(txtFields(*w, 10), "b");
    QVERIFY(command(*w, "mnuCorreo")->isEnabled());
    QVERIFY(command(*w, "email")->isEnabled());
    QVERIFY(submenuInternet(*w)->isEnabled());
    QVERIFY(!command(*w, "mnuVisitar")->isEnabled());

    QTest::keyClicks(txtFields(*w, 11), "ww");
    QVERIFY(command(*w, "Internet")->isEnabled());
    // Backspace leaves "a", one character, so the mail command goes off while the site's "ww"
    // keeps the submenu on.
    QTest::keyClick(txtFields(*w, 10), Qt::Key_Backspace);
    QVERIFY(!command(*w, "email")->isEnabled());
    QVERIFY(submenuInternet(*w)->isEnabled());
}

// "Nuevo" leaves only what cannot lose the new record on; "Actualizar"
// stores it, shows it as the last record and turns everything on again.
void tst_Aviarios::cicloDeRegistroNuevo()
{
    TestData data;
    aviario(data, "Uno", "uno@a.es");
    aviario(data, "Dos", "dos@a.es");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    // The window is made active so the click and the Ctrl+N shortcut below reach it.
    QVERIFY(activate(w.get()));
    // Commands that must go off while a new record is being typed, and those that must stay on;
    // after storing, all of them are on.
    const QStringList apagados{"Nuevo", "Eliminar", "Search", "mnuAddData", "mnuDeleteRegister", "mnuSearch"};
    const QStringList encendidos{"Actualizar", "mnuRefresh", "mnuFirst", "mnuLast", "mnuNext", "mnuAfter",
                                 "Ayuda", "mnuClose", "mnuCriadores", "mnuAboutit"};

    QTest::mouseClick(toolButton(w.get(), "Nuevo"), Qt::LeftButton);
    QVERIFY(w->isNewRecord);
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Nuevo"));
    for (const QString& name : apagados)
        QVERIFY2(!command(*w, name)->isEnabled(), qPrintable(name));
    for (const QString& name : encendidos)
        QVERIFY2(command(*w, name)->isEnabled(), qPrintable(name));
    // The record source itself is disabled, so its navigator cannot move away from the new record.
    QVERIFY(!Data1(*w)->isEnabled());
    QCOMPARE(txtFields(*w, 1)->text(), QString());
    QVERIFY(!command(*w, "email")->isEnabled());

    txtFields(*w, 1)->setFocus();
    typeText(txtFields(*w, 1), "Aviario Núñez");
    typeText(txtFields(*w, 6), "España");
    typeText(txtFields(*w, 10), "n@n.es");
    // The menu's shortcut wins over the box's own Ctrl+N.
    QTest::keyClick(txtFields(*w, 1), Qt::Key_N, Qt::ControlModifier);

    // These checks show that Ctrl+N, pressed during the new record, stores it and ends the
    // new-record state.
    QVERIFY(!w->isNewRecord);
    for (const QString& name : apagados + encendidos)
        QVERIFY2(command(*w, name)->isEnabled(), qPrintable(name));
    QVERIFY(Data1(*w)->isEnabled());
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 3 de 3"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Aviarios: Aviario Núñez"));
    QCOMPARE(cuenta(data), 3);
    // The row with the highest rowid is taken as the one just stored.
    const QVariantMap fila = data.rows(kCriadores, "SELECT * FROM Aviarios ORDER BY rowid DESC LIMIT 1").value(0);
    QCOMPARE(fila.value("Nombre").toString(), QStringLiteral("Aviario Núñez"));
    QCOMPARE(fila.value("Pais").toString(), QStringLiteral("España"));
    QCOMPARE(fila.value("e_mail").toString(), QStringLiteral("n@n.es"));
}

// Without a new record, "Actualizar" reads the table again, with what
// other programs changed, and shows its first record.
void tst_Aviarios::actualizarReleeLaTabla()
{
    TestData data;
    aviario(data, "Uno");
    aviario(data, "Dos");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    // Both changes are made directly in the file, behind the window's back, so only a fresh read
    // can show them.
    data.exec(kCriadores, "UPDATE Aviarios SET Nombre = 'Uno bis' WHERE Nombre = 'Uno'");
    aviario(data, "Tres");

    QVERIFY(trigger(*w, "Actualizar"));
    // After the reread the window stands on the first of three rows, whose name now reads "Uno
    // bis".
    QCOMPARE(Data1(*w)->caption(), QStringLiteral("Registro: 1 de 3"));
    QCOMPARE(txtFields(*w, 1)->text(), QStringLiteral("Uno bis"));
    QCOMPARE(cuenta(data), 3);
}

void tst_Aviarios::limites_data()
{
    QTest::addColumn<int>("caja");
    QTest::addColumn<int>("limite");
    // Indexed from zero, so box n reads limites[n - 1]: box 1 holds 50, box 7 holds 5.
    const int limites[] = {50, 80, 60, 40, 40, 20, 5, 15, 15, 60, 50};
    for (int n = 1; n <= 11; ++n)
        QTest::addRow("txtFields_%d", n) << n << limites[n - 1];
}

void tst_Aviarios::limites()
{
    QFETCH(int, caja);
    QFETCH(int, limite);
    TestData data;
    aviario(data, "Uno");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QCOMPARE(txtFields(*w, caja)->maxLength(), limite);
}

// A name of 50 characters is taken whole; the 51st typed is not.
void tst_Aviarios::nombreDe50Caracteres()
{
    TestData data;
    aviario(data, "Uno");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QLineEdit* nombre = txtFields(*w, 1);
    nombre->selectAll();
    // Fifty letters plus an "X" are typed over the selected name; maxLength drops the X.
    QTest::keyClicks(nombre, QString(50, 'n') + "X");
    QCOMPARE(nombre->text(), QString(50, 'n'));
    QVERIFY(trigger(*w, "mnuRefresh"));
    QCOMPARE(data.scalar(kCriadores, "SELECT Nombre FROM Aviarios").toString(), QString(50, 'n'));
}

void tst_Aviarios::intro_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    // Enter moves focus to the next box; rows 9 to 11 show it staying put where the next stop is
    // the tab bar, a label, or nothing.
    QTest::newRow("nombre") << 1 << 2;
    QTest::newRow("teléfono") << 8 << 9;
    QTest::newRow("fax: la pestaña viene después") << 9 << 9;
    QTest::newRow("correo: una etiqueta viene después") << 10 << 10;
    QTest::newRow("sitio: la última") << 11 << 11;
}

void tst_Aviarios::intro()
{
    QFETCH(int, desde);
    QFETCH(int, hasta);
    TestData data;
    aviario(data, "Uno");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    // Boxes 10 and 11 sit on the second tab, which must be shown before they can take focus.
    if (desde >= 10)
        child<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
    txtFields(*w, desde)->setFocus();
    QTest::keyClick(txtFields(*w, desde), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), txtFields(*w, hasta));
}

void tst_Aviarios::erroresDelNavegador_data()
{
    QTest::addColumn<QString>("fallo");
    QTest::addColumn<QString>("texto");
    // Two ways a save can fail: the current row deleted by another program, or a trigger in the
    // file that aborts every update.
    QTest::newRow("borrado por otro programa")
        << "DELETE FROM Aviarios WHERE Nombre = 'Dos'"
        << "Otro programa ha eliminado este registro; los cambios no se han guardado.";
    QTest::newRow("una regla del archivo")
        << "CREATE TRIGGER sin_cambios BEFORE UPDATE ON Aviarios BEGIN SELECT RAISE(ABORT, 'no'); END"
        << "La base de datos 'criadores.mdb' no acepta este cambio: va contra una de sus reglas.";
}

// An error met by the navigator's arrows is shown with the engine's text,
// in Spanish, after "Data error event hit err:"; nothing is stored.
void tst_Aviarios::erroresDelNavegador()
{
    QFETCH(QString, fallo);
    QFETCH(QString, texto);
    TestData data;
    aviario(data, "Uno");
    aviario(data, "Dos");
    QApplication::setApplicationName("AVIARIOS");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    // The fault is injected after the window has loaded, so the window still stands on "Dos" as it
    // was read.
    data.exec(kCriadores, fallo);

    ScriptedPrompts prompts;
    prompts.expectMessage("Data error event hit err:" + texto, Prompts::Answer::Ok, "AVIARIOS");
    txtFields(*w, 2)->setText("Pepe");
    // Moving with the navigator's first button tries to save the edited contact name, which meets
    // the fault.
    QTest::mouseClick(child<RecordNavigator>(w.get(), "navData1")->firstButton, Qt::LeftButton);
    QVERIFY(prompts.allShown());
    // No row carries the typed contact name, so the failed save left the file unchanged.
    QCOMPARE(data.scalar(kCriadores, "SELECT count(*) FROM Aviarios WHERE Persona_contacto = 'Pepe'").toInt(), 0);
}

void tst_Aviarios::direccionesAlManejador_data()
{
    QTest::addColumn<QString>("orden");    // "Internet" or "mnuCorreo"
    QTest::addColumn<QString>("escrita");  // what the box holds
    QTest::addColumn<QString>("entregada"); // what the handler gets; empty: refused

    const QString web = QStringLiteral("Internet");
    const QString correo = QStringLiteral("mnuCorreo");
    QTest::newRow("web address") << web << "http://pardal.es/a;ls" << "http://pardal.es/a;ls";
    QTest::newRow("bare host, blanks around") << web << "  www.pardal.es  " << "http://www.pardal.es";
    QTest::newRow("mail address") << correo << "club@pardal.es" << "mailto:club@pardal.es";
    QTest::newRow("mailto:, blanks around") << correo << " mailto:club@pardal.es " << "mailto:club@pardal.es";
    // The last five rows are refused: the column is empty and a warning is expected instead of a
    // start.
    QTest::newRow("a local file") << web << "file:///etc/passwd" << "";
    QTest::newRow("an option behind a blank") << web << " --help" << "";
    QTest::newRow("a script") << web << "javascript:alert(1)" << "";
    QTest::newRow("an attachment") << correo << "mailto:a@b?attach=/etc/passwd" << "";
    QTest::newRow("two addresses") << correo << "a@b.es, c@d.es" << "";
}

// Only a plain address reaches the desktop's handler, as one argument: the
// web box's http or https address (a bare host given http://), the mail
// box's address as a mailto: without anything after it. Anything else the
// boxes hold (a shared file may hold anything) is told and starts nothing.
void tst_Aviarios::direccionesAlManejador()
{
    QFETCH(QString, orden);
    QFETCH(QString, escrita);
    QFETCH(QString, entregada);
    QTemporaryDir dir;
    const QString salida = dir.filePath("args");
    const QString script = dir.filePath("graba.sh");
    // Each start adds its arguments to the file, one a line.
    QVERIFY(Escritorio::escribir(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + salida.toUtf8() + "'\n", true));
    // Both schemes point at the recording script, so whichever handler is started leaves its
    // arguments in the file.
    QVERIFY(escritorio->manejador("navegador", script));
    QVERIFY(escritorio->manejador("correo", script));

    TestData data;
    const bool esWeb = orden == QLatin1String("Internet");
    // The text goes into the mail field or the web field according to the command under test; the
    // other stays empty.
    aviario(data, "Uno", esWeb ? QString() : escrita, esWeb ? escrita : QString());
    QApplication::setApplicationName("AVIARIOS");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);

    ScriptedPrompts prompts;
    if (entregada.isEmpty())
        prompts.expectMessage(esWeb ? Direcciones::avisoWeb(escrita) : Direcciones::avisoCorreo(escrita),
                              Prompts::Answer::Ok, "AVIARIOS", Prompts::Icon::Warning);
    QVERIFY(trigger(*w, orden));
    QVERIFY(prompts.allShown());
    if (entregada.isEmpty()) {
        // The handler works: a plain address typed afterwards is the only
        // one it ever gets.
        txtFields(*w, esWeb ? 11 : 10)->setText(esWeb ? QStringLiteral("www.otro.es") : QStringLiteral("a@otro.es"));
        entregada = esWeb ? QStringLiteral("http://www.otro.es") : QStringLiteral("mailto:a@otro.es");
        QVERIFY(trigger(*w, orden));
    }
    const auto recibido = [&salida] {
        QFile f(salida);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The handler starts outside the test, so the file is polled until it holds exactly one line
    // with the expected address.
    QTRY_COMPARE(recibido(), entregada + QLatin1Char('\n'));
    QTest::qWait(200); // a start that should not have been made would show by now
    QCOMPARE(recibido(), entregada + QLatin1Char('\n'));
}

void tst_Aviarios::barraYMenus()
{
    TestData data;
    aviario(data, "Uno");
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);

    QStringList barra;
    // Separators are listed as "|", every other action as objectName=toolTip, so both the order
    // and the tips are compared.
    for (QAction* a : child<QToolBar>(w.get(), "Toolbar1")->actions())
        barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char('=') + a->toolTip());
    QCOMPARE(barra, (QStringList{"Nuevo=Añade los datos de un nuevo aviario",
                                 "Eliminar=Borra los datos del aviario de la base",
                                 "Actualizar=Actualiza los datos de la base", "Search=Buscar datos según criterio",
                                 "|", "Internet=Visitar sitio en internet", "email=Enviar correo electrónico", "|",
                                 "Ayuda=Ayuda"}));

    QStringList aviarioMenu;
    for (QAction* a : child<QMenu>(w.get(), "mnuAviario")->actions())
        aviarioMenu << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(aviarioMenu, (QStringList{"&Acciones", "|", "&Ir al", "|", "I&nternet"}));
    QStringList gestion;
    for (QAction* a : child<QMenu>(w.get(), "mnuGestion")->actions())
        gestion << a->text();
    QCOMPARE(gestion, (QStringList{"A&viarios", "&Criadores", "&Pajaros", "P&arejas, nueva sesión", "Va&riedades"}));
    QCOMPARE(command(*w, "mnuCorreo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(command(*w, "mnuVisitar")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));

    ScriptedPrompts prompts;
    // "Ayuda" only shows a message, under the title "Torvel. info".
    prompts.expectMessage("La ayuda no está disponible", Prompts::Answer::Ok, "Torvel. info");
    QVERIFY(trigger(*w, "Ayuda"));
    QVERIFY(prompts.allShown());
}

// Every box as long as its field can hold, in wide letters: the window
// keeps its documented size.
void tst_Aviarios::tamanoConTextosLargos()
{
    TestData data;
    QVariantMap lleno;
    // Each field with its length, the same lengths the boxes accept; longText fills them with the
    // wide letter W.
    const QList<std::pair<const char*, int>> campos{
        {"Nombre", 50},      {"Persona_contacto", 80}, {"Dirección", 60}, {"Poblacion", 40},
        {"Provincia", 40},   {"Pais", 20},             {"Codigo_postal", 5}, {"Tel", 15},
        {"Fax", 15},         {"e_mail", 60},           {"internet_link", 50}};
    for (const auto& [campo, largo] : campos)
        lleno.insert(QString::fromUtf8(campo), longText('W', largo));
    data.insert(kCriadores, "Aviarios", lleno);
    // The width of a window with no data is measured first and handed to each width check.
    const int vacio = frmAviarios().minimumSizeHint().width();
    auto w = openWindow<frmAviarios>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QCOMPARE(txtFields(*w, 1)->text(), longText('W', 50));
    checkDocumentedWidth(w.get(), 6030, vacio);
    // The second tab is shown and checked too, since its boxes hold texts of their own.
    child<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
    checkDocumentedWidth(w.get(), 6030, vacio);
}

int main(int argc, char* argv[])
{
    // The desktop is laid out before the QApplication is built, and stays alive until qExec
    // returns, so every test sees the same handlers.
    Escritorio desktop;
    escritorio = &desktop;
    QApplication app(argc, argv);
    tst_Aviarios test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aviarios.moc"
