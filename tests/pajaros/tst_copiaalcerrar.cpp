// The copy PAJAROS makes as it ends: only after something was saved, into
// copias/AAAA-MM-DD of the data directory, holding what was saved.

#include "Ventana.h"
#include "store/DataCopies.h"
#include "store/Database.h"
#include "store/SavedFiles.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "support/Gui.h"
#include "support/TestData.h"
#include "ui/Application.h"

#include <QDir>
#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

// Opens a register on two birds, moves to the first and last record, and in one row types breeder
// B over the current bird before closing the window; copyDataAtClose then runs for a fixed day.
// With nothing typed, no copies folder may exist. With the change, the copies hold exactly that
// day, and its parejas.mdb shows breeder B for ring 2.
class tst_CopiaAlCerrar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void soloTrasGuardar_data();
    void soloTrasGuardar();
};

void tst_CopiaAlCerrar::init()
{
    // Runs before each row, so that what one row saved cannot count for the next.
    SavedFiles::forget();
}

void tst_CopiaAlCerrar::soloTrasGuardar_data()
{
    QTest::addColumn<bool>("guardar");
    QTest::newRow("browsed only") << false;
    QTest::newRow("a bird changed") << true;
}

void tst_CopiaAlCerrar::soloTrasGuardar()
{
    QFETCH(bool, guardar);
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2024"_s, -1);
    data.addBird(u"A"_s, u"2"_s, u"2024"_s, 0);
    const QDate hoy(2026, 6, 15);
    {
        auto w = abrirRegistro();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        QVERIFY(trigger(*w, u"mnuFirst"_s));
        QVERIFY(trigger(*w, u"mnuLast"_s));
        if (guardar) {
            txtCriador(*w)->setFocus();
            txtCriador(*w)->selectAll();
            typeText(txtCriador(*w), "B");
        }
        w->close();
    }
    copyDataAtClose(hoy);

    const DataCopies copies(data.dir());
    if (!guardar) {
        QVERIFY(!QFileInfo::exists(copies.folder()));
        return;
    }
    QCOMPARE(copies.days(), QList<QDate>{hoy});
    const auto copia = Database::open(copies.folderOf(hoy) + u"/parejas.mdb"_s, true);
    Statement criador(*copia, u"SELECT Criador FROM pajaros WHERE Anilla = '2'"_s);
    QVERIFY(criador.step());
    QCOMPARE(criador.column(0).toString(), u"B"_s);
}

QTEST_MAIN(tst_CopiaAlCerrar)
#include "tst_copiaalcerrar.moc"
