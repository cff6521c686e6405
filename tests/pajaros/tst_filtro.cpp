// The birds filter: its statement and description, and the dialog driven as
// a user does, applying, cancelling and failing.

#include "FiltroPajaros.h"
#include "Ventana.h"
#include "frmPajaros.h"
#include "frmPajarosFiltro.h"
#include "store/DataError.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/RecordSource.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// Checks the bird filter in two ways. FiltroPajaros::sentencia and descripcion turn
// CriteriosFiltro into the SQL text and the status bar text with no window. The other tests drive
// frmPajarosFiltro on a register of six birds through conElDialogo, which arms the modal handler,
// presses the register's filter button and checks that no modal dialog is left. Results are read
// from the register's caption, record source and status bar and from its filtro member. init and
// cleanup build and drop the data and the window for every test except sentencia.
const QString kParejas = Schema::parejasFile;

// marcado holds one character per criterion: breeder, year and variety, in that order. x checks a
// criterion and any other character leaves it off, so marcado must be at least three characters
// long. For example, x-x with A-1 and am checks breeder and variety.
CriteriosFiltro criterios(const QString& marcado, const QString& t0, const QString& t1, const QString& t2)
{
    CriteriosFiltro c;
    for (int i = 0; i < 3; ++i)
        c.marcado[i] = marcado.at(i) == QLatin1Char('x');
    c.texto = {t0, t1, t2};
    return c;
}

// What the dialog showed when it opened.
struct EstadoInicial {
    bool marcadas = true;
    bool habilitadas = true;
    bool conTexto = true;
    bool focoEnCriador = false;
};

// Each field is the OR over the three rows, so marcadas is true if any box is checked. The
// defaults of true are cleared first so that the ORs start from false.
EstadoInicial leerEstado(frmPajarosFiltro* d)
{
    EstadoInicial e;
    e.marcadas = e.habilitadas = e.conTexto = false;
    for (int i = 0; i < 3; ++i) {
        e.marcadas |= chkFilter(*d, i)->isChecked();
        e.habilitadas |= Text1(*d, i)->isEnabled();
        e.conTexto |= !Text1(*d, i)->text().isEmpty();
    }
    e.focoEnCriador = d->focusWidget() == chkFilter(*d, 0);
    return e;
}

} // namespace

class tst_Filtro : public QObject {
    Q_OBJECT

private slots:
    void sentencia_data();
    void sentencia();
    void init();
    void cleanup();
    void marcarYDesmarcar();
    void aplicar();
    void apostrofe();
    void cancelarOCerrar();
    void sinCriterios();
    void fuenteQueRechazaElFiltro();

private:
    // Opens the dialog from the register's button and runs act on it.
    void conElDialogo(const std::function<void(frmPajarosFiltro*)>& act);
    QString caption() const { return dbfPajaros(*w_)->caption(); }

    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmPajaros> w_;
};

