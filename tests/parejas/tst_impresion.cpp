// The cage cards and the season sheet from the pairs register: the card
// of the pair shown or of every pair, and the sheet, in the preview and as
// PDF files, with the register's own totals.

#include "Ventana.h"
#include "domain/Temporada.h"
#include "store/StoreRecords.h"
#include "support/Gui.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompts.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// What the preview showed; paginas stays -1 when the dialog held no QPrintPreviewWidget.
struct Vista {
    int paginas = -1;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
};

// Installs a handler for the next modal print preview. The caller keeps the returned driver and
// asks it done() after triggering.
std::unique_ptr<ModalDriver> cerrarVista(Vista* vista)
{
    return whenModal<QPrintPreviewDialog>([vista](QPrintPreviewDialog* d) {
        auto* widget = d->findChild<QPrintPreviewWidget*>();
        if (widget)
            QTRY_VERIFY(widget->pageCount() > 0);
        vista->paginas = widget ? widget->pageCount() : -1;
        // The orientation is read from the printer the dialog was opened with.
        vista->orientacion = d->printer()->pageLayout().orientation();
        d->reject();
    });
}

// Collapses every run of whitespace, line breaks included, to one blank, so a phrase laid out over
// several lines or columns in the PDF can be matched as one string.
QString unaLinea(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

} // namespace

class tst_Impresion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void documentos_data();
    void documentos();
    void vistaPrevia_data();
    void vistaPrevia();
    void hojaConLosTotalesDelRegistro();

private:
    // Built once in initTestCase and shared by every test, as is the register window.
    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmParejas> w_;
    // Holds every PDF written here and is removed with the test object.
    QTemporaryDir out_;
};

// Five pairs of the season, cages 11 to 15; another breeder's pair in the
// same aviary and year stays out.
void tst_Impresion::initTestCase()
{
    data_ = std::make_unique<TestData>();
    // Pair n gets cage 10+n and n+1 eggs, so the eggs run from 2 to 6; only pair 5 has rings.
    for (int n = 1; n <= 5; ++n)
        anadirPareja(*data_, n,
                     {{"Jaula", 10 + n},
                      {"Macho_criador", kCriador},
                      {"Macho_anilla", QStringLiteral("M%1").arg(n)},
                      {"Macho_anyo", "1998"},
                      {"Hembra_criador", "Z'9"},
                      {"Hembra_anilla", QStringLiteral("H%1").arg(n)},
                      {"Hembra_anyo", "1998"},
                      {"Hembra_variedad", "Ágata"},
                      {"Fecha_puesta1", "02/03/1999"},
                      {"Huevos_puesta1", n + 1},
                      {"Hueros_puesta1", 1},
                      {"Bajas_puesta1", 0},
                      {"Anillas_puesta1", n == 5 ? "A1|A2|A3|A4|A5" : ""}});
    // Same aviary and year but breeder "OTRO", in cage 99, which no document may show.
    anadirPareja(*data_, 9, {{"Jaula", 99}}, "OTRO");
    w_ = abrirParejas();
    QVERIFY(w_);
    QVERIFY(activate(w_.get()));
    // The register shows the season's last pair.
    QCOMPARE(caja(*w_, "txtPareja")->text(), "5");
}

void tst_Impresion::cleanupTestCase()
{
    w_.reset();
    data_.reset();
}

void tst_Impresion::documentos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("propuesto");
    QTest::addColumn<int>("paginas");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("ausentes");
    // The card of the pair shown is pair 5's, in cage 15; other pairs' rings and the other
    // breeder's card must not appear.
    QTest::newRow("card of the pair shown")
        << "mnuPdfTarjeta" << "jaulas-1999.pdf" << 1
        << QStringList{"JAULA PAREJA TEMPORADA 15 5 1999", "M5", "H5", "Ágata", "02/03/1999", "A1, A2, A3, A4,", "A5"}
        << QStringList{"M4", "H1", "TEMPORADA 99"};
    // Five cards over two pages.
    QTest::newRow("cards of every pair")
        << "mnuPdfTarjetas" << "jaulas-1999.pdf" << 2
        << QStringList{"JAULA PAREJA TEMPORADA 11 1 1999", "12 2 1999", "13 3 1999", "14 4 1999", "15 5 1999"}
        << QStringList{"JAULA PAREJA TEMPORADA 99"};
    // The sheet counts the five pairs and leaves out the other breeder.
    QTest::newRow("season sheet")
        << "mnuPdfHoja" << "temporada-1999.pdf" << 1
        << QStringList{"Hoja de la temporada 1999", "Aviario: Central", "5 parejas", "Página 1 de 1"}
        << QStringList{"OTRO"};
}

