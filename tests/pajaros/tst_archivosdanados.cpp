// The register's load over data files that are damaged, foreign or out of
// reach: its own message for each, nothing crashes, nothing is written.

#include "Ventana.h"
#include "store/Schema.h"
#include "support/DamagedFiles.h"
#include "support/OrdinaryUser.h"
#include "support/TestData.h"

#include <QApplication>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

class tst_ArchivosDanados : public QObject {
    Q_OBJECT

private slots:
    void carga_data();
    void carga();
};

// The files the register binds: the birds and the varieties.
void tst_ArchivosDanados::carga_data()
{
    addDamagedRows({Schema::parejasFile, Schema::variedadFile});
}

void tst_ArchivosDanados::carga()
{
    TORVEL_FETCH_DAMAGED(damaged, file);

    TestData data;
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", "Agata"}});
    data.addBird("A-1", "1", "2024", -1, 0, 0, "Agata");
    data.addBird("B-2", "2", "2024", 0, 0, 0, "Agata");
    QString anilla;
    checkDamagedLoad(
        damaged, file, data,
        [](int number, const QString& description) {
            return QStringLiteral("Error inesperado: ") + QString::number(number) + QLatin1Char(' ') + description;
        },
        [&] {
            auto w = abrirRegistro();
            if (w)
                anilla = txtAnilla(*w)->text();
            return w != nullptr;
        });
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(anilla, QStringLiteral("2"));
}

TORVEL_TEST_MAIN_AS_ORDINARY_USER(QApplication, tst_ArchivosDanados)

#include "tst_archivosdanados.moc"
