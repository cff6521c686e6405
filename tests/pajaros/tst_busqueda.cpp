// The bird search: the criteria text, the dialog's life between searches,
// and the search loop within the register's current filter.

#include "BusquedaPajaros.h"
#include "Ventana.h"
#include "frmPajaros.h"
#include "frmPajarosFiltro.h"
#include "frmSearch.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/RecordSource.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace torvel;
using namespace torvel::test;

namespace {

// Checks the bird search in three layers. BusquedaPajaros::criterio builds the criteria text from
// breeder, ring and year alone, with no window. The other tests open a register on six birds in
// init and drive the modal frmSearch through buscar, which arms a whenModal handler before
// pressing the toolbar's Search button. ScriptedPrompts stands in for the program's messages: each
// test lists the messages it expects, with their answers, before it searches, then checks that all
// were shown. init and cleanup build and destroy the data and the window for every test except
// criterio.
const QString kEncontrado = QStringLiteral("Se ha encontrado el pájaro. ¿Desea seguir buscando más?");
// Shown when the search loop runs out of matches; the tests expect it after the last match and
// also after a No to kEncontrado.
const QString kFin = QStringLiteral("No se encontraron mas datos. Fin de la busqueda");

// What the search dialog showed when it opened.
struct Apertura {
    QString caption;
    QStringList campos;
    QString estado;
    bool focoEnCriador = false;
};

// Read before anything is typed, so campos and estado show what the dialog kept from its last use;
// focoEnCriador is true only when the breeder field, text1 index 0, holds the focus.
Apertura leer(frmSearch* d)
{
    return {d->windowTitle(),
            {text1(*d, 0)->text(), text1(*d, 1)->text(), text1(*d, 2)->text()},
            StatusBar1(*d)->text(),
            d->focusWidget() == text1(*d, 0)};
}

} // namespace

class tst_Busqueda : public QObject {
    Q_OBJECT

private slots:
    void criterio_data();
    void criterio();
    void init();
    void cleanup();
    void vidaDelDialogo();
    void busquedaDentroDelFiltro_data();
    void busquedaDentroDelFiltro();
    void busquedaEnLaGenealogia();
    void textoLargoEnLaBarraDeEstado();

private:
    // Opens the search from the toolbar, types into the three fields and
    // leaves the dialog with "&Aceptar", "&Cancelar" or the close box.
    Apertura buscar(const QStringList& campos, const QString& salida = QStringLiteral("aceptar"));

    // Created in init and reset in cleanup, window before data; both stay null for criterio.
    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmPajaros> w_;
};

void tst_Busqueda::criterio_data()
{
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("criterio");

    // Each present field gives Field = 'value' followed by a space, and the fields are joined by a
    // space and and; a year has no space after it. For example A-1, 7 and empty give Criador =
    // 'A-1'  and Anilla = '7' with two spaces before and.
    QTest::newRow("los tres") << "A-1" << "7" << "1998" << "Criador = 'A-1'  and Anilla = '7'  and Anyo = '1998' ";
    QTest::newRow("criador y anilla") << "A-1" << "7" << "" << "Criador = 'A-1'  and Anilla = '7' ";
    QTest::newRow("criador y año") << "A-1" << "" << "1998" << "Criador = 'A-1'  and Anyo = '1998' ";
    QTest::newRow("criador") << "A-1" << "" << "" << "Criador = 'A-1' ";
    QTest::newRow("anilla y año") << "" << "7" << "1998" << "Anilla = '7'  and Anyo = '1998'";
    QTest::newRow("anilla") << "" << "123" << "" << "Anilla = '123' ";
    QTest::newRow("año") << "" << "" << "1998" << "Anyo = '1998'";
    QTest::newRow("ninguno") << "" << "" << "" << "";
    // An apostrophe is doubled inside the quotes, and a blank is kept as typed rather than treated
    // as an empty field.
    QTest::newRow("apóstrofo") << "O'Brien" << "" << "" << "Criador = 'O''Brien' ";
    QTest::newRow("blancos") << " " << "" << "" << "Criador = ' ' ";
}

void tst_Busqueda::criterio()
{
    QFETCH(QString, c);
    QFETCH(QString, a);
    QFETCH(QString, y);
    QFETCH(QString, criterio);
    QCOMPARE(BusquedaPajaros::criterio(c, a, y), criterio);
}