void tst_Filtro::sentencia_data()
{
    QTest::addColumn<QString>("marcado");
    QTest::addColumn<QString>("t0");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("descripcion");

    // The first condition opens with Where and each later one with And. A year that comes first
    // has no spaces around =, but has them after a breeder. The variety uses like with a trailing
    // asterisk, so it matches by its beginning.
    const QString inicio = "SELECT PAJAROS.* From pajaros ";
    const QString orden = "Order by pajaros.Id_pajaro";
    QTest::newRow("ninguno") << "---" << "" << "" << "" << inicio + orden << "Filtro: Ninguno";
    QTest::newRow("criador y variedad")
        << "x-x" << "A-1" << "" << "am"
        << inicio + "Where (pajaros.Criador= 'A-1') " + "And (pajaros.Variedad like 'am*') " + orden
        << "Filtro: Criador=A-1 Variedad=am";
    QTest::newRow("solo año") << "-x-" << "" << "1998" << ""
                              << inicio + "Where (pajaros.Anyo='1998') " + orden << "Filtro: Año=1998";
    QTest::newRow("los tres")
        << "xxx" << "B" << "1998" << "Verde"
        << inicio + "Where (pajaros.Criador= 'B') " + "And (pajaros.Anyo = '1998') "
               + "And (pajaros.Variedad like 'Verde*') " + orden
        << "Filtro: Criador=B Año=1998 Variedad=Verde";
    // A checked variety with no text still adds like '*', and its description ends in Variedad=
    // with nothing after it.
    QTest::newRow("año y variedad")
        << "-xx" << "" << "2001" << ""
        << inicio + "Where (pajaros.Anyo='2001') " + "And (pajaros.Variedad like '*') " + orden
        << "Filtro: Año=2001 Variedad=";
    // A checked breeder with no text, or with an asterisk, is compared for equality with that
    // exact text.
    QTest::newRow("marcado sin texto") << "x--" << "" << "" << ""
                                       << inicio + "Where (pajaros.Criador= '') " + orden << "Filtro: Criador=";
    QTest::newRow("asterisco") << "x--" << "*" << "" << "" << inicio + "Where (pajaros.Criador= '*') " + orden
                               << "Filtro: Criador=*";
    // The apostrophe is doubled only in the statement and the description shows it as typed;
    // leading and trailing spaces are kept in both.
    QTest::newRow("apóstrofo") << "x--" << "O'Brien" << "" << ""
                               << inicio + "Where (pajaros.Criador= 'O''Brien') " + orden
                               << "Filtro: Criador=O'Brien";
    QTest::newRow("sin recortar") << "x--" << " A " << "" << "" << inicio + "Where (pajaros.Criador= ' A ') " + orden
                                  << "Filtro: Criador= A ";
}

void tst_Filtro::sentencia()
{
    QFETCH(QString, marcado);
    QFETCH(QString, t0);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, sentencia);
    QFETCH(QString, descripcion);

    const CriteriosFiltro c = criterios(marcado, t0, t1, t2);
    QCOMPARE(FiltroPajaros::sentencia(c), sentencia);
    QCOMPARE(FiltroPajaros::descripcion(c), descripcion);
}

void tst_Filtro::init()
{
    // sentencia needs neither data nor window, so its rows skip the setup.
    if (QString(QTest::currentTestFunction()) == QLatin1String("sentencia"))
        return;
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;
    // Two breeders differ only by case, A-1 and a-1, and three varieties begin with am in
    // different cases, so the tests can show that breeder and variety both match regardless of
    // case. Three birds are of 1998 and two of 2000.
    d.addBird("A-1", "1", "1998", -1, 0, 0, "Amarillo");
    d.addBird("A-1", "2", "1998", 0, 0, 0, "Verde");
    d.addBird("B", "3", "1998", 0, 0, 0, "amarillo");
    d.addBird("a-1", "4", "1999", 10, 0, 0, "AMARILLO mosaico");
    d.addBird("O'Brien", "5", "2000", 0);
    d.addBird("C", "6", "2000", -1);
    w_ = abrirRegistro();
    QVERIFY(w_);
    QVERIFY(activate(w_.get()));
}

void tst_Filtro::cleanup()
{
    w_.reset();
    data_.reset();
}

