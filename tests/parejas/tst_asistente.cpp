// The pair-forming assistant: its load with each list on its last bird,
// the captions and breeders' names, browsing, the couple handed back or
// not, a side without birds, the candidate filter applied, cancelled and
// refused, and the search for a missing data file.

#include "frmTria_Parejas.h"
#include "frmTriaPajarosFiltro.h"
#include "store/DataError.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace torvel;
using namespace torvel::test;

namespace {

const QString kParejas = Schema::parejasFile;
const QString kCriadores = Schema::criadoresFile;

// Three males, two females and one bird of undetermined sex; the breeders
// of all but Z-9.
void pajarosYCriadores(TestData& d, bool conHembras = true)
{
    d.addBird("A-1", "1", "1998", -1, 0, 0, "Amarillo");
    d.addBird("B", "2", "1999", -1, 0, 0, "Verde");
    if (conHembras)
        d.addBird("Z-9", "4", "2001", 0, 0, 0, "Isabela");
    d.addBird("A-1", "6", "1998", 10, 0, 0, "Amarillo");
    d.addBird("O'Brien", "3", "2000", -1, 0, 0, "Agata");
    if (conHembras)
        d.addBird("A-1", "5", "1998", 0, 0, 0, "amarillo mosaico");
    d.insert(kCriadores, "Criadores", {{"Licencia", "A-1"}, {"Nombre", "Luis"}, {"Apellidos", "García"}});
    d.insert(kCriadores, "Criadores", {{"Licencia", "B"}, {"Nombre", "Ana"}, {"Apellidos", "Pérez"}});
    d.insert(kCriadores, "Criadores", {{"Licencia", "O'Brien"}, {"Nombre", "Sean"}, {"Apellidos", "O'Brien"}});
}

// Everything stored that the assistant could touch, as one text.
QString loGuardado(TestData& d)
{
    QStringList filas;
    for (const auto& fila : d.rows(kParejas, "SELECT * FROM pajaros ORDER BY Id_pajaro")) {
        QStringList valores;
        for (const QVariant& v : fila)
            valores << v.toString();
        filas << valores.join('|');
    }
    for (const auto& fila : d.rows(kCriadores, "SELECT * FROM Criadores ORDER BY rowid")) {
        QStringList valores;
        for (const QVariant& v : fila)
            valores << v.toString();
        filas << valores.join('|');
    }
    return filas.join('\n');
}

RecordSource* fuente(const frmTria_Parejas& a, int lado)
{
    return child<RecordSource>(&a, lado == 0 ? "dbfMachos" : "dbfHembras");
}

RecordNavigator* navegador(const frmTria_Parejas& a, int lado)
{
    return child<RecordNavigator>(&a, lado == 0 ? "navMachos" : "navHembras");
}

QLineEdit* caja(const frmTria_Parejas& a, const char* nombre, int lado)
{
    return child<QLineEdit>(&a, QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(lado));
}

// What one side shows: "breeder|ring|year|variety|name".
QString muestra(const frmTria_Parejas& a, int lado)
{
    QStringList partes;
    for (const char* nombre : {"Text1", "Text2", "Text3", "Text7", "Text4"})
        partes << caja(a, nombre, lado)->text();
    return partes.join('|');
}

QString entregada(const AveElegida& ave)
{
    return QStringList{ave.criador, ave.anilla, ave.anyo, ave.variedad, ave.procedencia}.join('|');
}

QString caption(const frmTria_Parejas& a, int lado)
{
    return navegador(a, lado)->caption();
}

// Opens the candidate filter from "Aplicar &filtro" and acts on it.
bool conElFiltro(frmTria_Parejas& a, const std::function<void(frmTriaPajarosFiltro*)>& act)
{
    auto modal = whenModal<frmTriaPajarosFiltro>(act);
    QTest::mouseClick(child<QPushButton>(&a, "Command3"), Qt::LeftButton);
    return modal->done() && !QApplication::activeModalWidget();
}

// Checks a criterion of the filter and types its text.
void marcar(frmTriaPajarosFiltro* d, int lado, int i, const QString& texto)
{
    const QString marca = lado == 0 ? QStringLiteral("chkFilter_%1") : QStringLiteral("chkFilterHembra_%1");
    const QString caja = lado == 0 ? QStringLiteral("Text1_%1") : QStringLiteral("Text2_%1");
    QTest::mouseClick(child<QCheckBox>(d, marca.arg(i)), Qt::LeftButton);
    typeText(child<QLineEdit>(d, caja.arg(i)), texto);
}

void aceptarFiltro(frmTriaPajarosFiltro* d)
{
    QTest::mouseClick(child<QPushButton>(d, "Command1_0"), Qt::LeftButton);
}

} // namespace

