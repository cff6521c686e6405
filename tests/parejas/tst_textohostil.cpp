// Hostile text in every box of PAREJAS whose text goes into a statement: the
// session's aviary, breeder and year, the completion of breeder and
// variety, the pair search's rings and the assistant's candidate filter.
// Each text is matched as it stands (the filter's variety begins with it,
// the user's wildcards included); nothing else is found, no error is shown
// and nothing stored changes.

#include "Ventana.h"
#include "frmBuscarParejas.h"
#include "frmInitSesion.h"
#include "frmTriaPajarosFiltro.h"
#include "frmTria_Parejas.h"
#include "support/Gui.h"
#include "support/HostileText.h"
#include "support/ScriptedPrompts.h"
#include "ui/BoundCombo.h"
#include "ui/FormBinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kEncontrada = QStringLiteral("Se ha encontrado la pareja. ¿Desea seguir buscando más?");
const QString kFin = QStringLiteral("No se encontraron mas datos. Fin de la busqueda");
const QString kZeta = QStringLiteral("Zeta");

} // namespace

class tst_TextoHostil : public QObject {
    Q_OBJECT

private slots:
    void sesion_data() { addHostileRows(); }
    void sesion();
    void completado_data() { addHostileRows(); }
    void completado();
    void busqueda_data() { addHostileRows(); }
    void busqueda();
    void filtroDelAsistente_data() { addHostileRows(); }
    void filtroDelAsistente();
};

// The text in one of the session's boxes, the season's usual values in the
// others: the register opens on the one pair of that session, not on the
// pair of the usual season nor on one of an ordinary text.
void tst_TextoHostil::sesion()
{
    QFETCH(QString, text);
    TestData data;
    data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", kAviario}});
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", kCriador}});
    anadirPareja(data, 1);
    anadirPareja(data, 2, {}, kZeta, kZeta, kZeta);
    anadirPareja(data, 11, {}, text, kAviario, kAnyo);
    anadirPareja(data, 12, {}, kCriador, text, kAnyo);
    anadirPareja(data, 13, {}, kCriador, kAviario, text);
    const auto antes = storedRecords(data);

    for (int i = 0; i < 3; ++i) {
        ScriptedPrompts prompts; // no message: the session has its pair
        frmInitSesion d;
        QVERIFY(d.cargar());
        paste(child<BoundCombo>(&d, "DBCombo2")->lineEdit(), i == 0 ? text : kCriador);
        paste(child<BoundCombo>(&d, "DBCombo1")->lineEdit(), i == 1 ? text : kAviario);
        paste(caja(d, "Text1"), i == 2 ? text : kAnyo);
        QTest::mouseClick(child<QPushButton>(&d, "Command1"), Qt::LeftButton);
        const QList<frmParejas*> abiertos = registros();
        QCOMPARE(abiertos.size(), 1);
        std::unique_ptr<frmParejas> w(abiertos.first());
        QCOMPARE(navegador(*w), QStringLiteral("1 de 1"));
        QCOMPARE(caja(*w, "txtPareja")->text(), QString::number(11 + i));
    }
    QCOMPARE(storedRecords(data), antes);
}

// The breeder and variety boxes of both birds complete from the first
// record whose key begins with the text as typed: "Zeta", listed first,
// would be taken by a text read as a wildcard.
void tst_TextoHostil::completado()
{
    QFETCH(QString, text);
    TestData data;
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", kZeta}, {"Nombre", "Ana"}, {"Apellidos", "Ruiz"}});
    data.insert(Schema::criadoresFile, "Criadores",
                {{"Licencia", text + "-1"}, {"Nombre", "Eva"}, {"Apellidos", "Gil"}});
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", kZeta}});
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", text + "-1"}});
    anadirPareja(data, 1);
    ScriptedPrompts prompts; // no message
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    const auto antes = storedRecords(data);

    // The first change of a breeder box after the load, and the one right
    // after a completion, are not looked up.
    paste(caja(*w, "txtCriador", 1), "Q");
    for (int i = 0; i < 2; ++i) {
        paste(caja(*w, "txtCriador", i), text);
        QCOMPARE(caja(*w, "txtCriador", i)->text(), text + "-1");
        QCOMPARE(caja(*w, "txtCriador", i)->selectedText(), QStringLiteral("-1"));
        QCOMPARE(caja(*w, "txtProcedencia", i)->text(), QStringLiteral("Gil, Eva"));
        paste(caja(*w, "txtCriador", 1), "Q");
    }
    for (int i = 0; i < 2; ++i) {
        paste(caja(*w, "txtVariedad", i), text);
        QCOMPARE(caja(*w, "txtVariedad", i)->text(), text + "-1");
        paste(caja(*w, "txtVariedad", 1), "Q");
    }
    // Only typed so far: nothing is stored until the pair is left.
    QCOMPARE(storedRecords(data), antes);
}