void tst_Filtro::conElDialogo(const std::function<void(frmPajarosFiltro*)>& act)
{
    // The handler is armed before the click because the modal dialog blocks until it closes.
    auto modal = whenModal<frmPajarosFiltro>(act);
    QTest::mouseClick(Command1(*w_), Qt::LeftButton);
    QVERIFY(modal->done());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_Filtro::marcarYDesmarcar()
{
    EstadoInicial inicial;
    bool habilitadoAlMarcar = false, focoAlMarcar = false, deshabilitadoAlDesmarcar = false;
    QString textoAlDesmarcar, seleccionAlVolver;
    QString caption;
    bool sinBotonPorDefecto = false;
    conElDialogo([&](frmPajarosFiltro* d) {
        caption = d->windowTitle();
        inicial = leerEstado(d);
        // Neither button may be default or auto-default, so Enter in a field presses neither.
        sinBotonPorDefecto = !Command1(*d, 0)->isDefault() && !Command1(*d, 0)->autoDefault()
                          && !Command1(*d, 1)->isDefault() && !Command1(*d, 1)->autoDefault();
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        habilitadoAlMarcar = Text1(*d, 0)->isEnabled();
        focoAlMarcar = d->focusWidget() == Text1(*d, 0);
        // Unchecking disables the field and puts * in it; checking it again selects that *.
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        deshabilitadoAlDesmarcar = !Text1(*d, 0)->isEnabled();
        textoAlDesmarcar = Text1(*d, 0)->text();
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        seleccionAlVolver = Text1(*d, 0)->selectedText();
        // Enter presses no button.
        QTest::keyClick(Text1(*d, 0), Qt::Key_Return);
        // Escape may or may not close the dialog; Cancel is pressed only if the dialog still
        // shows, so either way nothing is applied.
        QTest::keyClick(d, Qt::Key_Escape);
        if (d->isVisible())
            QTest::mouseClick(Command1(*d, 1), Qt::LeftButton);
    });
    QCOMPARE(caption, QStringLiteral("Pájaros, aplicar filtro"));
    QVERIFY(!inicial.marcadas);
    QVERIFY(!inicial.habilitadas);
    QVERIFY(!inicial.conTexto);
    QVERIFY(inicial.focoEnCriador);
    QVERIFY(sinBotonPorDefecto);
    QVERIFY(habilitadoAlMarcar);
    QVERIFY(focoAlMarcar);
    QVERIFY(deshabilitadoAlDesmarcar);
    QCOMPARE(textoAlDesmarcar, QStringLiteral("*"));
    QCOMPARE(seleccionAlVolver, QStringLiteral("*"));
    // filtro keeps the description of the filter in force; Ninguno means none was applied.
    QCOMPARE(w_->filtro, QStringLiteral("Filtro: Ninguno"));
}

void tst_Filtro::aplicar()
{
    conElDialogo([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        typeText(Text1(*d, 0), "A-1");
        QTest::mouseClick(chkFilter(*d, 2), Qt::LeftButton);
        typeText(Text1(*d, 2), "am");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    // Breeder in any letter case, variety by its beginning.
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 2"));
    // A-1 with Amarillo and a-1 with AMARILLO mosaico pass; A-1 with Verde and B with amarillo do
    // not, which leaves rings 1 and 4.
    QCOMPARE(txtAnilla(*w_)->text(), QStringLiteral("1"));
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Criador=A-1 Variedad=am"));
    QCOMPARE(dbfPajaros(*w_)->recordSource(),
             QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'A-1') "
                            "And (pajaros.Variedad like 'am*') Order by pajaros.Id_pajaro"));
    QVERIFY(trigger(*w_, "mnuLast"));
    QCOMPARE(txtAnilla(*w_)->text(), QStringLiteral("4"));

    // "Actualizar" re-reads and keeps the filter.
    QVERIFY(trigger(*w_, "Actualizar"));
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 2"));
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Criador=A-1 Variedad=am"));

    // The dialog opens afresh although the filter is still in force.
    EstadoInicial otraVez;
    // Opened again and cancelled: the fields start unchecked and empty, and the filter in force
    // stays.
    conElDialogo([&](frmPajarosFiltro* d) {
        otraVez = leerEstado(d);
        QTest::mouseClick(Command1(*d, 1), Qt::LeftButton);
    });
    QVERIFY(!otraVez.marcadas);
    QVERIFY(!otraVez.conTexto);
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 2"));
}

void tst_Filtro::apostrofe()
{
    // No bird at all: an empty list, and the moves that fail leave no hourglass.
    conElDialogo([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        typeText(Text1(*d, 0), "D'Or");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    QCOMPARE(caption(), QStringLiteral("Registro: 0 de 0"));
    QVERIFY(!QApplication::overrideCursor());

    conElDialogo([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        // O'Brien is found by its exact name, with the apostrophe doubled only inside the
        // statement.
        typeText(Text1(*d, 0), "O'Brien");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 1"));
    QCOMPARE(txtCriador(*w_)->text(), QStringLiteral("O'Brien"));
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Criador=O'Brien"));
}

// Neither "&Cancelar" nor the close box applies anything.
void tst_Filtro::cancelarOCerrar()
{
    QVERIFY(trigger(*w_, "mnuFirst"));
    QVERIFY(trigger(*w_, "mnuNext"));
    // The register is moved to record 2 so that the checks also show the position is kept.
    QCOMPARE(caption(), QStringLiteral("Registro: 2 de 6"));
    for (bool cerrar : {false, true}) {
        conElDialogo([cerrar](frmPajarosFiltro* d) {
            QTest::mouseClick(chkFilter(*d, 1), Qt::LeftButton);
            typeText(Text1(*d, 1), "1999");
            if (cerrar)
                d->close();
            else
                QTest::mouseClick(Command1(*d, 1), Qt::LeftButton);
        });
        QCOMPARE(caption(), QStringLiteral("Registro: 2 de 6"));
        // pajaros, the bare table name, is what the register reads when no filter is in force.
        QCOMPARE(dbfPajaros(*w_)->recordSource(), QStringLiteral("pajaros"));
        QCOMPARE(w_->filtro, QStringLiteral("Filtro: Ninguno"));
    }
}

void tst_Filtro::sinCriterios()
{
    conElDialogo([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 1), Qt::LeftButton);
        typeText(Text1(*d, 1), "2000");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    // Year 2000 leaves O'Brien and C.
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 2"));
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Año=2000"));

    // Accepting with nothing checked removes the filter and shows all six birds again.
    conElDialogo([](frmPajarosFiltro* d) { QTest::mouseClick(Command1(*d, 0), Qt::LeftButton); });
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 6"));
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Ninguno"));
}

// When the birds' source cannot be read with the filter, the user is told
// and the register keeps its former source and description.
void tst_Filtro::fuenteQueRechazaElFiltro()
{
    conElDialogo([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 1), Qt::LeftButton);
        typeText(Text1(*d, 1), "1998");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    // Year 1998 leaves rings 1, 2 and 3.
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 3"));
    const QString fuente = dbfPajaros(*w_)->recordSource();
    QVERIFY(trigger(*w_, "mnuNext"));

    // Renaming the table makes every statement on pajaros fail. The standalone RecordSource below
    // reads the reason expected in the message for the breeder B filter.
    data_->exec(kParejas, "ALTER TABLE pajaros RENAME TO pajaros_aparte");
    const QString sentencia = FiltroPajaros::sentencia(criterios("x--", "B", "", ""));
    QString motivo;
    RecordSource prueba;
    prueba.setDatabaseName(data_->path(kParejas));
    prueba.setRecordSource(sentencia);
    try {
        prueba.refresh();
    } catch (const DataError& e) {
        motivo = e.description();
    }
    QVERIFY(!motivo.isEmpty());

    // Titled with the program's title, like every message of the program.
    QCoreApplication::setApplicationName(QStringLiteral("Pájaros"));
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("No se ha podido aplicar el filtro: ") + motivo, Prompts::Answer::Ok,
                          QStringLiteral("Pájaros"), Prompts::Icon::None);
    conElDialogo([](frmPajarosFiltro* d) {
        QTest::mouseClick(chkFilter(*d, 0), Qt::LeftButton);
        typeText(Text1(*d, 0), "B");
        QTest::mouseClick(Command1(*d, 0), Qt::LeftButton);
    });
    QVERIFY(prompts.allShown());
    // The failed filter leaves the source and the description of the year filter in place.
    QCOMPARE(dbfPajaros(*w_)->recordSource(), fuente);
    QCOMPARE(w_->filtro, QStringLiteral("Filtro: Año=1998"));

    // With the table back, the former filter and position are there again.
    data_->exec(kParejas, "ALTER TABLE pajaros_aparte RENAME TO pajaros");
    // Actualizar re-reads with the kept year filter and shows the first of its three birds.
    QVERIFY(trigger(*w_, "Actualizar"));
    QCOMPARE(caption(), QStringLiteral("Registro: 1 de 3"));
    QCOMPARE(StatusBar1(*w_)->text(), QStringLiteral("Filtro: Año=1998"));
}

QTEST_MAIN(tst_Filtro)
#include "tst_filtro.moc"
