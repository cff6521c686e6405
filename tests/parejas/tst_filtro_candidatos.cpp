// The candidate filter of the pair-forming assistant: the statement each
// side hands back for what is checked and typed, and the dialog's boxes,
// focus and order as a user meets them.

#include "frmTriaPajarosFiltro.h"
#include "support/Gui.h"
#include "support/Window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// The statements are compared as whole strings, so the capitals, the blanks and the spacing around
// "=" must match what the dialog builds exactly.
const QString kInicio = QStringLiteral("SELECT PAJAROS.* From pajaros ");
const QString kOrden = QStringLiteral("Order by pajaros.Id_pajaro");
// What a side returns when none of its boxes is checked: only its sex condition, after a where.
const QString kTodosLosMachos = kInicio + "where (pajaros.EsMacho = True) " + kOrden;
const QString kTodasLasHembras = kInicio + "Where (pajaros.EsMacho = False) " + kOrden;

// lado 0 is the male side and 1 the female; i 0, 1 and 2 are the Criador, Año and Variedad rows,
// in that order.
QCheckBox* marca(const QWidget& d, int lado, int i)
{
    return child<QCheckBox>(&d, (lado == 0 ? QStringLiteral("chkFilter_%1") : QStringLiteral("chkFilterHembra_%1")).arg(i));
}

// The text box in the same row as marca(d, lado, i).
QLineEdit* texto(const QWidget& d, int lado, int i)
{
    return child<QLineEdit>(&d, (lado == 0 ? QStringLiteral("Text1_%1") : QStringLiteral("Text2_%1")).arg(i));
}

// Fills one side as a user does. For each criterion: 'x' checks it and
// types its text, '*' checks, unchecks and checks it again (leaving "*"),
// '-' leaves it alone.
void rellenar(frmTriaPajarosFiltro& d, int lado, const QString& marcas, const QStringList& textos)
{
    // marcas needs at least three characters, and textos needs an entry at every position marked
    // 'x'.
    for (int i = 0; i < 3; ++i) {
        const QChar m = marcas.at(i);
        if (m == QLatin1Char('-'))
            continue;
        // The first click checks the box, which enables its text box and gives it the focus.
        QTest::mouseClick(marca(d, lado, i), Qt::LeftButton);
        if (m == QLatin1Char('*')) {
            // Unchecking puts "*" in the text box; the last click checks the box again with the
            // "*" kept.
            QTest::mouseClick(marca(d, lado, i), Qt::LeftButton);
            QTest::mouseClick(marca(d, lado, i), Qt::LeftButton);
        } else {
            typeText(texto(d, lado, i), textos.at(i));
        }
    }
}

} // namespace

class tst_FiltroCandidatos : public QObject {
    Q_OBJECT

private slots:
    void sentencias_data();
    void sentencias();
    void apertura();
    void ordenDeTabulacion();
    void marcarYDesmarcar_data();
    void marcarYDesmarcar();
};

