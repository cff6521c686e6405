// The genealogy tab: the ancestry in heap order over a small pedigree, the
// young of a male and of a female, node clicks, the inbreeding of the bird
// at the root and the ancestors that repeat.

#include "domain/Genealogia.h"
#include "Dibujos.h"
#include "Ventana.h"
#include "frmPajaros.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/Inbreeding.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/BoundCombo.h"
#include "ui/InbreedingBand.h"
#include "ui/RecordSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace torvel;
using namespace torvel::test;

class tst_Genealogia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ascendencia_data();
    void ascendencia();
    void descendencia_data();
    void descendencia();
    void clicEnLosNodos();
    void noSeEditanLosNodos();
    void descendenciaDeUnPajaroSinGuardar();
    void consanguinidad_data();
    void consanguinidad();

private:
    // A full pedigree whose birds carry their heap index as ring: "F|i|2000".
    qint64 arbolCompleto(int i);
    void mostrarGenealogia(qint64 id);
    void clicEn(const QString& key);

    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmPajaros> w_;
    QHash<QString, qint64> ids_;
};

qint64 tst_Genealogia::arbolCompleto(int i)
{
    const int sexo = i == 0 || i % 2 == 1 ? -1 : 0;
    qint64 padre = 0;
    qint64 madre = 0;
    if (i < 7) {
        padre = arbolCompleto(2 * i + 1);
        madre = arbolCompleto(2 * i + 2);
    }
    return data_->addBird(QStringLiteral("F"), QString::number(i), QStringLiteral("2000"), sexo, padre, madre,
                          QStringLiteral("V%1").arg(i), QStringLiteral("O%1").arg(i));
}

void tst_Genealogia::initTestCase()
{
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;

    ids_["completo"] = arbolCompleto(0);
    ids_["sinPadres"] = d.addBird("X", "sinpadres", "2001", -1);
    const qint64 madre = d.addBird("X", "madre", "2001", 0);
    ids_["soloMadre"] = d.addBird("X", "solomadre", "2001", -1, 0, madre);
    const qint64 padreBorrado = d.addBird("X", "padreborrado", "2001", -1);
    const qint64 madre2 = d.addBird("X", "madre2", "2001", 0, 0, madre);
    ids_["padreBorrado"] = d.addBird("X", "huerfano", "2001", 0, padreBorrado, madre2);
    d.exec(Schema::parejasFile, "DELETE FROM pajaros WHERE Id_pajaro = ?", {padreBorrado});
    const qint64 propio = d.addBird("X", "propio", "2001", -1);
    d.exec(Schema::parejasFile, "UPDATE pajaros SET As_macho = ? WHERE Id_pajaro = ?", {propio, propio});
    ids_["propioPadre"] = propio;

    const qint64 macho = d.addBird("D", "macho", "2002", -1, 0, 0, "Verde", "El padre");
    const qint64 hembra = d.addBird("D", "hembra", "2002", 0);
    d.addBird("D", "h0", "2003", -1, macho, hembra, "Variedad0", "Obs0");
    d.addBird("D", "h1", "2003", 0, macho, 0, "Variedad1", "Obs1");
    d.addBird("D", "h2", "2003", 10, macho, hembra, "Variedad2", "Obs2");
    d.addBird("D", "h3", "2003", 0, 0, hembra);
    const qint64 indeterminado = d.addBird("D", "indet", "2002", 10);
    d.addBird("D", "hi", "2003", 0, 0, indeterminado);
    ids_["macho"] = macho;
    ids_["hembra"] = hembra;
    ids_["indeterminado"] = indeterminado;

    // P and Q are half sibs, P and M1 full sibs; L is its own father.
    const QHash<QString, qint64> t = addPedigree(
        d, "GP+ GM- P+=GP*GM M1-=GP*GM M2- Q-=GP*M2 HS+=P*Q FS?=P*M1 L+=L*0 LH-=L*M2 MU-=0*M1");
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        ids_["T" + it.key()] = it.value();

    w_ = abrirRegistro();
    QVERIFY(w_);
    QVERIFY(activate(w_.get()));
}

void tst_Genealogia::cleanupTestCase()
{
    w_.reset();
    data_.reset();
}

// Selects the bird on tab 0 and then opens the genealogy tab, as a user does.
void tst_Genealogia::mostrarGenealogia(qint64 id)
{
    SSTab1(*w_)->setCurrentIndex(0);
    QVERIFY(irAlPajaro(*w_, id));
    SSTab1(*w_)->setCurrentIndex(1);
}

void tst_Genealogia::clicEn(const QString& key)
{
    QTreeWidgetItem* item = nodo(*w_, key);
    QVERIFY2(item, qPrintable(key));
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    const QRect rect = TreeView1(*w_)->visualItemRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(TreeView1(*w_)->viewport(), Qt::LeftButton, {}, rect.center());
}

