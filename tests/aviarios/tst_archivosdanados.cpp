// The address book loading over a data file that is damaged, foreign or out
// of reach: its own message for each, nothing crashes, nothing is written.

#include "frmAviarios.h"
#include "store/Schema.h"
#include "support/DamagedTableWindow.h"

#include <QApplication>

using namespace torvel;
using namespace torvel::test;

class tst_ArchivosDanados : public QObject {
    Q_OBJECT

private slots:
    void carga_data() { addDamagedRows({Schema::criadoresFile}); }
    void carga() { checkTableWindowLoad<frmAviarios>(Schema::criadoresFile, QStringLiteral("Aviarios"), QStringLiteral("Nombre")); }
};

TORVEL_TEST_MAIN_AS_ORDINARY_USER(QApplication, tst_ArchivosDanados)

#include "tst_archivosdanados.moc"