void tst_FiltroCandidatos::sentencias_data()
{
    QTest::addColumn<int>("lado");
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("sentencia");

    // With criteria checked, the sex condition follows them as one more And clause.
    const QString machos = QStringLiteral("And (pajaros.EsMacho = True) ");
    const QString hembras = QStringLiteral("And (pajaros.EsMacho = False) ");
    // The Criador, Año and Variedad texts typed for every 'x' in the rows that follow.
    const QStringList t{"A-1", "1998", "am"};

    QTest::newRow("macho, nada") << 0 << "---" << t << kTodosLosMachos;
    QTest::newRow("macho, criador") << 0 << "x--" << t
                                    << kInicio + "Where (pajaros.Criador= 'A-1') " + machos + kOrden;
    // A year alone has no blanks around "=", while after Criador it gets them.
    QTest::newRow("macho, año") << 0 << "-x-" << t << kInicio + "Where (pajaros.Anyo='1998') " + machos + kOrden;
    // The variety is a like pattern: the typed "am" becomes 'am*'.
    QTest::newRow("macho, variedad") << 0 << "--x" << t
                                     << kInicio + "Where (pajaros.Variedad like 'am*') " + machos + kOrden;
    QTest::newRow("macho, criador y año")
        << 0 << "xx-" << t
        << kInicio + "Where (pajaros.Criador= 'A-1') And (pajaros.Anyo = '1998') " + machos + kOrden;
    QTest::newRow("macho, criador y variedad")
        << 0 << "x-x" << t
        << kInicio + "Where (pajaros.Criador= 'A-1') And (pajaros.Variedad like 'am*') " + machos + kOrden;
    QTest::newRow("macho, año y variedad")
        << 0 << "-xx" << t
        << kInicio + "Where (pajaros.Anyo='1998') And (pajaros.Variedad like 'am*') " + machos + kOrden;
    // All three criteria come in the order Criador, Año, Variedad, then the sex.
    QTest::newRow("macho, los tres")
        << 0 << "xxx" << t
        << kInicio
               + "Where (pajaros.Criador= 'A-1') And (pajaros.Anyo = '1998') And (pajaros.Variedad like 'am*') "
               + machos + kOrden;

    QTest::newRow("hembra, nada") << 1 << "---" << t << kTodasLasHembras;
    QTest::newRow("hembra, criador") << 1 << "x--" << t
                                     << kInicio + "Where (pajaros.Criador= 'A-1') " + hembras + kOrden;
    QTest::newRow("hembra, año") << 1 << "-x-" << t << kInicio + "Where (pajaros.Anyo='1998') " + hembras + kOrden;
    QTest::newRow("hembra, variedad") << 1 << "--x" << t
                                      << kInicio + "Where (pajaros.Variedad like 'am*') " + hembras + kOrden;
    QTest::newRow("hembra, criador y año")
        << 1 << "xx-" << t
        << kInicio + "Where (pajaros.Criador= 'A-1') And (pajaros.Anyo = '1998') " + hembras + kOrden;
    QTest::newRow("hembra, criador y variedad")
        << 1 << "x-x" << t
        << kInicio + "Where (pajaros.Criador= 'A-1') And (pajaros.Variedad like 'am*') " + hembras + kOrden;
    QTest::newRow("hembra, año y variedad")
        << 1 << "-xx" << t
        << kInicio + "Where (pajaros.Anyo='1998') And (pajaros.Variedad like 'am*') " + hembras + kOrden;
    QTest::newRow("hembra, los tres")
        << 1 << "xxx" << t
        << kInicio
               + "Where (pajaros.Criador= 'A-1') And (pajaros.Anyo = '1998') And (pajaros.Variedad like 'am*') "
               + hembras + kOrden;

    // Unchecking leaves "*", which a later check keeps as the text.
    QTest::newRow("macho, asterisco en el año")
        << 0 << "x*-" << t << kInicio + "Where (pajaros.Criador= 'A-1') And (pajaros.Anyo = '*') " + machos + kOrden;
    QTest::newRow("hembra, asterisco en la variedad")
        << 1 << "--*" << t << kInicio + "Where (pajaros.Variedad like '**') " + hembras + kOrden;
    // Checked with nothing typed: compared with an empty text.
    QTest::newRow("hembra, criador sin texto") << 1 << "x--" << QStringList{"", "", ""}
                                               << kInicio + "Where (pajaros.Criador= '') " + hembras + kOrden;
    // Typed apostrophes are matched as typed; blanks are kept.
    QTest::newRow("macho, apóstrofo") << 0 << "x--" << QStringList{"D'Or", "", ""}
                                      << kInicio + "Where (pajaros.Criador= 'D''Or') " + machos + kOrden;
    // The leading blank of " 98" stays, and "O'" becomes 'O''*'.
    QTest::newRow("hembra, apóstrofo y blancos")
        << 1 << "-xx" << QStringList{"", " 98", "O'"}
        << kInicio + "Where (pajaros.Anyo=' 98') And (pajaros.Variedad like 'O''*') " + hembras + kOrden;
}

// Each side builds its own statement; the other side, untouched, lists all
// its birds.
void tst_FiltroCandidatos::sentencias()
{
    QFETCH(int, lado);
    QFETCH(QString, marcas);
    QFETCH(QStringList, textos);
    QFETCH(QString, sentencia);

    frmTriaPajarosFiltro d;
    QVERIFY(activate(&d));
    rellenar(d, lado, marcas, textos);
    // The statements are read straight after the boxes are set, with neither button pressed.
    QCOMPARE(lado == 0 ? d.sentenciaMachos() : d.sentenciaHembras(), sentencia);
    QCOMPARE(lado == 0 ? d.sentenciaHembras() : d.sentenciaMachos(), lado == 0 ? kTodasLasHembras : kTodosLosMachos);
}

