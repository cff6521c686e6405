// Hostile text in the boxes of the register whose text goes into a
// statement: the search's breeder, ring and year, and the filter's breeder,
// year and variety. Each text is matched as it stands (the filter's variety
// begins with it, the user's wildcards included); nothing else is found, no
// error is shown and nothing stored changes.

#include "Ventana.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/HostileText.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"

#include <QApplication>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kEncontrado = QStringLiteral("Se ha encontrado el pájaro. ¿Desea seguir buscando más?");
const QString kFin = QStringLiteral("No se encontraron mas datos. Fin de la busqueda");

} // namespace

class tst_TextoHostil : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void busqueda_data() { addHostileRows(); }
    void busqueda();
    void filtro_data() { addHostileRows(); }
    void filtro();

private:
    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmPajaros> w_;
    qint64 objetivo_ = 0;
    QMap<QString, QList<QVariantMap>> antes_;
};

// A bird that holds the text in breeder, ring, year and variety, after one
// that holds an ordinary text in each: a text taken for a wildcard or for a
// piece of the statement finds that one too.
void tst_TextoHostil::init()
{
    QFETCH(QString, text);
    data_ = std::make_unique<TestData>();
    data_->addBird("Zeta", "Zeta", "Zeta", -1, 0, 0, "Zeta");
    objetivo_ = data_->addBird(text, text, text, 0, 0, 0, text);
    w_ = abrirRegistro();
    QVERIFY(w_);
    QVERIFY(activate(w_.get()));
    antes_ = storedRecords(*data_);
}

void tst_TextoHostil::cleanup()
{
    if (data_ && w_)
        QCOMPARE(storedRecords(*data_), antes_);
    w_.reset();
    data_.reset();
}

// Each box of the search alone: one bird found, the one that holds the text.
void tst_TextoHostil::busqueda()
{
    QFETCH(QString, text);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(trigger(*w_, "mnuFirst"));
        ScriptedPrompts prompts;
        prompts.expectMessage(kEncontrado, Prompts::Answer::Yes).expectMessage(kFin);
        auto modal = whenModal<frmSearch>([&](frmSearch* d) {
            for (int j = 0; j < 3; ++j)
                paste(text1(*d, j), j == i ? text : QString());
            QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
        });
        QTest::mouseClick(toolButton(w_.get(), "Search"), Qt::LeftButton);
        QVERIFY2(modal->done(), "the search did not open");
        QVERIFY2(prompts.allShown(), qPrintable(QStringLiteral("box %1").arg(i)));
        QCOMPARE(txtID(*w_)->text(), QString::number(objetivo_));
    }
}

// Each box of the filter alone: the bird that holds the text; for the
// variety, every bird whose variety begins with it, as "like" reads it.
void tst_TextoHostil::filtro()
{
    QFETCH(QString, text);
    QFETCH(bool, wildcard);
    for (int i = 0; i < 3; ++i) {
        ScriptedPrompts prompts; // no message
        auto modal = whenModal<frmPajarosFiltro>([&](frmPajarosFiltro* d) {
            QTest::mouseClick(chkFilter(*d, i), Qt::LeftButton);
            paste(Text1(*d, i), text);
            QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
        });
        QTest::mouseClick(Command1(*w_), Qt::LeftButton);
        QVERIFY2(modal->done(), "the filter did not open");
        const int cuantos = i == 2 && wildcard ? 2 : 1;
        QCOMPARE(dbfPajaros(*w_)->caption(), QStringLiteral("Registro: 1 de %1").arg(cuantos));
        QVERIFY(trigger(*w_, "mnuLast"));
        QCOMPARE(txtID(*w_)->text(), QString::number(objetivo_));
    }
}

QTEST_MAIN(tst_TextoHostil)
#include "tst_textohostil.moc"