void tst_Genealogia::ascendencia_data()
{
    QTest::addColumn<QString>("pajaro");
    QTest::addColumn<QStringList>("forma");

    QTest::newRow("sin padres") << "sinPadres" << QStringList{"N0 X|sinpadres|2001"};
    QTest::newRow("solo la madre") << "soloMadre" << QStringList{"N0 X|solomadre|2001", "N2<N0 X|madre|2001"};
    // The father's record is gone: only the mother's side, with her mother.
    QTest::newRow("padre borrado") << "padreBorrado"
                                   << QStringList{"N0 X|huerfano|2001", "N2<N0 X|madre2|2001", "N6<N2 X|madre|2001"};
    QTest::newRow("su propio padre") << "propioPadre"
                                     << QStringList{"N0 X|propio|2001", "N1<N0 X|propio|2001", "N3<N1 X|propio|2001",
                                                    "N7<N3 X|propio|2001"};
    QStringList completo{"N0 F|0|2000"};
    for (int i : Genealogia::ordenVisita())
        completo << QStringLiteral("N%1<N%2 F|%1|2000").arg(i).arg((i - 1) / 2);
    QTest::newRow("completo") << "completo" << completo;
}

void tst_Genealogia::ascendencia()
{
    QFETCH(QString, pajaro);
    QFETCH(QStringList, forma);

    mostrarGenealogia(ids_.value(pajaro));
    QVERIFY(optGenealogia(*w_, 0)->isChecked());
    QCOMPARE(formaDelArbol(TreeView1(*w_)), forma);
    // Drawn collapsed: only the root shows until the user opens it.
    for (QTreeWidgetItemIterator it(TreeView1(*w_)); *it; ++it)
        QVERIFY(!(*it)->isExpanded());
    // The notes shown are the root bird's, not those of the last ancestor looked up.
    if (pajaro == QLatin1String("completo")) {
        QCOMPARE(txtSearchObservaciones(*w_)->toPlainText(), QStringLiteral("O0"));
        QCOMPARE(lblVariedad(*w_)->text(), QStringLiteral("V0"));
    }
}

void tst_Genealogia::descendencia_data()
{
    QTest::addColumn<QString>("pajaro");
    QTest::addColumn<QStringList>("forma");

    // A male's young are those whose father he is, in the query's order.
    QTest::newRow("macho") << "macho"
                           << QStringList{"N-1 D|macho|2002", "N0<N-1 D|h0|2003", "N1<N-1 D|h1|2003",
                                          "N2<N-1 D|h2|2003"};
    QTest::newRow("hembra") << "hembra"
                            << QStringList{"N-1 D|hembra|2002", "N0<N-1 D|h0|2003", "N1<N-1 D|h2|2003",
                                           "N2<N-1 D|h3|2003"};
    QTest::newRow("indeterminado") << "indeterminado" << QStringList{"N-1 D|indet|2002"};
}

void tst_Genealogia::descendencia()
{
    QFETCH(QString, pajaro);
    QFETCH(QStringList, forma);

    mostrarGenealogia(ids_.value(pajaro));
    const QString fuenteAntes = dbfSearchPajaro(*w_)->recordSource();
    QTest::mouseClick(optGenealogia(*w_, 1), Qt::LeftButton);
    QVERIFY(optGenealogia(*w_, 1)->isChecked());
    QCOMPARE(formaDelArbol(TreeView1(*w_)), forma);
    if (pajaro == QLatin1String("indeterminado")) {
        // No query is made for an undetermined bird.
        QCOMPARE(dbfSearchPajaro(*w_)->recordSource(), fuenteAntes);
    } else {
        QCOMPARE(dbfSearchPajaro(*w_)->recordSource(),
                 QStringLiteral("SELECT PAJAROS.* From Pajaros Where (pajaros.%1= %2)")
                     .arg(pajaro == QLatin1String("macho") ? "As_macho" : "As_hembra")
                     .arg(ids_.value(pajaro)));
    }
}