void tst_FiltroCandidatos::apertura()
{
    frmTriaPajarosFiltro d;
    QVERIFY(activate(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Selección parejas, aplicar filtro"));
    QCOMPARE(child<QGroupBox>(&d, "Frame1_0")->title(), QStringLiteral("Selección del macho: "));
    QCOMPARE(child<QGroupBox>(&d, "Frame1_1")->title(), QStringLiteral("Selección de la hembra: "));
    const QStringList captions{"Criador =", "Año =", "Variedad = "};
    for (int lado = 0; lado < 2; ++lado) {
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(marca(d, lado, i)->text(), captions.at(i));
            QVERIFY(!marca(d, lado, i)->isChecked());
            QVERIFY(!texto(d, lado, i)->isEnabled());
            QVERIFY(texto(d, lado, i)->text().isEmpty());
        }
    }
    // On opening, the focus is on the male Criador box.
    QCOMPARE(d.focusWidget(), marca(d, 0, 0));
    // Neither button is the default, nor takes the default role when it gets the focus.
    for (const char* nombre : {"Command1_0", "Command1_1"}) {
        const auto* boton = child<QPushButton>(&d, nombre);
        QVERIFY(!boton->isDefault());
        QVERIFY(!boton->autoDefault());
    }
    QCOMPARE(child<QPushButton>(&d, "Command1_0")->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(child<QPushButton>(&d, "Command1_1")->text(), QStringLiteral("&Cancelar"));
}

// Tab runs through the male rows, then the female rows, then the buttons.
void tst_FiltroCandidatos::ordenDeTabulacion()
{
    frmTriaPajarosFiltro d;
    QVERIFY(activate(&d));
    // All six boxes are checked first, because a disabled text box takes no focus and the walk
    // would skip it.
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(marca(d, lado, i), Qt::LeftButton);
    // Checking left the focus in the last text box, so it is put back at the start.
    marca(d, 0, 0)->setFocus();

    QStringList recorrido{d.focusWidget()->objectName()};
    // Thirteen presses visit the fourteen widgets once each: six male, six female, then the two
    // buttons.
    for (int k = 0; k < 13; ++k) {
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        recorrido << d.focusWidget()->objectName();
    }
    QCOMPARE(recorrido, (QStringList{"chkFilter_0", "Text1_0", "chkFilter_1", "Text1_1", "chkFilter_2", "Text1_2",
                                     "chkFilterHembra_0", "Text2_0", "chkFilterHembra_1", "Text2_1",
                                     "chkFilterHembra_2", "Text2_2", "Command1_0", "Command1_1"}));
}

void tst_FiltroCandidatos::marcarYDesmarcar_data()
{
    QTest::addColumn<int>("lado");
    QTest::addColumn<QString>("seleccion");

    // Only the male boxes select their text when they get the focus.
    QTest::newRow("macho") << 0 << "*";
    QTest::newRow("hembra") << 1 << "";
}

void tst_FiltroCandidatos::marcarYDesmarcar()
{
    QFETCH(int, lado);
    QFETCH(QString, seleccion);

    frmTriaPajarosFiltro d;
    QVERIFY(activate(&d));
    QCheckBox* anyo = marca(d, lado, 1);
    QLineEdit* caja = texto(d, lado, 1);

    // Checking enables the year box and gives it the focus.
    QTest::mouseClick(anyo, Qt::LeftButton);
    QVERIFY(caja->isEnabled());
    QCOMPARE(d.focusWidget(), caja);
    typeText(caja, "2001");

    // Unchecking disables the box and replaces the typed "2001" with "*".
    QTest::mouseClick(anyo, Qt::LeftButton);
    QVERIFY(!caja->isEnabled());
    QCOMPARE(caja->text(), QStringLiteral("*"));

    // Checking again keeps "*" and refocuses the box; whether the "*" is then selected depends on
    // the side.
    QTest::mouseClick(anyo, Qt::LeftButton);
    QVERIFY(caja->isEnabled());
    QCOMPARE(d.focusWidget(), caja);
    QCOMPARE(caja->text(), QStringLiteral("*"));
    QCOMPARE(caja->selectedText(), seleccion);
}

QTEST_MAIN(tst_FiltroCandidatos)
#include "tst_filtro_candidatos.moc"