class tst_Asistente : public QObject {
    Q_OBJECT

private slots:
    void apertura();
    void sinEscribirNada();
    void navegar();
    void entregar_data();
    void entregar();
    void ladoSinPajaros();
    void filtro();
    void filtroSinCoincidencias();
    void filtroCanceladoOCerrado();
    void filtroRechazado();
    void archivoQueFalta_data();
    void archivoQueFalta();
    void errorInesperado();
};

void tst_Asistente::apertura()
{
    TestData data;
    pajarosYCriadores(data);
    ScriptedPrompts prompts; // no message at all
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));

    QCOMPARE(a.windowTitle(), QStringLiteral(" Formar parejas"));
    // Each list on its last bird, with the exact count.
    QCOMPARE(caption(a, 0), QStringLiteral("3 de 3"));
    QCOMPARE(caption(a, 1), QStringLiteral("2 de 2"));
    QCOMPARE(fuente(a, 0)->recordSource(), QStringLiteral("Machos"));
    QCOMPARE(fuente(a, 1)->recordSource(), QStringLiteral("hembras"));
    // The breeder's name, looked up with an apostrophe in the licence too.
    QCOMPARE(muestra(a, 0), QStringLiteral("O'Brien|3|2000|Agata|O'Brien, Sean"));
    QCOMPARE(muestra(a, 1), QStringLiteral("A-1|5|1998|amarillo mosaico|García, Luis"));
    QCOMPARE(a.focusWidget(), child<QPushButton>(&a, "Command1"));
    QCOMPARE(child<QPushButton>(&a, "Command1")->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(child<QPushButton>(&a, "Command3")->text(), QStringLiteral("Aplicar &filtro"));
    QCOMPARE(child<QPushButton>(&a, "Command2")->text(), QStringLiteral("&Cancelar"));
    QVERIFY(!child<QLineEdit>(&a, "Text5")->isVisible());
    QVERIFY(!child<QLineEdit>(&a, "Text6")->isVisible());
    QVERIFY(!a.pareja());
}

// Its boxes take no typing and nothing it does is stored.
void tst_Asistente::sinEscribirNada()
{
    TestData data;
    pajarosYCriadores(data);
    const QString antes = loGuardado(data);
    {
        frmTria_Parejas a;
        QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
        QVERIFY(activate(&a));
        for (int lado = 0; lado < 2; ++lado) {
            for (const char* nombre : {"Text1", "Text2", "Text3", "Text7", "Text4"}) {
                QLineEdit* box = caja(a, nombre, lado);
                box->setFocus();
                const QString shown = box->text();
                QTest::keyClicks(box, "xy");
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
                QCOMPARE(box->text(), shown);
            }
        }
        QTest::mouseClick(navegador(a, 0)->firstButton, Qt::LeftButton);
        QTest::mouseClick(navegador(a, 1)->previousButton, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&a, "Command1"), Qt::LeftButton);
    }
    QCOMPARE(loGuardado(data), antes);
}

void tst_Asistente::navegar()
{
    TestData data;
    pajarosYCriadores(data);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));

    QTest::mouseClick(navegador(a, 0)->previousButton, Qt::LeftButton);
    QCOMPARE(caption(a, 0), QStringLiteral("2 de 3"));
    QCOMPARE(muestra(a, 0), QStringLiteral("B|2|1999|Verde|Pérez, Ana"));
    QTest::mouseClick(navegador(a, 0)->firstButton, Qt::LeftButton);
    QCOMPARE(caption(a, 0), QStringLiteral("1 de 3"));
    QCOMPARE(muestra(a, 0), QStringLiteral("A-1|1|1998|Amarillo|García, Luis"));

    // A licence that no breeder has shows no name, not the one shown before.
    QTest::mouseClick(navegador(a, 1)->previousButton, Qt::LeftButton);
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 2"));
    QCOMPARE(muestra(a, 1), QStringLiteral("Z-9|4|2001|Isabela|"));

    // By keyboard alone: the arrows take the focus, Enter presses them.
    QToolButton* siguiente = navegador(a, 1)->nextButton;
    siguiente->setFocus(Qt::TabFocusReason);
    QTest::keyClick(siguiente, Qt::Key_Return);
    QCOMPARE(caption(a, 1), QStringLiteral("2 de 2"));
    QCOMPARE(muestra(a, 1), QStringLiteral("A-1|5|1998|amarillo mosaico|García, Luis"));
    // Past the end nothing moves.
    QTest::keyClick(siguiente, Qt::Key_Space);
    QCOMPARE(caption(a, 1), QStringLiteral("2 de 2"));
}