void tst_Busqueda::init()
{
    // criterio needs neither data nor window, so its rows skip the setup; cleanup then resets
    // pointers that are already null.
    if (QString(QTest::currentTestFunction()) == QLatin1String("criterio"))
        return;
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;
    // The fifth argument is the father's id, so A|7|1998 descends from P, which the genealogy test
    // draws. Three birds carry ring 7 and three belong to breeder A, which gives search and filter
    // different sets to tell apart.
    const qint64 padre = d.addBird("P", "1", "1990", -1);
    d.addBird("A", "7", "1998", -1, padre);
    d.addBird("B", "7", "1998", 0);
    d.addBird("A", "8", "1998", 0);
    d.addBird("A", "7", "1999", 10);
    d.addBird("O'Brien", "9", "2000", 0);
    w_ = abrirRegistro();
    QVERIFY(w_);
    QVERIFY(activate(w_.get()));
}

void tst_Busqueda::cleanup()
{
    w_.reset();
    data_.reset();
}

Apertura tst_Busqueda::buscar(const QStringList& campos, const QString& salida)
{
    Apertura apertura;
    // The handler runs while the modal dialog is up, so it must be armed before the click that
    // opens it. A null entry in campos leaves that field as it is, while an empty string clears
    // it; fields past the end of the list are not touched.
    auto modal = whenModal<frmSearch>([&](frmSearch* d) {
        apertura = leer(d);
        for (int i = 0; i < campos.size(); ++i) {
            if (!campos.at(i).isNull()) {
                text1(*d, i)->clear();
                typeText(text1(*d, i), campos.at(i));
            }
        }
        if (salida == QLatin1String("cerrar"))
            d->close();
        else
            QTest::mouseClick(salida == QLatin1String("cancelar") ? Command1(*d, 1) : Command1(*d, 0),
                              Qt::LeftButton);
    });
    QTest::mouseClick(toolButton(w_.get(), "Search"), Qt::LeftButton);
    // If the dialog never came up, the returned Apertura holds only its defaults.
    if (!modal->done())
        qWarning("the search dialog did not come up");
    return apertura;
}

void tst_Busqueda::vidaDelDialogo()
{
    QVERIFY(trigger(*w_, "mnuFirst"));
    ScriptedPrompts prompts; // "&Cancelar" searches nothing: no message at all

    // Ring 123 is typed and then cancelled: the dialog keeps it in its field and status bar, yet
    // searchString stays empty and the register stays on record 1 of 6.
    const Apertura primera = buscar({QString(), "123"}, "cancelar");
    QCOMPARE(primera.caption, QStringLiteral("Buscar pájaros"));
    QCOMPARE(primera.campos, (QStringList{"", "", ""}));
    QCOMPARE(primera.estado, QString());
    QVERIFY(primera.focoEnCriador);
    // searchForm still reaches the dialog after Cancel, so Cancel hides it without unloading it.
    frmSearch* dialogo = searchForm(*w_);
    QCOMPARE(StatusBar1(*dialogo)->text(), QStringLiteral("Anilla = '123' "));
    QVERIFY(dialogo->searchString.isEmpty());
    QCOMPARE(dbfPajaros(*w_)->caption(), QStringLiteral("Registro: 1 de 6"));

    // Still loaded: the old fields show, and nothing is searched until a field changes.
    const Apertura segunda = buscar({}, "aceptar");
    QCOMPARE(segunda.campos, (QStringList{"", "123", ""}));
    QCOMPARE(segunda.estado, QStringLiteral("Anilla = '123' "));
    QVERIFY(prompts.messages().isEmpty());

    // The close box searches as "&Aceptar" does; the next opening starts afresh.
    prompts.expectMessage(kFin);
    // Z matches no breeder, so the only message is the end of the search.
    buscar({"Z"}, "cerrar");
    QVERIFY(prompts.allShown());
    QVERIFY(!QApplication::overrideCursor()); // no hourglass left by the find that failed
    const Apertura tercera = buscar({}, "cancelar");
    QCOMPARE(tercera.campos, (QStringList{"", "", ""}));
    QCOMPARE(tercera.estado, QString());

    // Emptying every field leaves nothing to search.
    buscar({"A", "7"}, "cancelar");
    // Both filled fields are emptied, so no criterion remains and nothing is searched; the message
    // count stays at the single end message from Z.
    buscar({"", ""}, "aceptar");
    QVERIFY(dialogo->searchString.isEmpty());
    QCOMPARE(prompts.messages().size(), 1);
}

