// PAJAROS on a club's server while the server goes away: the user is told
// in Spanish, keeps what was typed, and the next command connects again
// and stores it.
#include "Ventana.h"
#include "store/Schema.h"
#include "store/pg/ServerLocation.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/TestServer.h"
#include "ui/RecordNavigator.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

class tst_Servidor : public QObject {
    Q_OBJECT
private slots:
    void servidorReiniciadoMientrasSeEscribe();
};

void tst_Servidor::servidorReiniciadoMientrasSeEscribe()
{
    TestData data;
    QVERIFY(data.onServer());
    for (int i = 1; i <= 3; ++i)
        data.addBird("C", QString::number(i), "2012", -1);
    auto w = abrirRegistro();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("3")); // the window opens on the last bird
    Text1(*w)->setPlainText(QStringLiteral("notas escritas"));
    QString why;
    // The server restarts after the notes are typed but before any command, so the window loses
    // its connection while holding an unsaved edit; why carries the reason if the restart fails.
    QVERIFY2(TestServer::restart(&why), qPrintable(why));

    // The expected message quotes the server's address as ServerLocation shows it, with the
    // application's display name as its title, and is answered with Ok.
    ScriptedPrompts prompts;
    prompts.expectMessage(QString("Se ha perdido la conexión con el servidor de datos (%1) y la operación no se ha "
                                  "completado; lo que ha escrito se conserva. Vuelva a intentarlo cuando el servidor "
                                  "esté disponible.")
                              .arg(ServerLocation(data.server()).address().shown()),
                          Prompts::Answer::Ok, QGuiApplication::applicationDisplayName());
    // The first move back meets the lost connection, so the window stays on ring 3, keeps the
    // notes, and bird 3's Observaciones stays null.
    QTest::mouseClick(navPajaros(*w)->previousButton, Qt::LeftButton);
    QVERIFY(prompts.allShown());
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("3"));
    QCOMPARE(Text1(*w)->toPlainText(), QStringLiteral("notas escritas"));
    QVERIFY(data.scalar(Schema::parejasFile, "SELECT Observaciones FROM pajaros WHERE Anilla = '3'").isNull());

    // The second click connects again: the notes reach bird 3 and the move to ring 2 goes through.
    QTest::mouseClick(navPajaros(*w)->previousButton, Qt::LeftButton);
    QVERIFY(!prompts.failed());
    QCOMPARE(txtAnilla(*w)->text(), QStringLiteral("2"));
    QCOMPARE(data.scalar(Schema::parejasFile, "SELECT Observaciones FROM pajaros WHERE Anilla = '3'").toString(),
             QStringLiteral("notas escritas"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_Servidor)
#include "tst_servidor.moc"