void tst_Asistente::entregar_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("entrega");

    QTest::newRow("Enter en Aceptar") << "enter" << true;
    QTest::newRow("Cancelar") << "cancelar" << false;
    QTest::newRow("cierre de la ventana") << "cierre" << false;
    QTest::newRow("Esc no hace nada, luego Cancelar") << "escape" << false;
}

// Shown modally as the pairs register shows it: "&Aceptar" hands back the
// birds shown, the other ways out hand back nothing.
void tst_Asistente::entregar()
{
    QFETCH(QString, como);
    QFETCH(bool, entrega);

    TestData data;
    pajarosYCriadores(data);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);

    bool focoEnAceptar = false;
    bool visibleTrasEscape = false;
    auto modal = whenModal<frmTria_Parejas>([&](frmTria_Parejas* d) {
        QTest::mouseClick(navegador(*d, 0)->firstButton, Qt::LeftButton);
        // The arrows take no focus from a click: it stays on "&Aceptar".
        auto* aceptar = child<QPushButton>(d, "Command1");
        focoEnAceptar = d->focusWidget() == aceptar;
        if (como == "enter") {
            QTest::keyClick(aceptar, Qt::Key_Return);
        } else if (como == "cancelar") {
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        } else if (como == "cierre") {
            d->close();
        } else {
            QTest::keyClick(aceptar, Qt::Key_Escape);
            visibleTrasEscape = d->isVisible();
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }
    });
    const int resultado = a.exec();
    QVERIFY(modal->done());
    QVERIFY(focoEnAceptar);
    QCOMPARE(resultado == QDialog::Accepted, entrega);
    QCOMPARE(a.pareja().has_value(), entrega);
    if (como == "escape")
        QVERIFY(visibleTrasEscape);
    if (entrega) {
        QCOMPARE(entregada((*a.pareja())[0]), QStringLiteral("A-1|1|1998|Amarillo|García, Luis"));
        QCOMPARE(entregada((*a.pareja())[1]), QStringLiteral("A-1|5|1998|amarillo mosaico|García, Luis"));
    }
}

// No female registered yet: the female side is empty, "0 de 0", and the
// assistant works on; accepting hands over empty texts for her.
void tst_Asistente::ladoSinPajaros()
{
    TestData data;
    pajarosYCriadores(data, false);
    ScriptedPrompts prompts; // no message
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));

    QCOMPARE(caption(a, 0), QStringLiteral("3 de 3"));
    QCOMPARE(caption(a, 1), QStringLiteral("0 de 0"));
    QCOMPARE(muestra(a, 1), QStringLiteral("||||"));
    QTest::mouseClick(navegador(a, 1)->lastButton, Qt::LeftButton);
    QCOMPARE(caption(a, 1), QStringLiteral("0 de 0"));

    QTest::mouseClick(child<QPushButton>(&a, "Command1"), Qt::LeftButton);
    QVERIFY(a.pareja());
    QCOMPARE(entregada((*a.pareja())[0]), QStringLiteral("O'Brien|3|2000|Agata|O'Brien, Sean"));
    QCOMPARE(entregada((*a.pareja())[1]), QStringLiteral("||||"));
}