void tst_Busqueda::busquedaDentroDelFiltro_data()
{
    QTest::addColumn<QList<int>>("respuestas"); // 1 Yes, 0 No, one per question
    QTest::addColumn<QString>("anyoFinal");

    // Within breeder A's filter, ring 7 matches A|7|1998 and then A|7|1999. Each Yes moves on to
    // the next match, so the last answer decides which year is shown, and two Yeses run past the
    // second match to the end message.
    QTest::newRow("sí, sí") << QList<int>{1, 1} << "1999";
    QTest::newRow("no") << QList<int>{0} << "1998";
    QTest::newRow("sí, no") << QList<int>{1, 0} << "1999";
}

// The filter holds breeder A only: the search for ring 7 finds A|7|1998 and
// A|7|1999, never B|7.
void tst_Busqueda::busquedaDentroDelFiltro()
{
    QFETCH(QList<int>, respuestas);
    QFETCH(QString, anyoFinal);

    auto filtro = whenModal<frmPajarosFiltro>([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        typeText(Text1(*d, 0), "A");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    QTest::mouseClick(Command1(*w_), Qt::LeftButton);
    QVERIFY(filtro->done());
    QCOMPARE(dbfPajaros(*w_)->caption(), QStringLiteral("Registro: 1 de 3"));

    ScriptedPrompts prompts;
    // The end message is expected after the answers in every row, including the row that answers
    // No.
    for (int r : respuestas)
        prompts.expectMessage(kEncontrado, r ? Prompts::Answer::Yes : Prompts::Answer::No);
    prompts.expectMessage(kFin);
    buscar({QString(), "7"});
    QVERIFY(prompts.allShown());
    QVERIFY(!prompts.failed());
    // Only the first recorded message is checked for its Yes and No buttons.
    QCOMPARE(prompts.messages().first().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(txtCriador(*w_)->text(), QStringLiteral("A"));
    QCOMPARE(txtAnilla(*w_)->text(), QStringLiteral("7"));
    QCOMPARE(txtAnyo(*w_)->text(), anyoFinal);
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Criador=A"));

    // The dialog was unloaded after the search.
    ScriptedPrompts nada;
    QCOMPARE(buscar({}, "cancelar").campos, (QStringList{"", "", ""}));
}

// A bird found while the genealogy tab shows gets its ancestry drawn; a
// name with an apostrophe is found as typed.
void tst_Busqueda::busquedaEnLaGenealogia()
{
    // Index 1 is the genealogy tab; the lower-case a in the next search still finds breeder A.
    SSTab1(*w_)->setCurrentIndex(1);
    ScriptedPrompts prompts;
    prompts.expectMessage(kEncontrado, Prompts::Answer::No).expectMessage(kFin);
    buscar({"a", "7", "1998"});
    QVERIFY(prompts.allShown());
    // The found bird is the first node, and its father P is the second, placed under it.
    QCOMPARE(formaDelArbol(TreeView1(*w_)), (QStringList{"N0 A|7|1998", "N1<N0 P|1|1990"}));

    prompts.expectMessage(kEncontrado, Prompts::Answer::Yes).expectMessage(kFin);
    buscar({"O'Brien"});
    QVERIFY(prompts.allShown());
    QCOMPARE(formaDelArbol(TreeView1(*w_)), QStringList{"N0 O'Brien|9|2000"});
    QCOMPARE(w_->windowTitle(), QStringLiteral("Pájaros: O'Brien:9:2000"));
}

// A long criteria text is cut short in the status bar: the dialog keeps
// its size and stays centred.
void tst_Busqueda::textoLargoEnLaBarraDeEstado()
{
    QSize antes, despues;
    QPoint centro;
    QString estado;
    auto modal = whenModal<frmSearch>([&](frmSearch* d) {
        antes = d->size();
        typeText(text1(*d, 0), QString(120, QLatin1Char('L')));
        // processEvents lets the dialog react to the long text before its size and centre are
        // read.
        QApplication::processEvents();
        despues = d->size();
        centro = d->frameGeometry().center();
        estado = StatusBar1(*d)->text();
        QTest::mouseClick(Command1(*d, 1), Qt::LeftButton);
    });
    QTest::mouseClick(toolButton(w_.get(), "Search"), Qt::LeftButton);
    QVERIFY(modal->done());
    QCOMPARE(despues, antes);
    QVERIFY(antes.width() < 400);
    // Centred means within four pixels, x and y distances added, of the primary screen's centre.
    QVERIFY((centro - QApplication::primaryScreen()->geometry().center()).manhattanLength() <= 4);
    // The label's text still holds the whole criterion, so any shortening happens only in how it
    // is drawn.
    QCOMPARE(estado, QStringLiteral("Criador = '") + QString(120, QLatin1Char('L')) + QStringLiteral("' "));
}

QTEST_MAIN(tst_Busqueda)
#include "tst_busqueda.moc"
