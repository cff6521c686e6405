#include "support/Gui.h"
#include "ui/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace torvel;

class tst_General : public QObject {
    Q_OBJECT
private slots:
    void buscarSeparador_data();
    void buscarSeparador();
    void positionIsSharedAcrossTexts();
    void siguienteControl_data();
    void siguienteControl();
    void siguienteControlFromAnUnfocusedForm();
    void typesAccentedText();
    void selectAllOnFocus();
    void centrarFormulario_data();
    void centrarFormulario();
};

// One call per entry: restart flag and the position it must return. The
// remembered position runs across the whole list.
using Calls = QList<QPair<bool, int>>;

void tst_General::buscarSeparador_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Calls>("calls");

    QTest::newRow("blanks, then from the start again")
        << " " << "12 34 56" << Calls{{true, 3}, {false, 6}, {false, 0}, {false, 3}};
    QTest::newRow("empty text") << " " << "" << Calls{{true, 0}, {false, 0}};
    QTest::newRow("any character of the set")
        << "|-" << "a|b-c" << Calls{{true, 2}, {false, 4}, {false, 0}};
    QTest::newRow("restart in the middle") << "," << "a,b,c" << Calls{{true, 2}, {true, 2}, {false, 4}};
    QTest::newRow("separators side by side") << "|" << "||" << Calls{{true, 1}, {false, 2}, {false, 0}};
    QTest::newRow("no separator") << "|" << "abc" << Calls{{true, 0}};
}

void tst_General::buscarSeparador()
{
    QFETCH(QString, set);
    QFETCH(QString, text);
    QFETCH(Calls, calls);
    for (int i = 0; i < calls.size(); ++i)
        QCOMPARE(General::BuscarSeparador(set, text, calls[i].first), calls[i].second);
}

// The remembered position is shared: a scan of a shorter text after a long
// one, without restart, starts past the old position.
void tst_General::positionIsSharedAcrossTexts()
{
    QCOMPARE(General::BuscarSeparador("|", "1|2|3|4", true), 2);
    QCOMPARE(General::BuscarSeparador("|", "1|2|3|4", false), 4);
    QCOMPARE(General::BuscarSeparador("|", "a|b", false), 0);
    QCOMPARE(General::BuscarSeparador("|", "a|b", false), 2);
}

// A form built in tab index order: txtA(0) txtB(1) lbl(2) txtC(3) combo(4)
// txtD(5) cmdE(6) txtF(7, hidden). The control created first is not the
// first one in the chain, so creation order and tab order differ.
struct ChainForm {
    QWidget form;
    QPushButton* cmdE;
    QLineEdit *txtA, *txtB, *txtC, *txtD, *txtF;
    QLabel* lbl;
    QComboBox* combo;
    QWidget* byName(const QString& name) { return form.findChild<QWidget*>(name); }

    ChainForm()
    {
        auto* layout = new QVBoxLayout(&form);
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        };
        add(cmdE = new QPushButton("E"), "cmdE");
        add(txtA = new QLineEdit, "txtA");
        add(txtB = new QLineEdit, "txtB");
        add(lbl = new QLabel("etiqueta"), "lbl");
        add(txtC = new QLineEdit, "txtC");
        add(combo = new QComboBox, "combo");
        combo->setEditable(true);
        add(txtD = new QLineEdit, "txtD");
        add(txtF = new QLineEdit, "txtF");
        General::setTabIndexes({txtA, txtB, lbl, txtC, combo, txtD, cmdE, txtF});
    }
};

void tst_General::siguienteControl_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text box to the next text box") << "txtA" << "txtB";
    QTest::newRow("a label next keeps the focus") << "txtB" << "txtB";
    QTest::newRow("a combo next keeps the focus") << "txtC" << "txtC";
    QTest::newRow("from the combo to a text box") << "combo" << "txtD";
    QTest::newRow("buttons count") << "txtD" << "cmdE";
    QTest::newRow("from a button") << "cmdE" << "txtF";
    QTest::newRow("the last one stays") << "txtF" << "txtF";
}

