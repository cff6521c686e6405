// The search of the season's pairs from "Search" and "B&uscar datos": the
// dialog's criteria, the Yes/No loop over the pairs found, and what is
// refused or cancelled.

#include "Ventana.h"
#include "frmBuscarParejas.h"
#include "support/ScriptedPrompts.h"

#include <QPushButton>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kEncontrada = QStringLiteral("Se ha encontrado la pareja. ¿Desea seguir buscando más?");
const QString kFin = QStringLiteral("No se encontraron mas datos. Fin de la busqueda");

// Fills the dialog's boxes (pair number, male's ring, female's ring, a
// young's ring) and leaves it by "aceptar", "cancelar" or "cerrar".
std::unique_ptr<ModalDriver> responderBusqueda(const QStringList& campos, const QString& salida = "aceptar")
{
    return whenModal<frmBuscarParejas>([=](frmBuscarParejas* d) {
        for (int i = 0; i < campos.size(); ++i)
            child<QLineEdit>(d, QStringLiteral("txtBuscar_%1").arg(i))->setText(campos[i]);
        if (salida == QLatin1String("cerrar"))
            d->close();
        else
            QTest::mouseClick(child<QPushButton>(d, salida == QLatin1String("aceptar") ? "Command1_0" : "Command1_1"),
                              Qt::LeftButton);
    });
}

} // namespace

class tst_Busqueda : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bucle_data();
    void bucle();
    void nadaQueBuscar_data();
    void nadaQueBuscar();
    void parejaNoEntera();

private:
    std::unique_ptr<TestData> data_;
    std::unique_ptr<frmParejas> w_;
};

// Pairs 1 to 4 of the season; rings of young in several clutches; pair 9 of
// another season shares a ring that the search never reaches.
void tst_Busqueda::init()
{
    data_ = std::make_unique<TestData>();
    anadirPareja(*data_, 1, {{"Macho_anilla", "M1"}, {"Anillas_puesta1", "20|21"}});
    anadirPareja(*data_, 2, {{"Hembra_anilla", "H2"}, {"Anillas_puesta3", "30|21"}});
    anadirPareja(*data_, 3, {{"Macho_anilla", "M1"}, {"Anillas_puesta7", "21"}});
    anadirPareja(*data_, 4, {{"Anillas_puesta2", "210"}});
    anadirPareja(*data_, 9, {{"Anillas_puesta1", "21"}, {"Macho_anilla", "M1"}}, kCriador, kAviario, "2000");
    w_ = abrirParejas();
    QVERIFY(w_);
}

void tst_Busqueda::cleanup()
{
    w_.reset();
    data_.reset();
}

void tst_Busqueda::bucle_data()
{
    QTest::addColumn<QString>("orden");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QList<int>>("respuestas"); // 1 Yes, 0 No, one per pair found
    QTest::addColumn<QString>("final");         // the pair shown at the end

    QTest::newRow("cría en tres parejas, sí, sí")
        << "Search" << QStringList{"", "", "", "21"} << QList<int>{1, 1, 1} << "3";
    QTest::newRow("cría, no a la primera") << "Search" << QStringList{"", "", "", "21"} << QList<int>{0} << "1";
    QTest::newRow("macho") << "mnuSearch" << QStringList{"", "M1"} << QList<int>{1, 0} << "3";
    QTest::newRow("hembra") << "mnuSearch" << QStringList{"", "", "h2"} << QList<int>{1} << "2";
    QTest::newRow("número de pareja") << "mnuSearch" << QStringList{"2"} << QList<int>{1} << "2";
    QTest::newRow("pareja y macho") << "Search" << QStringList{"3", "M1"} << QList<int>{1} << "3";
    QTest::newRow("nada encontrado") << "Search" << QStringList{"", "", "", "99"} << QList<int>{} << "4";
}

void tst_Busqueda::bucle()
{
    QFETCH(QString, orden);
    QFETCH(QStringList, campos);
    QFETCH(QList<int>, respuestas);
    QFETCH(QString, final);

    ScriptedPrompts prompts;
    for (int r : respuestas)
        prompts.expectMessage(kEncontrada, r ? Prompts::Answer::Yes : Prompts::Answer::No, "Parejas");
    // The end is told when the pairs found run out; after a No the search
    // just stops.
    if (respuestas.isEmpty() || respuestas.last() == 1)
        prompts.expectMessage(kFin, Prompts::Answer::Ok, "Parejas");
    auto dialogo = responderBusqueda(campos);
    QVERIFY(trigger(*w_, orden));
    QVERIFY(dialogo->done());
    QVERIFY(prompts.allShown());
    QCOMPARE(caja(*w_, "txtPareja")->text(), final);
    if (!respuestas.isEmpty())
        QCOMPARE(prompts.messages().first().buttons, Prompts::Buttons::YesNo);
}

void tst_Busqueda::nadaQueBuscar_data()
{
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("salida");
    QTest::newRow("cancelar") << QStringList{"1"} << "cancelar";
    QTest::newRow("cierre") << QStringList{"1"} << "cerrar";
    QTest::newRow("todo vacío") << QStringList{"", "", "", ""} << "aceptar";
}

void tst_Busqueda::nadaQueBuscar()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, salida);
    ScriptedPrompts prompts;
    auto dialogo = responderBusqueda(campos, salida);
    QVERIFY(trigger(*w_, "Search"));
    QVERIFY(dialogo->done());
    QVERIFY(prompts.messages().isEmpty());
    QCOMPARE(navegador(*w_), QStringLiteral("4 de 4"));
}

// A pair number that is not whole is refused in the dialog, which stays
// open with what was typed.
void tst_Busqueda::parejaNoEntera()
{
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("El número de pareja debe ser un número entero."), Prompts::Answer::Ok,
                          "Parejas", Prompts::Icon::Warning);
    bool abierto = false;
    QString queda;
    auto dialogo = whenModal<frmBuscarParejas>([&](frmBuscarParejas* d) {
        auto* pareja = child<QLineEdit>(d, "txtBuscar_0");
        pareja->setText("2b");
        QTest::mouseClick(child<QPushButton>(d, "Command1_0"), Qt::LeftButton);
        abierto = d->isVisible();
        queda = pareja->text();
        QTest::mouseClick(child<QPushButton>(d, "Command1_1"), Qt::LeftButton);
    });
    QVERIFY(trigger(*w_, "Search"));
    QVERIFY(dialogo->done());
    QVERIFY(prompts.allShown());
    QVERIFY(abierto);
    QCOMPARE(queda, QStringLiteral("2b"));
}

QTEST_MAIN(tst_Busqueda)
#include "tst_busqueda.moc"