void tst_Genealogia::clicEnLosNodos()
{
    // The young of a male: their images follow their sex.
    mostrarGenealogia(ids_.value("macho"));
    QTest::mouseClick(optGenealogia(*w_, 1), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(nodo(*w_, QStringLiteral("N%1").arg(i))->icon(0).pixmap(16).toImage(),
                 Dibujos::sexos().at(i).pixmap(16).toImage());

    clicEn("N1");
    QCOMPARE(lblVariedad(*w_)->text(), QStringLiteral("Variedad1"));
    QCOMPARE(txtSearchObservaciones(*w_)->toPlainText(), QStringLiteral("Obs1"));

    // The root of the descendants shows the bird of tab 0.
    clicEn("N-1");
    QCOMPARE(lblVariedad(*w_)->text(), QStringLiteral("Verde"));
    QCOMPARE(txtSearchObservaciones(*w_)->toPlainText(), QStringLiteral("El padre"));
    clicEn("N2");
    QCOMPARE(lblVariedad(*w_)->text(), QStringLiteral("Variedad2"));
    QCOMPARE(txtSearchObservaciones(*w_)->toPlainText(), QStringLiteral("Obs2"));

    // The ancestry after the descendants looks birds up in the whole table again.
    mostrarGenealogia(ids_.value("completo"));
    QTest::mouseClick(optGenealogia(*w_, 1), Qt::LeftButton);
    QTest::mouseClick(optGenealogia(*w_, 0), Qt::LeftButton);
    QCOMPARE(dbfSearchPajaro(*w_)->recordSource(), QStringLiteral("pajaros"));
    clicEn("N9");
    QCOMPARE(lblVariedad(*w_)->text(), QStringLiteral("V9"));
    QCOMPARE(txtSearchObservaciones(*w_)->toPlainText(), QStringLiteral("O9"));
    clicEn("N0");
    QCOMPARE(lblVariedad(*w_)->text(), QStringLiteral("V0"));
    QCOMPARE(txtSearchObservaciones(*w_)->toPlainText(), QStringLiteral("O0"));
}

void tst_Genealogia::noSeEditanLosNodos()
{
    mostrarGenealogia(ids_.value("soloMadre"));
    QTreeWidgetItem* raiz = nodo(*w_, "N0");
    QVERIFY(raiz);
    QVERIFY(!(raiz->flags() & Qt::ItemIsEditable));
    TreeView1(*w_)->setCurrentItem(raiz);
    TreeView1(*w_)->setFocus();
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    TreeView1(*w_)->editItem(raiz);
    QTest::keyClick(TreeView1(*w_), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "zz");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(raiz->text(0), QStringLiteral("X|solomadre|2001"));
}

// A bird not saved yet has no id: its descendants are the root alone.
void tst_Genealogia::descendenciaDeUnPajaroSinGuardar()
{
    SSTab1(*w_)->setCurrentIndex(0);
    QVERIFY(trigger(*w_, "Nuevo"));
    QVERIFY(w_->isNewRecord);
    QVERIFY(txtID(*w_)->text().isEmpty());
    SSTab1(*w_)->setCurrentIndex(1);
    const QString fuenteAntes = dbfSearchPajaro(*w_)->recordSource();
    QTest::mouseClick(optGenealogia(*w_, 1), Qt::LeftButton);
    QCOMPARE(formaDelArbol(TreeView1(*w_)), QStringList{"N-1 ||"});
    QCOMPARE(dbfSearchPajaro(*w_)->recordSource(), fuenteAntes);
}

void tst_Genealogia::consanguinidad_data()
{
    QTest::addColumn<QString>("pajaro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QStringList>("repetidos"); // "key ×n", in the tree's order

    QTest::newRow("fundador") << "TGP" << "Consanguinidad: 0 %" << "verde" << QStringList();
    QTest::newRow("padre desconocido") << "TMU" << "Consanguinidad: 0 %" << "verde" << QStringList();
    // The grandfather is the father's father and the mother's father.
    QTest::newRow("hijo de medios hermanos") << "THS" << "Consanguinidad: 12,5 %" << "naranja"
                                             << QStringList{"N3 ×2", "N5 ×2"};
    QTest::newRow("hijo de hermanos") << "TFS" << "Consanguinidad: 25 %" << "rojo"
                                      << QStringList{"N3 ×2", "N4 ×2", "N5 ×2", "N6 ×2"};
    QTest::newRow("hijo de un bucle") << "TLH" << "Consanguinidad: sin calcular, T|L|2020 cierra un bucle en la genealogía"
                                      << "sin color" << QStringList{"N1 ×3", "N3 ×3", "N7 ×3"};
}

// Drawing the ancestry shows the F of the bird at the root and marks, in
// bold with their count, the birds that appear more than once; the
// descendants show the same F.
void tst_Genealogia::consanguinidad()
{
    QFETCH(QString, pajaro);
    QFETCH(QString, texto);
    QFETCH(QString, color);
    QFETCH(QStringList, repetidos);

    ScriptedPrompts prompts; // a loop is told in the band, never in a message
    mostrarGenealogia(ids_.value(pajaro));
    auto* banda = child<InbreedingBand>(w_.get(), "lblConsanguinidad");
    QCOMPARE(banda->text(), texto);
    QCOMPARE(bandColour(banda), color);

    QStringList marcados;
    for (QTreeWidgetItemIterator it(TreeView1(*w_)); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        QCOMPARE(item->font(0).bold(), !item->text(1).isEmpty());
        if (item->font(0).bold())
            marcados << frmPajaros::claveNodo(item) + QLatin1Char(' ') + item->text(1);
    }
    QCOMPARE(marcados, repetidos);

    QTest::mouseClick(optGenealogia(*w_, 1), Qt::LeftButton);
    QCOMPARE(banda->text(), texto);
}

QTEST_MAIN(tst_Genealogia)
#include "tst_genealogia.moc"
