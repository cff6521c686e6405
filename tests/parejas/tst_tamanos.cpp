// The windows and dialogs of PAREJAS keep their documented size whatever
// the data holds: texts as long as the files can keep them, without a
// blank to break them at, never widen a window, and the inbreeding band
// wraps or cuts its text inside the window.

#include "Ventana.h"
#include "frmAnillas.h"
#include "frmBuscarParejas.h"
#include "frmInitSesion.h"
#include "frmParejaNueva.h"
#include "frmTriaPajarosFiltro.h"
#include "frmTria_Parejas.h"
#include "support/DocumentedSize.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "ui/InbreedingBand.h"

#include <QFontMetrics>

using namespace torvel;
using namespace torvel::test;

namespace {

// Every text field as long as it can be: the aviaries' fields to their
// length, the others (which have none) to a long run of wide letters. The
// male closes a loop in his pedigree, so the assistant's band names him;
// the pair names birds the register does not hold, so the register's band
// names them too.
void datosLargos(TestData& data)
{
    data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", longText('W', 50)}});
    data.insert(Schema::criadoresFile, "Criadores",
                {{"Licencia", longText('W')}, {"Nombre", longText('N')}, {"Apellidos", longText('M')}});
    data.insert(Schema::variedadFile, "Variedades", {{"Variedad", longText('V')}});
    const qint64 macho = data.addBird(longText('W'), longText('A'), longText('9', 60), -1, 0, 0, longText('V'));
    data.exec(Schema::parejasFile, "UPDATE pajaros SET As_macho = Id_pajaro WHERE Id_pajaro = ?", {macho});
    data.addBird(longText('W'), longText('B'), longText('9', 60), 0, 0, 0, longText('V'));
    QVariantMap pareja;
    for (const QString& lado : {QStringLiteral("Macho_"), QStringLiteral("Hembra_")})
        for (const QString& campo : {QStringLiteral("criador"), QStringLiteral("anilla"), QStringLiteral("anyo"),
                                    QStringLiteral("procede"), QStringLiteral("variedad")})
            pareja.insert(lado + campo, longText('X'));
    pareja.insert("Observaciones", longText('O', 2000));
    pareja.insert("Anillas_puesta1", longText('R'));
    anadirPareja(data, 1, pareja);
}

// The band's lines fit its width, and a text too long for them ends in "…".
void bandaDentro(const InbreedingBand* banda)
{
    const QStringList lineas = banda->shownText().split(QLatin1Char('\n'));
    QVERIFY(!lineas.isEmpty());
    const QFontMetrics medida(banda->font());
    for (const QString& linea : lineas)
        QVERIFY2(medida.horizontalAdvance(linea) <= banda->contentsRect().width(), qPrintable(linea));
    QVERIFY(lineas.constLast().endsWith(QChar(0x2026)));
    QVERIFY(banda->text().size() > banda->shownText().size());
}

} // namespace

class tst_Tamanos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inicioDeSesion();
    void registro();
    void asistente();
    void dialogos();

private:
    std::unique_ptr<TestData> data_;
};

void tst_Tamanos::init()
{
    data_ = std::make_unique<TestData>();
    datosLargos(*data_);
}

void tst_Tamanos::cleanup()
{
    data_.reset();
}

void tst_Tamanos::inicioDeSesion()
{
    ScriptedPrompts prompts;
    const int vacio = frmInitSesion().minimumSizeHint().width();
    frmInitSesion d;
    QVERIFY(d.cargar());
    QVERIFY(activate(&d));
    checkDocumentedWidth(&d, 4155, vacio);
}

void tst_Tamanos::registro()
{
    ScriptedPrompts prompts;
    const int vacio = frmParejas().minimumSizeHint().width();
    auto w = abrirParejas();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    checkDocumentedWidth(w.get(), 6825, vacio);
    bandaDentro(child<InbreedingBand>(w.get(), "lblConsanguinidad"));
    SSTab1(*w)->setCurrentIndex(1);
    checkDocumentedWidth(w.get(), 6825, vacio);
}

// The assistant, on the birds whose band names a breeder's licence of
// hundreds of letters, is as wide as documented (or as its fonts need),
// not as the screen.
void tst_Tamanos::asistente()
{
    ScriptedPrompts prompts;
    const int vacio = frmTria_Parejas().minimumSizeHint().width();
    frmTria_Parejas a;
    QVERIFY(a.cargar() == FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));
    checkDocumentedWidth(&a, 5925, vacio);
    auto* banda = child<InbreedingBand>(&a, "lblConsanguinidad");
    QVERIFY(banda->text().contains(QStringLiteral(" cierra un bucle en la genealogía")));
    bandaDentro(banda);
}

void tst_Tamanos::dialogos()
{
    ScriptedPrompts prompts;
    {
        const int vacio = frmParejaNueva(" 1", " 1").minimumSizeHint().width();
        frmParejaNueva d(longText('9', 60), longText('9', 60));
        QVERIFY(activate(&d));
        checkDocumentedWidth(&d, 2160, vacio);
    }
    {
        const int vacio = frmBuscarParejas().minimumSizeHint().width();
        frmBuscarParejas d;
        QVERIFY(activate(&d));
        checkDocumentedWidth(&d, 4200, vacio);
    }
    {
        const int vacio = frmTriaPajarosFiltro().minimumSizeHint().width();
        frmTriaPajarosFiltro d;
        QVERIFY(activate(&d));
        checkDocumentedWidth(&d, 7590, vacio);
    }
    {
        const int vacio = frmAnillas(0, {}).minimumSizeHint().width();
        frmAnillas d(2, {longText('R'), longText('S')});
        QVERIFY(activate(&d));
        checkDocumentedWidth(&d, 3870, vacio);
    }
}

QTEST_MAIN(tst_Tamanos)
#include "tst_tamanos.moc"
