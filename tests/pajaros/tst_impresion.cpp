// The pedigree on paper from the birds register: the preview and the PDF
// of the bird shown, from the menu, its shortcuts and the genealogy tab.

#include "Ventana.h"
#include "print/CertificadoPedigri.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"
#include "support/TestData.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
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

// What the preview showed before it was closed.
struct Vista {
    QString titulo;
    int paginas = -1;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QString papel;
};

std::unique_ptr<ModalDriver> cerrarVista(Vista* vista)
{
    return whenModal<QPrintPreviewDialog>([vista](QPrintPreviewDialog* d) {
        auto* widget = d->findChild<QPrintPreviewWidget*>();
        if (widget)
            QTRY_VERIFY(widget->pageCount() > 0);
        vista->titulo = d->windowTitle();
        vista->paginas = widget ? widget->pageCount() : -1;
        vista->orientacion = d->printer()->pageLayout().orientation();
        vista->papel = d->printer()->pageLayout().pageSize().key();
        d->reject();
    });
}

QRectF enLaPagina(int posicion)
{
    const double m = CertificadoPedigri({}, QDate()).marginMm();
    return CertificadoPedigri::casilla(posicion, QSizeF(210 - 2 * m, 297 - 2 * m)).translated(m, m);
}

} // namespace

class tst_Impresion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pdfDelPajaroActual();
    void pdfConElAtajo();
    void cancelarNoEscribe();
    void soloArchivosPdf();
    void noSigueUnEnlaceAUnArchivoDeDatos();
    void discoLleno();
    void vistaPreviaDesdeLaGenealogia();
    void nadaQueImprimirConUnPajaroNuevo();

private:
    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmPajaros> w_;
    QTemporaryDir out_;
    qint64 pajaro_ = 0;
};

void tst_Impresion::initTestCase()
{
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;
    d.insert(Schema::criadoresFile, QStringLiteral("Criadores"),
             {{"Licencia", "AB 12"}, {"Nombre", "Eva"}, {"Apellidos", "Núñez D'Or"}});
    const qint64 padre = d.addBird("AB 12", "P1", "2021", -1, 0, 0, "Isabela");
    const qint64 madre = d.addBird("CD3", "M1", "2021", 0, 0, 0, "Ágata");
    pajaro_ = d.addBird("AB 12", "7/A", "2023", 0, padre, madre, "Ágata pastel", "Hembra de concurso");
    d.addBird("X", "otro", "2020", -1);
    w_ = abrirRegistro();
    QVERIFY(w_);
    QVERIFY(activate(w_.get()));
    QVERIFY(irAlPajaro(*w_, pajaro_));
}

void tst_Impresion::cleanupTestCase()
{
    w_.reset();
    data_.reset();
}

// "Exportar a PDF…" proposes pedigri-<licencia>-<anilla>-<año>.pdf, a ring's
// "/" and a licence's blank made safe, and writes the certificate of the
// bird shown.
void tst_Impresion::pdfDelPajaroActual()
{
    const QString file = out_.filePath("elegido.pdf");
    {
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", file);
        QVERIFY(trigger(*w_, "mnuPdfPedigri"));
        QCOMPARE(prompts.fileRequests().size(), 1);
        QCOMPARE(prompts.fileRequests().constFirst().proposedName, "pedigri-AB_12-7_A-2023.pdf");
        QVERIFY(prompts.fileRequests().constFirst().filter.endsWith("|*.pdf"));
    }
    QCOMPARE(PdfText::pages(file), 1);
    QVERIFY(PdfText::textIn(file, 1, enLaPagina(0)).startsWith("7/A"));
    QVERIFY(PdfText::textIn(file, 1, enLaPagina(1)).startsWith("P1"));
    QVERIFY(PdfText::textIn(file, 1, enLaPagina(2)).startsWith("M1"));
    QCOMPARE(PdfText::textIn(file, 1, enLaPagina(3)), QString());
    const QString texto = PdfText::text(file);
    QVERIFY2(texto.contains("Criador: Eva Núñez D'Or (AB 12)"), qPrintable(texto));
    QVERIFY(texto.contains("Hembra de concurso"));
}