// Each "Exportar a PDF…" proposes its name and writes what the register holds.
void tst_Impresion::documentos()
{
    QFETCH(QString, comando);
    QFETCH(QString, propuesto);
    QFETCH(int, paginas);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, ausentes);
    // The file is named after the data row, so each row writes its own PDF.
    const QString file = out_.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    {
        // The prompts exist only while the command runs; the one save request must propose the
        // expected name.
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", file);
        QVERIFY(trigger(*w_, comando));
        QCOMPARE(prompts.fileRequests().size(), 1);
        QCOMPARE(prompts.fileRequests().constFirst().proposedName, propuesto);
    }
    QCOMPARE(PdfText::pages(file), paginas);
    // Every font in the PDF must be embedded.
    QCOMPARE(PdfText::fontsNotEmbedded(file), QStringList());
    const QString texto = unaLinea(PdfText::text(file));
    for (const QString& t : textos)
        QVERIFY2(texto.contains(t), qPrintable(t + " not in: " + texto));
    for (const QString& t : ausentes)
        QVERIFY2(!texto.contains(t), qPrintable(t + " in: " + texto));
}

void tst_Impresion::vistaPrevia_data()
{
    QTest::addColumn<QKeySequence>("atajo");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("paginas");
    QTest::addColumn<QPageLayout::Orientation>("orientacion");
    QTest::newRow("card") << QKeySequence(Qt::CTRL | Qt::Key_P) << "mnuImprimirTarjeta" << 1 << QPageLayout::Portrait;
    QTest::newRow("cards") << QKeySequence(Qt::CTRL | Qt::Key_J) << "mnuImprimirTarjetas" << 2
                           << QPageLayout::Portrait;
    QTest::newRow("sheet") << QKeySequence(Qt::CTRL | Qt::Key_H) << "mnuImprimirHoja" << 1 << QPageLayout::Landscape;
}

// "&Imprimir…" by its shortcut opens the preview with the document's pages.
void tst_Impresion::vistaPrevia()
{
    QFETCH(QKeySequence, atajo);
    QFETCH(QString, comando);
    QFETCH(int, paginas);
    QFETCH(QPageLayout::Orientation, orientacion);
    // The shortcut is checked on the command, then pressed as a user would, which needs the
    // register active.
    QCOMPARE(command(*w_, comando)->shortcut(), atajo);
    QVERIFY(activate(w_.get()));
    Vista vista;
    auto driver = cerrarVista(&vista);
    QTest::keySequence(w_.get(), atajo);
    QVERIFY(driver->done());
    QCOMPARE(vista.paginas, paginas);
    // Cards print portrait, the sheet landscape.
    QCOMPARE(vista.orientacion, orientacion);
}

// The sheet's totals are the season's as the register adds them up.
void tst_Impresion::hojaConLosTotalesDelRegistro()
{
    const QString file = out_.filePath("totales.pdf");
    {
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", file);
        QVERIFY(trigger(*w_, "mnuPdfHoja"));
    }
    // The totals are read a second way, straight from the store through Temporada, not from the
    // window.
    StoreRecords fuentes(data_->location());
    const Temporada::Suma s = Temporada::leer({kCriador, kAviario, kAnyo}, fuentes).suma();
    // Five pairs with 2 to 6 eggs make 20.
    QCOMPARE(s.cuentas.huevos, 2 + 3 + 4 + 5 + 6);
    const QString totales = QStringLiteral("Totales de la temporada 5 parejas %1 %2 %3 %4 %5 %6 %7")
                                .arg(s.puestas)
                                .arg(s.cuentas.huevos)
                                .arg(s.cuentas.hueros)
                                .arg(s.cuentas.nacidos)
                                .arg(s.cuentas.bajas)
                                .arg(s.cuentas.pajaros)
                                .arg(s.anillas);
    // The expected line is searched for in the flattened PDF text; on failure both the line and
    // the raw text are printed.
    QVERIFY2(unaLinea(PdfText::text(file)).contains(totales), qPrintable(totales + "\n" + PdfText::text(file)));
}

QTEST_MAIN(tst_Impresion)
#include "tst_impresion.moc"