// Each ring box of the search alone finds the pair that holds the text (a
// young's ring among others of its clutch), not the pair of ordinary rings.
void tst_TextoHostil::busqueda()
{
    QFETCH(QString, text);
    TestData data;
    anadirPareja(data, 1, {{"Macho_anilla", kZeta}, {"Hembra_anilla", kZeta}, {"Anillas_puesta3", "X|Zeta|Y"}});
    anadirPareja(data, 2, {{"Macho_anilla", text}, {"Hembra_anilla", text}, {"Anillas_puesta3", "X|" + text + "|Y"}});
    anadirPareja(data, 3);
    ScriptedPrompts sinMensajes;
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    const auto antes = storedRecords(data);

    for (int i = 1; i < 4; ++i) {
        QVERIFY(trigger(*w, "mnuLast"));
        ScriptedPrompts prompts;
        prompts.expectMessage(kEncontrada, Prompts::Answer::Yes).expectMessage(kFin);
        auto modal = whenModal<frmBuscarParejas>([&](frmBuscarParejas* d) {
            paste(child<QLineEdit>(d, QStringLiteral("txtBuscar_%1").arg(i)), text);
            QTest::mouseClick(child<QPushButton>(d, "Command1_0"), Qt::LeftButton);
        });
        QVERIFY(trigger(*w, "Search"));
        QVERIFY2(modal->done(), "the search did not open");
        QVERIFY2(prompts.allShown(), qPrintable(QStringLiteral("box %1").arg(i)));
        QCOMPARE(caja(*w, "txtPareja")->text(), QStringLiteral("2"));
    }
    QCOMPARE(storedRecords(data), antes);
}

// Each box of either side of the candidate filter alone: that side lists
// the bird that holds the text; for the variety, every bird of that sex
// whose variety begins with it, as "like" reads it.
void tst_TextoHostil::filtroDelAsistente()
{
    QFETCH(QString, text);
    QFETCH(bool, wildcard);
    TestData data;
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", kZeta}});
    data.addBird(kZeta, kZeta, kZeta, -1, 0, 0, kZeta);
    const qint64 macho = data.addBird(text, text, text, -1, 0, 0, text);
    data.addBird(kZeta, kZeta, kZeta, 0, 0, 0, kZeta);
    const qint64 hembra = data.addBird(text, text, text, 0, 0, 0, text);
    ScriptedPrompts prompts; // no message
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));
    const auto antes = storedRecords(data);

    for (int lado = 0; lado < 2; ++lado) {
        RecordSource* lista = child<RecordSource>(&a, lado == 0 ? "dbfMachos" : "dbfHembras");
        for (int i = 0; i < 3; ++i) {
            auto modal = whenModal<frmTriaPajarosFiltro>([&](frmTriaPajarosFiltro* d) {
                const QString marca = lado == 0 ? QStringLiteral("chkFilter_%1") : QStringLiteral("chkFilterHembra_%1");
                const QString caja = lado == 0 ? QStringLiteral("Text1_%1") : QStringLiteral("Text2_%1");
                QTest::mouseClick(child<QCheckBox>(d, marca.arg(i)), Qt::LeftButton);
                paste(child<QLineEdit>(d, caja.arg(i)), text);
                QTest::mouseClick(child<QPushButton>(d, "Command1_0"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QPushButton>(&a, "Command3"), Qt::LeftButton);
            QVERIFY2(modal->done(), "the filter did not open");
            const int cuantos = i == 2 && wildcard ? 2 : 1;
            QCOMPARE(lista->recordset().recordCount(), cuantos);
            lista->moveLast();
            QCOMPARE(lista->recordset().currentKey(), lado == 0 ? macho : hembra);
        }
    }
    QCOMPARE(storedRecords(data), antes);
}

QTEST_MAIN(tst_TextoHostil)
#include "tst_textohostil.moc"
