// "Comprobar datos" in PAJAROS: the command opens the findings, one row per
// finding, and Enter or a double click on a bird's row shows that bird; a
// pair's row says where the pair is kept.

#include "Ventana.h"
#include "store/Schema.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/frmComprobar.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

// Opens the findings window of the data check over four birds and one pair, each test with a fresh
// register built by init. The data plants one error, a young whose father is a female, and one
// warning, a pair whose male is not a registered bird. hallazgosEnUnaVentana opens the window with
// F7 and reads its rows through filas. intro opens it from mnuComprobar and activates each row by
// Enter or double click: a bird's row moves the register, and a pair's row only shows a message.
QTreeWidget* lstHallazgos(const frmComprobar& f) { return child<QTreeWidget>(&f, u"lstHallazgos"_s); }

// Each row becomes its three columns joined by a vertical bar, so a whole row compares as one
// string.
QStringList filas(const QTreeWidget* lista)
{
    QStringList all;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* fila = lista->topLevelItem(i);
        all << fila->text(0) + u" | "_s + fila->text(1) + u" | "_s + fila->text(2);
    }
    return all;
}

} // namespace

class tst_Comprobar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hallazgosEnUnaVentana();
    void intro_data();
    void intro();

private:
    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmPajaros> w_;
    // Ids returned by addBird, kept because the expected texts quote them.
    qint64 padre_ = 0, madre_ = 0, cria_ = 0;
};

void tst_Comprobar::init()
{
    data_ = std::make_unique<TestData>();
    padre_ = data_->addBird(u"C"_s, u"1"_s, u"2020"_s, -1);
    madre_ = data_->addBird(u"C"_s, u"2"_s, u"2020"_s, 0);
    // The young's father is the female.
    cria_ = data_->addBird(u"C"_s, u"3"_s, u"2021"_s, -1, madre_);
    data_->addBird(u"C"_s, u"4"_s, u"2021"_s, 0, padre_, madre_);
    data_->insert(Schema::criadoresFile, u"Criadores"_s, {{u"Licencia"_s, u"C"_s}});
    data_->insert(Schema::parejasFile, u"parejas"_s,
                  {{u"Criador"_s, u"C"_s}, {u"Aviario"_s, u"Sur"_s}, {u"Anyo"_s, u"2021"_s}, {u"Jaula"_s, 1},
                   {u"Pareja"_s, 1}, {u"Macho_criador"_s, u"X"_s}, {u"Macho_anilla"_s, u"9"_s},
                   {u"Macho_anyo"_s, u"2019"_s}});
    w_ = abrirRegistro();
    QVERIFY(w_);
    // Shown and made active so that the F7 key press reaches the register.
    w_->show();
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

void tst_Comprobar::cleanup()
{
    w_.reset();
    data_.reset();
}

void tst_Comprobar::hallazgosEnUnaVentana()
{
    QTest::keyClick(w_.get(), Qt::Key_F7);
    auto* f = child<frmComprobar>(w_.get(), u"frmComprobar"_s);
    // QTRY_VERIFY keeps processing events until the window is visible.
    QTRY_VERIFY(f->isVisible());
    // The error row comes before the warning row; the young's id fills %1 and the female's id
    // fills %2.
    QCOMPARE(filas(lstHallazgos(*f)),
             (QStringList{u"error | Pájaro %1 (C|3|2021) | su padre, el pájaro %2 (C|2|2020), no es un macho: está "
                          "registrado como hembra"_s.arg(cria_)
                              .arg(madre_),
                          u"aviso | Pareja 1 (jaula 1), temporada C, Sur, 2021 | el macho X|9|2019 no está en el "
                          "registro de pájaros"_s}));
    QCOMPARE(child<QLabel>(f, u"lblResumen"_s)->text(),
             u"1 error y 1 aviso. Pulse Intro o haga doble clic en una fila para ir al registro."_s);
    // Nothing moved in the register.
    QCOMPARE(txtAnilla(*w_)->text(), u"4"_s);
}

void tst_Comprobar::intro_data()
{
    QTest::addColumn<bool>("dobleClic");
    QTest::newRow("Enter") << false;
    QTest::newRow("double click") << true;
}

void tst_Comprobar::intro()
{
    QFETCH(bool, dobleClic);
    QVERIFY(trigger(*w_, u"mnuComprobar"_s));
    auto* f = child<frmComprobar>(w_.get(), u"frmComprobar"_s);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTreeWidget* lista = lstHallazgos(*f);
    QCOMPARE(lista->topLevelItemCount(), 2);
    const auto activar = [&](int fila) {
        // The row is selected first in both modes, so that Enter acts on that row.
        lista->setCurrentItem(lista->topLevelItem(fila));
        if (dobleClic) {
            const QRect rect = lista->visualItemRect(lista->topLevelItem(fila));
            // A real double click: a click, then the second press.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            QTest::keyClick(lista, Qt::Key_Return);
        }
    };

    activar(0);
    QCOMPARE(txtID(*w_)->text(), QString::number(cria_));
    QCOMPARE(txtAnilla(*w_)->text(), u"3"_s);
    // Row 0 is the error on C|3|2021, the third of the four birds.
    QCOMPARE(dbfPajaros(*w_)->caption(), u"Registro: 3 de 4"_s);

    ScriptedPrompts prompts;
    prompts.expectMessage(u"Pareja 1 (jaula 1), temporada C, Sur, 2021 está en el registro de parejas: ábrala en "
                          "Parejas, en una sesión de su temporada."_s);
    // The pair's row only says where the pair is kept, and the register stays on ring 3.
    activar(1);
    QVERIFY(prompts.allShown());
    QCOMPARE(txtAnilla(*w_)->text(), u"3"_s);
}

QTEST_MAIN(tst_Comprobar)
#include "tst_comprobar.moc"
