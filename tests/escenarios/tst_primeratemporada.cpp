// A new user's first season, without a terminal: PAREJAS started on an
// empty data folder says where aviaries and breeders are kept and starts
// AVIARIOS and CRIADORES (real processes: scripts that note their start);
// the aviary and the breeder are then typed into those programs' windows,
// and back in the session start the season opens and its first pair is
// placed and stored.

#include "frmAviarios.h"
#include "frmCriadores.h"
#include "frmInitSesion.h"
#include "frmParejaNueva.h"
#include "frmParejas.h"
#include "Settings.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/SiblingRecorder.h"
#include "support/Window.h"
#include "ui/BoundCombo.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

class tst_PrimeraTemporada : public QObject {
    Q_OBJECT

private slots:
    void deUnaCarpetaVaciaAUnaParejaGuardada();
};

namespace {

frmParejas* registroAbierto()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmParejas*>(w); r && r->isVisible())
            return r;
    return nullptr;
}

} // namespace

void tst_PrimeraTemporada::deUnaCarpetaVaciaAUnaParejaGuardada()
{
    // Installed for every user: the programs' folder takes no data, and
    // this user has no settings and no data folder yet.
    QTemporaryDir casa;
    qputenv("XDG_CONFIG_HOME", (casa.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + "/data").toUtf8());
    Settings::setProgramDirectory(casa.path() + "/sin-permiso/bin");
    const QString datos = casa.path() + "/data/Torvel98/datos";
    QCOMPARE(Settings::dataDirectory(), datos);
    SiblingRecorder hermanos;
    ScriptedPrompts prompts;
    const QString anyo = QString::number(QDate::currentDate().year());

    // PAREJAS: "Sí" to a new, empty data folder; then, with nothing to
    // choose from, "Sí" to opening the programs that keep aviaries and breeders.
    prompts.expectMessage(QStringLiteral("No se encuentran los archivos de datos de Torvel98 (criadores.mdb, "
                                         "variedad.mdb, parejas.mdb).\n\n¿Desea crear una carpeta de datos nueva, "
                                         "vacía, en\n%1?\n\nPulse «No» para buscar usted mismo dónde están los "
                                         "archivos.")
                              .arg(QDir::toNativeSeparators(datos)),
                          Prompts::Answer::Yes);
    prompts.expectMessage(QStringLiteral("Todavía no hay aviarios ni criadores. Los aviarios se guardan con el "
                                         "programa AVIARIOS y los criadores con el programa CRIADORES (los dos se "
                                         "abren también desde el menú «Gestión» de cada programa).\n\n¿Desea abrir "
                                         "AVIARIOS y CRIADORES para añadirlos?\nCuando los haya guardado, vuelva a "
                                         "esta ventana: sus listas se leerán de nuevo."),
                          Prompts::Answer::Yes, QStringLiteral("Parejas, inicio de sesión"), Prompts::Icon::Question);
    frmInitSesion inicio;
    QVERIFY(inicio.cargar());
    QVERIFY(activate(&inicio));
    QVERIFY(prompts.allShown());
    for (const QString& archivo : Schema::fileNames())
        QVERIFY2(QFileInfo::exists(datos + "/" + archivo), qPrintable(archivo));
    QVERIFY2(hermanos.waitFor({"aviarios", "criadores"}), qPrintable(hermanos.started().join(',')));

    // AVIARIOS: its empty table gives one blank aviary, which takes a name.
    prompts.expectMessage(QStringLiteral("Se ha añadido un registro nuevo a la base"));
    {
        auto aviarios = openWindow<frmAviarios>();
        QVERIFY(aviarios);
        QVERIFY(activate(aviarios.get()));
        QVERIFY(prompts.allShown());
        auto* nombre = child<QLineEdit>(aviarios.get(), "txtFields_1");
        nombre->setFocus();
        typeText(nombre, QStringLiteral("Central"));
        QVERIFY(trigger(*aviarios, "Actualizar"));
        QVERIFY(trigger(*aviarios, "mnuClose"));
    }

    // CRIADORES: its empty table starts a new breeder; the licence typed is
    // stored by "Actualizar".
    prompts.expectMessage(QStringLiteral("Todavía no hay ningún criador: se ha añadido uno nuevo. Escriba su "
                                         "licencia, su nombre y sus apellidos y pulse «Actualizar» para guardarlo."));
    {
        auto criadores = openWindow<frmCriadores>();
        QVERIFY(criadores);
        QVERIFY(activate(criadores.get()));
        QVERIFY(prompts.allShown());
        auto* licencia = child<QLineEdit>(criadores.get(), "txtFields_1");
        licencia->setFocus();
        typeText(licencia, QStringLiteral("AB12"));
        typeText(child<QLineEdit>(criadores.get(), "txtFields_2"), QStringLiteral("Luis"));
        QVERIFY(trigger(*criadores, "Actualizar"));
        QVERIFY(trigger(*criadores, "mnuClose"));
    }

    // Back in the session start: the lists show them, and Enter through the
    // aviary, the breeder and the year opens the season, empty, whose first
    // pair is placed where proposed.
    QVERIFY(activate(&inicio));
    auto* aviario = child<BoundCombo>(&inicio, "DBCombo1");
    auto* criador = child<BoundCombo>(&inicio, "DBCombo2");
    QTRY_COMPARE(aviario->count(), 1);
    QTRY_COMPARE(criador->count(), 1);
    aviario->setFocus();
    QTRY_VERIFY(aviario->hasFocus());
    typeText(QApplication::focusWidget(), QStringLiteral("Central"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(criador->hasFocus());
    typeText(QApplication::focusWidget(), QStringLiteral("ab12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(child<QLineEdit>(&inicio, "Text1")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(child<QPushButton>(&inicio, "Command1")->hasFocus());

    prompts.expectMessage(QStringLiteral("No hay parejas en el ejercicio, añadimos una nueva"));
    QString jaula;
    QString pareja;
    auto ubicacion = whenModal<frmParejaNueva>([&](frmParejaNueva* d) {
        jaula = child<QLineEdit>(d, "txtjaula")->text();
        pareja = child<QLineEdit>(d, "txtpareja")->text();
        QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    QTest::keyClick(child<QPushButton>(&inicio, "Command1"), Qt::Key_Return);
    QVERIFY(ubicacion->done());
    QVERIFY(prompts.allShown());
    QCOMPARE(jaula, QStringLiteral(" 1"));
    QCOMPARE(pareja, QStringLiteral(" 1"));
    frmParejas* registro = registroAbierto();
    QVERIFY(registro);
    QCOMPARE(registro->windowTitle(), QStringLiteral("PAREJAS Central, AB12:") + anyo);

    // The pair is stored; its male, typed in, is stored when the window closes.
    QVERIFY(activate(registro));
    auto* anilla = child<QLineEdit>(registro, "txtAnilla_0");
    anilla->setFocus();
    typeText(anilla, QStringLiteral("M1"));
    QVERIFY(trigger(*registro, "mnuClose"));
    QTRY_VERIFY(!registroAbierto());

    const auto parejas = Database::open(datos + "/parejas.mdb", true);
    Statement guardadas(*parejas,
                        QStringLiteral("SELECT Aviario, Criador, Anyo, Jaula, Pareja, Macho_anilla FROM parejas"));
    QVERIFY(guardadas.step());
    QCOMPARE(guardadas.column(0).toString(), QStringLiteral("Central"));
    QCOMPARE(guardadas.column(1).toString(), QStringLiteral("AB12"));
    QCOMPARE(guardadas.column(2).toString(), anyo);
    QCOMPARE(guardadas.column(3).toInt(), 1);
    QCOMPARE(guardadas.column(4).toInt(), 1);
    QCOMPARE(guardadas.column(5).toString(), QStringLiteral("M1"));
    QVERIFY(!guardadas.step());
    Settings::setProgramDirectory(QString());
}

QTEST_MAIN(tst_PrimeraTemporada)
#include "tst_primeratemporada.moc"