// Ctrl+Shift+P is "Exportar a PDF…"; a change typed into the bird shown is
// saved first and is on the paper.
void tst_Impresion::pdfConElAtajo()
{
    QCOMPARE(command(*w_, "mnuImprimirPedigri")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(command(*w_, "mnuPdfPedigri")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    SSTab1(*w_)->setCurrentIndex(0);
    Text1(*w_)->setFocus();
    Text1(*w_)->selectAll();
    typeText(Text1(*w_), "Campeona en Álava");
    const QString file = out_.filePath("atajo.pdf");
    {
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", file);
        QVERIFY(activate(w_.get()));
        QTest::keyClick(w_.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(prompts.fileRequests().size(), 1);
    }
    QVERIFY2(PdfText::text(file).contains("Campeona en Álava"), qPrintable(PdfText::text(file)));
    QCOMPARE(data_->scalar(Schema::parejasFile, "SELECT Observaciones FROM pajaros WHERE Id_pajaro = ?", {pajaro_})
                 .toString(),
             "Campeona en Álava");
}

void tst_Impresion::cancelarNoEscribe()
{
    ScriptedPrompts prompts;
    prompts.expectSaveFile("Exportar a PDF", "");
    QVERIFY(trigger(*w_, "mnuPdfPedigri"));
    QCOMPARE(prompts.messages().size(), 0);
    QCOMPARE(QDir(out_.path()).entryList({"pedigri*"}, QDir::Files), QStringList());
}

// A name of another kind (a data file chosen by mistake) is refused and
// the file left as it was.
void tst_Impresion::soloArchivosPdf()
{
    const QString datos = data_->path("variedad.mdb");
    const QFileInfo antes(datos);
    {
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", datos)
            .expectMessage("El PDF no se ha guardado: el nombre del archivo debe terminar en .pdf (variedad.mdb).",
                           Prompts::Answer::Ok, QString(), Prompts::Icon::Warning);
        QVERIFY(trigger(*w_, "mnuPdfPedigri"));
    }
    QCOMPARE(QFileInfo(datos).size(), antes.size());
    QCOMPARE(QFileInfo(datos).lastModified(), antes.lastModified());
}

// A name that ends in .pdf but is a link to a data file of the running
// program: refused with a message, the data file and the link as they
// were, and the register goes on on its data.
void tst_Impresion::noSigueUnEnlaceAUnArchivoDeDatos()
{
    const QString datos = data_->path(Schema::parejasFile);
    const QString enlace = out_.filePath("enlace.pdf");
    QVERIFY(QFile::link(datos, enlace));
    const QFileInfo antes(datos);
    {
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", enlace)
            .expectMessage(QStringLiteral("No se ha podido guardar el PDF %1: lleva a '%2', un archivo de datos de "
                                          "Torvel98")
                               .arg(enlace, QFileInfo(datos).canonicalFilePath()),
                           Prompts::Answer::Ok, QString(), Prompts::Icon::Critical);
        QVERIFY(trigger(*w_, "mnuPdfPedigri"));
    }
    QVERIFY(QFileInfo(enlace).isSymLink());
    QCOMPARE(QFileInfo(datos).size(), antes.size());
    QCOMPARE(QFileInfo(datos).lastModified(), antes.lastModified());
    QCOMPARE(data_->scalar(Schema::parejasFile, "SELECT count(*) FROM pajaros").toInt(), 4);
    QVERIFY(irAlPajaro(*w_, pajaro_));
}

// A disk that fills while the PDF is written: the user is told, nothing is
// left, and the PDF that was there stays whole.
void tst_Impresion::discoLleno()
{
    QTemporaryDir dir;
    SmallDisk disk(dir.path(), 16);
    if (!disk.isMounted())
        QSKIP(qPrintable("cannot mount a small file system here: " + disk.why()));
    const QString file = dir.filePath("pedigri.pdf");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    {
        ScriptedPrompts prompts;
        prompts.expectSaveFile("Exportar a PDF", file)
            .expectMessage(QStringLiteral("No se ha podido guardar el PDF %1: no queda espacio en el disco").arg(file),
                           Prompts::Answer::Ok, QString(), Prompts::Icon::Critical);
        QVERIFY(trigger(*w_, "mnuPdfPedigri"));
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("antes"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"pedigri.pdf"});
}

// The genealogy tab's button opens the same preview: one A4 page, upright.
void tst_Impresion::vistaPreviaDesdeLaGenealogia()
{
    SSTab1(*w_)->setCurrentIndex(1);
    Vista vista;
    auto driver = cerrarVista(&vista);
    QTest::mouseClick(child<QPushButton>(w_.get(), "cmdPedigri"), Qt::LeftButton);
    QVERIFY(driver->done());
    QCOMPARE(vista.paginas, 1);
    QCOMPARE(vista.orientacion, QPageLayout::Portrait);
    QCOMPARE(vista.papel, QStringLiteral("A4"));
    QVERIFY2(vista.titulo.startsWith("Certificado de pedigrí"), qPrintable(vista.titulo));

    // And "&Imprimir…" from the menu.
    Vista otra;
    driver = cerrarVista(&otra);
    QVERIFY(trigger(*w_, "mnuImprimirPedigri"));
    QVERIFY(driver->done());
    QCOMPARE(otra.paginas, 1);
    SSTab1(*w_)->setCurrentIndex(0);
}

// While a new bird waits to be stored there is no pedigree to print.
void tst_Impresion::nadaQueImprimirConUnPajaroNuevo()
{
    QVERIFY(trigger(*w_, "mnuAddData"));
    QVERIFY(!command(*w_, "mnuImprimirPedigri")->isEnabled());
    QVERIFY(!command(*w_, "mnuPdfPedigri")->isEnabled());
    QVERIFY(!child<QPushButton>(w_.get(), "cmdPedigri")->isEnabled());
    QVERIFY(trigger(*w_, "mnuRefresh")); // stores it
    QVERIFY(command(*w_, "mnuPdfPedigri")->isEnabled());
    QVERIFY(child<QPushButton>(w_.get(), "cmdPedigri")->isEnabled());
}

QTEST_MAIN(tst_Impresion)
#include "tst_impresion.moc"