void tst_Asistente::filtro()
{
    TestData data;
    pajarosYCriadores(data);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));

    // The males of A-1 (not the bird of undetermined sex); every female.
    QVERIFY(conElFiltro(a, [](frmTriaPajarosFiltro* d) {
        marcar(d, 0, 0, "A-1");
        aceptarFiltro(d);
    }));
    QCOMPARE(fuente(a, 0)->recordSource(),
             QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'A-1') "
                            "And (pajaros.EsMacho = True) Order by pajaros.Id_pajaro"));
    QCOMPARE(fuente(a, 1)->recordSource(),
             QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.EsMacho = False) Order by pajaros.Id_pajaro"));
    // Each list on its first bird, with its whole count.
    QCOMPARE(caption(a, 0), QStringLiteral("1 de 1"));
    QCOMPARE(muestra(a, 0), QStringLiteral("A-1|1|1998|Amarillo|García, Luis"));
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 2"));
    QCOMPARE(muestra(a, 1), QStringLiteral("Z-9|4|2001|Isabela|"));

    // Apostrophes typed are matched as they stand; the variety by its
    // beginning, in any letter case. The boxes open unchecked again.
    bool desmarcadas = true;
    QVERIFY(conElFiltro(a, [&](frmTriaPajarosFiltro* d) {
        for (QCheckBox* marca : d->findChildren<QCheckBox*>())
            desmarcadas = desmarcadas && !marca->isChecked();
        marcar(d, 0, 0, "o'brien");
        marcar(d, 1, 2, "AM");
        aceptarFiltro(d);
    }));
    QVERIFY(desmarcadas);
    QCOMPARE(caption(a, 0), QStringLiteral("1 de 1"));
    QCOMPARE(muestra(a, 0), QStringLiteral("O'Brien|3|2000|Agata|O'Brien, Sean"));
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 1"));
    QCOMPARE(muestra(a, 1), QStringLiteral("A-1|5|1998|amarillo mosaico|García, Luis"));

    // Nothing checked lists every male and every female, not the stored queries.
    QVERIFY(conElFiltro(a, aceptarFiltro));
    QCOMPARE(caption(a, 0), QStringLiteral("1 de 3"));
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 2"));
    QVERIFY(fuente(a, 0)->recordSource().startsWith(QStringLiteral("SELECT PAJAROS.* From pajaros where")));

    QTest::mouseClick(child<QPushButton>(&a, "Command1"), Qt::LeftButton);
    QCOMPARE(entregada((*a.pareja())[0]), QStringLiteral("A-1|1|1998|Amarillo|García, Luis"));
    QCOMPARE(entregada((*a.pareja())[1]), QStringLiteral("Z-9|4|2001|Isabela|"));
}

// A filter that leaves no female: her side empties and is handed over empty.
void tst_Asistente::filtroSinCoincidencias()
{
    TestData data;
    pajarosYCriadores(data);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));

    QVERIFY(conElFiltro(a, [](frmTriaPajarosFiltro* d) {
        marcar(d, 1, 1, "1900");
        aceptarFiltro(d);
    }));
    QCOMPARE(caption(a, 1), QStringLiteral("0 de 0"));
    QCOMPARE(muestra(a, 1), QStringLiteral("||||"));
    QCOMPARE(caption(a, 0), QStringLiteral("1 de 3"));

    QTest::mouseClick(child<QPushButton>(&a, "Command1"), Qt::LeftButton);
    QCOMPARE(entregada((*a.pareja())[0]), QStringLiteral("A-1|1|1998|Amarillo|García, Luis"));
    QCOMPARE(entregada((*a.pareja())[1]), QStringLiteral("||||"));
}

// "&Cancelar" and the close box of the filter leave both lists as they were.
void tst_Asistente::filtroCanceladoOCerrado()
{
    TestData data;
    pajarosYCriadores(data);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));
    QTest::mouseClick(navegador(a, 0)->previousButton, Qt::LeftButton);

    for (bool cerrar : {false, true}) {
        QVERIFY(conElFiltro(a, [cerrar](frmTriaPajarosFiltro* d) {
            marcar(d, 0, 1, "1998");
            marcar(d, 1, 1, "1998");
            if (cerrar)
                d->close();
            else
                QTest::mouseClick(child<QPushButton>(d, "Command1_1"), Qt::LeftButton);
        }));
        QCOMPARE(fuente(a, 0)->recordSource(), QStringLiteral("Machos"));
        QCOMPARE(fuente(a, 1)->recordSource(), QStringLiteral("hembras"));
        QCOMPARE(caption(a, 0), QStringLiteral("2 de 3"));
        QCOMPARE(caption(a, 1), QStringLiteral("2 de 2"));
        QCOMPARE(muestra(a, 0), QStringLiteral("B|2|1999|Verde|Pérez, Ana"));
    }
}

