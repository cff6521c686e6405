/*
 * Checks the about dialog frmAbout. The first test checks that its caption and labels are built
 * from the program title and version passed in. The second checks that it is a fixed-size dialog,
 * with no minimise or maximise hint, showing an icon and with OK as the default button. The third
 * shows it modally through frmAbout::mostrar, as the programs do, and checks that Return, keypad
 * Enter or Escape close it.
 */
#include "support/Gui.h"
#include "ui/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace torvel;

class tst_About : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void window();
    void closes_data();
    void closes();
};

void tst_About::texts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::newRow("PAREJAS") << "Parejas" << "2.0.36";
    QTest::newRow("PAJAROS") << "Pájaros" << "2.0.42";
    // The accented and all-capitals titles show that the title is inserted exactly as given.
    QTest::newRow("AVIARIOS") << "AVIARIOS" << "2.0.47";
}

void tst_About::texts()
{
    QFETCH(QString, title);
    QFETCH(QString, version);
    frmAbout about(title, version);
    QCOMPARE(about.windowTitle(), "Acerca de " + title);
    QCOMPARE(about.lblTitle->text(), "Torvel98: " + title);
    QCOMPARE(about.lblVersion->text(), "Versión " + version);
    QVERIFY(!about.lblDisclaimer->text().isEmpty());
    QVERIFY(!about.lblDisclaimer->text().contains('\n'));
    QCOMPARE(about.cmdOK->text(), "Aceptar");
}

void tst_About::window()
{
    // An application icon is set first so that the dialog has one to show in picIcon; the check
    // below needs the pixmap to be non-null.
    QApplication::setWindowIcon(QIcon(QPixmap(16, 16)));
    frmAbout about("Pájaros", "2.0.42");
    QVERIFY(about.cmdOK->isDefault());
    QVERIFY(!about.picIcon->pixmap().isNull());
    const Qt::WindowFlags flags = about.windowFlags();
    // Masking with WindowType_Mask compares only the window type bits and ignores hints such as
    // the title-bar buttons checked next.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QVERIFY(about.minimumSize() == about.maximumSize());
    QVERIFY(about.width() >= 344);
    QVERIFY(about.height() >= 117);
}

void tst_About::closes_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// Run modal, as the programs run it, and closed from the keyboard.
void tst_About::closes()
{
    QFETCH(int, key);
    QWidget owner;
    QVERIFY(test::activate(&owner));
    bool closedByKey = false;
    auto modal = test::whenModal<frmAbout>([&](frmAbout* about) {
        QTest::keyClick(about, Qt::Key(key));
        // Visibility is read straight after the key click, while still inside the modal loop, so
        // it shows whether the key itself closed the dialog.
        closedByKey = !about->isVisible();
        if (!closedByKey)
            about->reject(); // so that the test goes on and fails below
    });
    frmAbout::mostrar(&owner, "Pájaros", "2.0.42");
    QVERIFY(modal->done());
    QVERIFY(closedByKey);
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
