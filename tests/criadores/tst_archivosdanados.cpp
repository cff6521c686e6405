// The breeders' keeper loading over a data file that is damaged, foreign or out
// of reach: its own message for each, nothing crashes, nothing is written.

#include "frmCriadores.h"
#include "store/Schema.h"
#include "support/DamagedFiles.h"
#include "support/OrdinaryUser.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

class tst_ArchivosDanados : public QObject {
    Q_OBJECT

private slots:
    void carga_data() { addDamagedRows({Schema::criadoresFile}); }
    void carga();
};

void tst_ArchivosDanados::carga()
{
    QFETCH(QString, damage);
    QFETCH(QString, file);
    const DamagedFile damaged = damagedFile(damage);
    if (damaged.needsOrdinaryUser && !isOrdinaryUser())
        QSKIP("runs as root, which writes through every permission bit, and cannot become another user here");

    TestData data;
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "Primero"}});
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "Segundo"}});
    QString mostrado;
    checkDamagedLoad(
        damaged, file, data,
        [](int number, const QString& description) {
            return QStringLiteral("Error inesperado: ") + QString::number(number) + QLatin1Char('-') + description;
        },
        [&] {
            // After a failure other than a cancelled search for the file
            // the window stays open, without its record source.
            auto w = openWindow<frmCriadores>();
            if (w)
                mostrado = child<QLineEdit>(w.get(), "txtFields_1")->text();
            return w && child<RecordSource>(w.get(), "Data1")->isOpen();
        });
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(mostrado, QStringLiteral("Segundo"));
}

int main(int argc, char** argv)
{
    becomeOrdinaryUser(argv[0]);
    QApplication app(argc, argv);
    tst_ArchivosDanados test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archivosdanados.moc"