// A filter the store cannot read: the user is told, and both lists keep
// their source, record, count and names.
void tst_Asistente::filtroRechazado()
{
    TestData data;
    pajarosYCriadores(data);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Bound);
    QVERIFY(activate(&a));
    QVERIFY(conElFiltro(a, [](frmTriaPajarosFiltro* d) {
        marcar(d, 1, 0, "A-1");
        aceptarFiltro(d);
    }));
    QTest::mouseClick(navegador(a, 0)->nextButton, Qt::LeftButton);
    const QString fuenteMachos = fuente(a, 0)->recordSource();
    const QString fuenteHembras = fuente(a, 1)->recordSource();
    QCOMPARE(caption(a, 0), QStringLiteral("2 de 3"));
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 1"));

    data.exec(kParejas, "ALTER TABLE pajaros RENAME TO pajaros_aparte");
    QString motivo;
    RecordSource prueba;
    prueba.setDatabaseName(data.path(kParejas));
    prueba.setRecordSource(fuenteHembras);
    try {
        prueba.refresh();
    } catch (const DataError& e) {
        motivo = e.description();
    }
    QVERIFY(!motivo.isEmpty());

    QCoreApplication::setApplicationName(QStringLiteral("Parejas"));
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("No se ha podido aplicar el filtro: ") + motivo, Prompts::Answer::Ok,
                          QStringLiteral("Parejas"));
    QVERIFY(conElFiltro(a, [](frmTriaPajarosFiltro* d) {
        marcar(d, 0, 2, "Verde");
        aceptarFiltro(d);
    }));
    QVERIFY(prompts.allShown());
    QCOMPARE(fuente(a, 0)->recordSource(), fuenteMachos);
    QCOMPARE(fuente(a, 1)->recordSource(), fuenteHembras);
    QCOMPARE(caption(a, 0), QStringLiteral("2 de 3"));
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 1"));
    QCOMPARE(muestra(a, 0), QStringLiteral("B|2|1999|Verde|Pérez, Ana"));
    QCOMPARE(muestra(a, 1), QStringLiteral("A-1|5|1998|amarillo mosaico|García, Luis"));

    // With the table back, the next filter is applied as usual.
    data.exec(kParejas, "ALTER TABLE pajaros_aparte RENAME TO pajaros");
    QVERIFY(conElFiltro(a, [](frmTriaPajarosFiltro* d) {
        marcar(d, 0, 2, "Verde");
        aceptarFiltro(d);
    }));
    QCOMPARE(caption(a, 0), QStringLiteral("1 de 1"));
    QCOMPARE(muestra(a, 0), QStringLiteral("B|2|1999|Verde|Pérez, Ana"));
    QCOMPARE(caption(a, 1), QStringLiteral("1 de 2"));
}

void tst_Asistente::archivoQueFalta_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<bool>("encontrar");

    QTest::newRow("criadores.mdb, se deja de buscar") << kCriadores << false;
    QTest::newRow("parejas.mdb, se deja de buscar") << kParejas << false;
    QTest::newRow("parejas.mdb, encontrado en otra carpeta") << kParejas << true;
}

// A data file that is not in the data directory is asked for by its name.
// Giving up is a cancelled assistant; a file found elsewhere serves both
// lists, and its folder becomes the data directory.
void tst_Asistente::archivoQueFalta()
{
    QFETCH(QString, archivo);
    QFETCH(bool, encontrar);

    TestData data;
    pajarosYCriadores(data);
    const QString otra = QFileInfo(data.dir()).path() + QStringLiteral("/otra");
    QVERIFY(QDir().mkpath(otra));
    QVERIFY(QFile::rename(data.path(archivo), otra + '/' + archivo));

    ScriptedPrompts prompts;
    const QString titulo = QStringLiteral("Imposible encontrar la ubicación del archivo ") + archivo;
    prompts.expectOpenFile(titulo, encontrar ? otra + '/' + archivo : QString());
    frmTria_Parejas a;
    const FormBinding::Outcome resultado = a.cargar();
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.fileRequests().first().proposedName, archivo);
    if (!encontrar) {
        QCOMPARE(resultado, FormBinding::Outcome::Cancelled);
        QVERIFY(!a.pareja());
        return;
    }
    QCOMPARE(resultado, FormBinding::Outcome::Bound);
    QCOMPARE(caption(a, 0), QStringLiteral("3 de 3"));
    QCOMPARE(caption(a, 1), QStringLiteral("2 de 2"));
    QCOMPARE(fuente(a, 0)->databaseName(), otra + "//" + archivo);
    QCOMPARE(muestra(a, 1), QStringLiteral("A-1|5|1998|amarillo mosaico|García, Luis"));
}

// Anything else that goes wrong while binding is told as unexpected.
void tst_Asistente::errorInesperado()
{
    TestData data;
    pajarosYCriadores(data);
    data.exec(kCriadores, "ALTER TABLE Criadores RENAME TO otros");
    QString motivo;
    RecordSource prueba;
    prueba.setDatabaseName(data.path(kCriadores));
    prueba.setRecordSource(QStringLiteral("criadores"));
    try {
        prueba.refresh();
    } catch (const DataError& e) {
        motivo = e.description();
    }
    QVERIFY(!motivo.isEmpty());

    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Error inesperado: ") + motivo);
    frmTria_Parejas a;
    QCOMPARE(a.cargar(), FormBinding::Outcome::Failed);
    QVERIFY(prompts.allShown());
}

QTEST_MAIN(tst_Asistente)
#include "tst_asistente.moc"