void tst_General::siguienteControl()
{
    QFETCH(QString, from);
    QFETCH(QString, expected);
    ChainForm f;
    QVERIFY(test::activate(&f.form));
    QWidget* start = f.byName(from);
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    QCOMPARE(General::SiguienteControl(&f.form)->objectName(), expected);
}

// Without the application focus inside it, the form's own focus widget is
// the active control.
void tst_General::siguienteControlFromAnUnfocusedForm()
{
    ChainForm f;
    QLineEdit other;
    QVERIFY(test::activate(&f.form));
    f.txtC->setFocus();
    QTRY_VERIFY(f.txtC->hasFocus());
    QVERIFY(test::activate(&other));
    QCOMPARE(General::SiguienteControl(&f.form), f.txtC);
    f.txtA->setFocus();
    QCOMPARE(General::SiguienteControl(&f.form), f.txtB);
}

// The typing helper of the window tests, on a box of the chain.
void tst_General::typesAccentedText()
{
    ChainForm f;
    QVERIFY(test::activate(&f.form));
    test::typeText(f.txtA, "Núñez Á-1ª");
    QCOMPARE(f.txtA->text(), "Núñez Á-1ª");
}

// Tab into either kind of box selects its whole text; a click selects the
// whole line of a line box but only places the cursor in a notes box.
void tst_General::selectAllOnFocus()
{
    QWidget form;
    auto* first = new QLineEdit(QStringLiteral("x"), &form);
    auto* line = new QLineEdit(QStringLiteral("A-12"), &form);
    auto* notes = new QPlainTextEdit(QStringLiteral("una\ndos"), &form);
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(line), static_cast<QWidget*>(notes)})
        layout->addWidget(w);
    General::selectAllOnFocus(line);
    General::selectAllOnFocus(notes);
    QVERIFY(test::activate(&form));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(line->hasFocus());
    QCOMPARE(line->selectedText(), QStringLiteral("A-12"));
    QTest::keyClick(line, Qt::Key_Tab);
    QTRY_VERIFY(notes->hasFocus());
    QCOMPARE(notes->textCursor().selectedText(), QStringLiteral("una\u2029dos"));

    first->setFocus();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
    QTRY_COMPARE(line->selectedText(), QStringLiteral("A-12"));
    first->setFocus();
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(notes->hasFocus());
    QTest::qWait(20);
    QVERIFY(!notes->textCursor().hasSelection());

    // A box that selects nothing keeps its cursor when the keyboard enters it.
    auto* plain = new QLineEdit(QStringLiteral("Agata"), &form);
    layout->addWidget(plain);
    General::selectNothingOnFocus(plain);
    plain->setCursorPosition(2);
    plain->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(plain->hasFocus());
    QTest::qWait(20);
    QVERIFY(!plain->hasSelectedText());
    QCOMPARE(plain->cursorPosition(), 2);
}

void tst_General::centrarFormulario_data()
{
    QTest::addColumn<int>("dw"); // form size minus screen size
    QTest::addColumn<int>("dh");
    QTest::newRow("smaller") << -300 << -201;
    QTest::newRow("larger than the screen") << 400 << 301;
}

void tst_General::centrarFormulario()
{
    QFETCH(int, dw);
    QFETCH(int, dh);
    QWidget form;
    const QRect screen = form.screen()->geometry();
    form.resize(screen.width() + dw, screen.height() + dh);
    QCOMPARE(form.size(), QSize(screen.width() + dw, screen.height() + dh));
    General::CentrarFormulario(&form);
    QCOMPARE(form.pos(), QPoint(screen.x() - dw / 2, screen.y() - dh / 2));
    if (dw > 0) {
        QVERIFY(form.x() < 0);
        QVERIFY(form.y() < 0);
    }
}

QTEST_MAIN(tst_General)
#include "tst_general.moc"
