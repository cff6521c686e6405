/*
 * Tests Prompts, through which the program shows message boxes and file dialogs, in two ways.
 * Against the real Qt dialogs, test::whenModal runs a callback on the next modal of a given type
 * while the Prompts call blocks, reading what the user would see and then answering. Against
 * test::ScriptedPrompts, a plan of expected prompts and their answers stands in for the dialogs,
 * records what was asked, and fails the test on an unplanned, mismatched or never-shown prompt.
 * Each script lives in its own block, so its destructor runs and Prompts::installed() is null
 * again afterwards.
 */
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "ui/Prompts.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;

class tst_Prompts : public QObject {
    Q_OBJECT
private slots:
    void fileFilter_data();
    void fileFilter();
    void realMessageBox_data();
    void realMessageBox();
    void realFileDialog();
    void realSaveDialog();
    void driverClosesAnUnexpectedModal();
    void scriptAnswersInOrder();
    void scriptFailsOnAnUnplannedPrompt_data();
    void scriptFailsOnAnUnplannedPrompt();
    void scriptFailsOnAPlannedPromptNeverShown_data();
    void scriptFailsOnAPlannedPromptNeverShown();
    void scriptTellsTheSaveDialogFromTheOpenOne();
};

// Filters come as description|patterns pairs. A description that already holds its patterns in
// parentheses is kept as it is. Otherwise the patterns are added in parentheses, with ';' between
// them becoming a space. Pairs are joined with ";;".
void tst_Prompts::fileFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("patterns as description") << "(*.mdb)|*.mdb" << "(*.mdb)";
    QTest::newRow("description without patterns") << "Bases de datos|*.mdb" << "Bases de datos (*.mdb)";
    QTest::newRow("two filters") << "Bases (*.mdb)|*.mdb|Todos|*.*" << "Bases (*.mdb);;Todos (*.*)";
    QTest::newRow("several patterns") << "Datos|*.mdb;*.db" << "Datos (*.mdb *.db)";
}

void tst_Prompts::fileFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(Prompts::qtFileFilter(filter), qt);
}

void tst_Prompts::realMessageBox_data()
{
    QTest::addColumn<Prompts::Buttons>("buttons");
    QTest::addColumn<Prompts::Icon>("icon");
    QTest::addColumn<QStringList>("shown"); // button texts, left to right
    // Esc rows check which answer the box gives when no button is pressed.
    QTest::addColumn<int>("press");         // index in shown, -1 for Esc
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<QMessageBox::Icon>("boxIcon");

    QTest::newRow("OK") << Prompts::Buttons::Ok << Prompts::Icon::None << QStringList{"Aceptar"} << 0
                        << Prompts::Answer::Ok << QMessageBox::NoIcon;
    QTest::newRow("OK of OK+Cancel") << Prompts::Buttons::OkCancel << Prompts::Icon::Warning
                                     << QStringList{"Aceptar", "Cancelar"} << 0 << Prompts::Answer::Ok
                                     << QMessageBox::Warning;
    QTest::newRow("Cancel") << Prompts::Buttons::OkCancel << Prompts::Icon::Question
                            << QStringList{"Aceptar", "Cancelar"} << 1 << Prompts::Answer::Cancel
                            << QMessageBox::Question;
    QTest::newRow("No") << Prompts::Buttons::YesNo << Prompts::Icon::Critical
                        << QStringList{"Sí", "No"} << 1 << Prompts::Answer::No << QMessageBox::Critical;
    // Esc on Yes+No gives No, just as Esc on OK+Cancel gives Cancel.
    QTest::newRow("Esc on Yes+No") << Prompts::Buttons::YesNo << Prompts::Icon::Question
                                   << QStringList{"Sí", "No"} << -1 << Prompts::Answer::No
                                   << QMessageBox::Question;
    QTest::newRow("Esc on OK+Cancel") << Prompts::Buttons::OkCancel << Prompts::Icon::None
                                      << QStringList{"Aceptar", "Cancelar"} << -1
                                      << Prompts::Answer::Cancel << QMessageBox::NoIcon;
    QTest::newRow("Yes") << Prompts::Buttons::YesNo << Prompts::Icon::Information
                         << QStringList{"Sí", "No"} << 0 << Prompts::Answer::Yes
                         << QMessageBox::Information;
}

// The real box as a user meets it: text, title, icon, buttons in order.
void tst_Prompts::realMessageBox()
{
    QFETCH(Prompts::Buttons, buttons);
    QFETCH(Prompts::Icon, icon);
    QFETCH(QStringList, shown);
    QFETCH(int, press);
    QFETCH(Prompts::Answer, answer);
    QFETCH(QMessageBox::Icon, boxIcon);

    QString text, title;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QStringList seenButtons;
    // The callback runs on the box while Prompts::message is inside its event loop. The captured
    // values are read only after the call returns.
    auto modal = test::whenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        seenIcon = box->icon();
        // findChildren gives no visual order, so the buttons are sorted by x to match the
        // left-to-right order a user sees. The '&' mnemonic markers are stripped before comparing
        // texts.
        QList<QPushButton*> ordered = box->findChildren<QPushButton*>();
        std::sort(ordered.begin(), ordered.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        for (QPushButton* b : ordered)
            seenButtons << b->text().remove('&');
        // press indexes the sorted list, so it must be smaller than the number of buttons shown.
        if (press >= 0)
            ordered.at(press)->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    const Prompts::Answer got = Prompts::message(nullptr, "¿Desea añadir la pareja?", "Parejas", icon, buttons);
    // Without done() the captured values would still be their defaults, and the comparisons below
    // would be meaningless.
    QVERIFY(modal->done());
    QCOMPARE(text, "¿Desea añadir la pareja?");
    QCOMPARE(title, "Parejas");
    QCOMPARE(seenIcon, boxIcon);
    QCOMPARE(seenButtons, shown);
    QCOMPARE(got, answer);
}

void tst_Prompts::realFileDialog()
{
    // The user's settings folder gets nothing from the dialog (Qt keeps its
    // history there in QtProject.conf unless told otherwise).
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QTemporaryDir dir;
    // An existing file, so that the open dialog, which needs an existing file, can preselect the
    // proposed name.
    QFile file(dir.filePath("criadores.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QString title, selected;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    auto modal = test::whenModal<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        mode = d->fileMode();
        // Read before accepting: this shows the proposed name already selected in the given
        // folder.
        selected = d->selectedFiles().value(0);
        static_cast<QDialog*>(d)->accept(); // QFileDialog::accept is protected
    });
    // The request gives title, filter in pipe form, folder and proposed name. The dialog shows the
    // filter converted as in fileFilter.
    const QString chosen = Prompts::openFile(
        nullptr, {"Localizar criadores.mdb", "(*.mdb)|*.mdb", dir.path(), "criadores.mdb"});
    QVERIFY(modal->done());
    QCOMPARE(title, "Localizar criadores.mdb");
    QCOMPARE(filters, QStringList{"(*.mdb)"});
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(selected, dir.filePath("criadores.mdb"));
    QCOMPARE(chosen, dir.filePath("criadores.mdb"));

    // A rejected dialog makes openFile return an empty string.
    auto cancelled = test::whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QCOMPARE(Prompts::openFile(nullptr, {"Localizar", "(*.mdb)|*.mdb", dir.path(), "x.mdb"}), QString());
    QVERIFY(cancelled->done());
    // After both dialogs, the temporary settings folder must hold no file. On failure the message
    // names the file found.
    QDirIterator written(config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!written.hasNext(), qPrintable(written.next()));
}

// The save dialog: the name proposed in the folder given, the filter's
// extension added to a name typed without one, and a question before a
// file that exists is replaced.
void tst_Prompts::realSaveDialog()
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QTemporaryDir dir;
    const Prompts::FileRequest request{"Exportar a PDF", "Documentos PDF (*.pdf)|*.pdf", dir.path(),
                                       "pedigri-T-1-2020.pdf"};

    QString title, selected;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // The proposed name is returned as a full path in the given folder, and the dialog is in save
    // mode.
    auto proposed = test::whenModal<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        mode = d->acceptMode();
        selected = d->selectedFiles().value(0);
        static_cast<QDialog*>(d)->accept();
    });
    QCOMPARE(Prompts::saveFile(nullptr, request), dir.filePath("pedigri-T-1-2020.pdf"));
    QVERIFY(proposed->done());
    QCOMPARE(title, "Exportar a PDF");
    QCOMPARE(filters, QStringList{"Documentos PDF (*.pdf)"});
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(selected, dir.filePath("pedigri-T-1-2020.pdf"));

    auto typed = test::whenModal<QFileDialog>([](QFileDialog* d) {
        // "fileNameEdit" is the object name of the name field in Qt's own widget dialog. A name
        // typed without an extension comes back with .pdf added.
        d->findChild<QLineEdit*>("fileNameEdit")->setText("mi pájaro");
        static_cast<QDialog*>(d)->accept();
    });
    QCOMPARE(Prompts::saveFile(nullptr, request), dir.filePath("mi pájaro.pdf"));
    QVERIFY(typed->done());

    // An existing file: the dialog asks, and No keeps it open to choose again.
    QFile existing(dir.filePath("pedigri-T-1-2020.pdf"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    std::unique_ptr<test::ModalDriver> question;
    QString asked;
    // The inner driver is armed inside the dialog callback, before accept, because the overwrite
    // question appears during accept itself.
    auto replace = test::whenModal<QFileDialog>([&](QFileDialog* d) {
        question = test::whenModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        static_cast<QDialog*>(d)->accept();
        // After No the dialog is still open, so it is rejected to end it, and saveFile returns an
        // empty string.
        if (d->isVisible())
            d->reject();
    });
    QCOMPARE(Prompts::saveFile(nullptr, request), QString());
    QVERIFY(replace->done());
    QVERIFY(question && question->done());
    QVERIFY2(asked.contains("pedigri-T-1-2020.pdf"), qPrintable(asked));
}

// The test helper itself: waiting for one dialog while another comes up must
// end in a time-out that closes the other, not in a hang.
void tst_Prompts::driverClosesAnUnexpectedModal()
{
    // A 300 ms limit. The dialog awaited never comes, so the driver times out and closes the
    // message box shown instead, which answers No.
    auto modal = test::whenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); }, 300);
    QCOMPARE(Prompts::message(nullptr, "otro", "Parejas", Prompts::Icon::None, Prompts::Buttons::YesNo),
             Prompts::Answer::No);
    QVERIFY(!modal->done());
    QVERIFY(modal->timedOut());
    // seen() reports the class of the modal that came instead.
    QCOMPARE(modal->seen(), "QMessageBox");
}

void tst_Prompts::scriptAnswersInOrder()
{
    // While this object exists it answers prompts in plan order instead of showing dialogs.
    // pending() counts the planned prompts not yet met.
    test::ScriptedPrompts prompts;
    prompts.expectMessage("uno", Prompts::Answer::Yes, "Título", Prompts::Icon::Question)
        .expectOpenFile("Localizar parejas.mdb", "/d/parejas.mdb")
        .expectMessage("dos", Prompts::Answer::Cancel);
    QCOMPARE(prompts.pending(), 3);
    QCOMPARE(Prompts::message(nullptr, "uno", "Título", Prompts::Icon::Question, Prompts::Buttons::YesNo),
             Prompts::Answer::Yes);
    QCOMPARE(Prompts::openFile(nullptr, {"Localizar parejas.mdb", "(*.mdb)|*.mdb", "", "parejas.mdb"}),
             "/d/parejas.mdb");
    // Title and icon are not checked when the plan leaves them out.
    QCOMPARE(Prompts::message(nullptr, "dos", "Cualquiera", Prompts::Icon::Warning, Prompts::Buttons::OkCancel),
             Prompts::Answer::Cancel);
    QVERIFY(prompts.allShown());
    QVERIFY(!prompts.failed());
    // Every message shown is recorded with its real title, even where the plan did not check it.
    QCOMPARE(prompts.messages().size(), 2);
    QCOMPARE(prompts.messages().at(1).title, "Cualquiera");
    QCOMPARE(prompts.fileRequests().constFirst().proposedName, "parejas.mdb");
}

void tst_Prompts::scriptFailsOnAnUnplannedPrompt_data()
{
    // Each row shows a prompt that does not match the plan, or that comes when nothing is planned.
    QTest::addColumn<QString>("planned"); // "", "message" or "file"
    QTest::addColumn<bool>("askFile");
    QTest::addColumn<QString>("text");
    QTest::newRow("message, nothing planned") << "" << false << "hola";
    QTest::newRow("file dialog, nothing planned") << "" << true << "Localizar";
    QTest::newRow("other text") << "message" << false << "otro";
    QTest::newRow("other title of the file dialog") << "file" << true << "Otro";
    QTest::newRow("a message instead of the file dialog") << "file" << false << "Localizar";
    // The text "hola" matches, but the box is titled "Parejas" and the plan expects "Pájaros".
    QTest::newRow("wrong title") << "message" << false << "hola";
}

void tst_Prompts::scriptFailsOnAnUnplannedPrompt()
{
    QFETCH(QString, planned);
    QFETCH(bool, askFile);
    QFETCH(QString, text);
    {
        test::ScriptedPrompts prompts;
        if (planned == "message")
            prompts.expectMessage("hola", Prompts::Answer::Yes, "Pájaros");
        else if (planned == "file")
            prompts.expectOpenFile("Localizar", "/d/x.mdb");

        // The script reports a mismatch as a warning starting "ScriptedPrompts: " together with a
        // test failure. The warning is declared expected, and the failure is marked as expected
        // with Continue so that the checks below still run.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ScriptedPrompts: "));
        QEXPECT_FAIL("", "a prompt the script did not plan fails the test", Continue);
        if (askFile) {
            // On a mismatch the script answers as a cancelled prompt: an empty path, or No.
            QCOMPARE(Prompts::openFile(nullptr, {text, "", "", ""}), QString());
        } else {
            QCOMPARE(Prompts::message(nullptr, text, "Parejas", Prompts::Icon::None, Prompts::Buttons::YesNo),
                     Prompts::Answer::No);
        }
        QVERIFY(prompts.failed());
        // A mismatched planned prompt is not used up, so it stays pending.
        QCOMPARE(prompts.pending(), planned.isEmpty() ? 0 : 1);
    }
    // Leaving the block must remove the script again.
    QCOMPARE(Prompts::installed(), nullptr);
}

void tst_Prompts::scriptFailsOnAPlannedPromptNeverShown_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("showFirst"); // the first of two planned prompts is shown
    QTest::newRow("a message, nothing shown") << false << false;
    QTest::newRow("the file dialog, nothing shown") << true << false;
    QTest::newRow("the second of two never shown") << false << true;
}

// The script's end fails the test when a planned prompt never came: a test
// that plans a message the code no longer shows does not pass by itself.
void tst_Prompts::scriptFailsOnAPlannedPromptNeverShown()
{
    QFETCH(bool, file);
    QFETCH(bool, showFirst);
    {
        test::ScriptedPrompts prompts;
        if (showFirst)
            prompts.expectMessage("uno");
        if (file)
            prompts.expectOpenFile("Localizar", "/d/x.mdb");
        else
            prompts.expectMessage("nunca");
        // A message planned without an answer is answered Ok.
        if (showFirst)
            QCOMPARE(Prompts::message(nullptr, "uno", "Parejas"), Prompts::Answer::Ok);
        // The warning comes when the script is destroyed at the block's closing brace. Both the
        // ignored message and the expected failure must therefore be set up before it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(file ? "^ScriptedPrompts: planned but never "
                                                                     "shown: the file dialog \"Localizar\"$"
                                                                   : "^ScriptedPrompts: planned but never "
                                                                     "shown: message \"nunca\"$"));
        QEXPECT_FAIL("", "a planned prompt that never came fails the test", Continue);
    }
    QCOMPARE(Prompts::installed(), nullptr);
}

// A plan for the save dialog is not met by the open dialog, nor the other way.
void tst_Prompts::scriptTellsTheSaveDialogFromTheOpenOne()
{
    {
        test::ScriptedPrompts prompts;
        // A save plan followed by an open plan. The first save call meets the save plan and gets
        // its path.
        prompts.expectSaveFile("Exportar a PDF", "/d/a.pdf").expectOpenFile("Localizar", "/d/x.mdb");
        QCOMPARE(Prompts::saveFile(nullptr, {"Exportar a PDF", "", "", "a.pdf"}), "/d/a.pdf");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ScriptedPrompts: expected the file dialog "));
        QEXPECT_FAIL("", "the save dialog where the open dialog was planned fails the test", Continue);
        // A save dialog where the open dialog is planned is refused with an empty path, and the
        // open plan stays pending.
        QCOMPARE(Prompts::saveFile(nullptr, {"Localizar", "", "", ""}), QString());
        QVERIFY(prompts.failed());
        QCOMPARE(prompts.pending(), 1);
    }
    QCOMPARE(Prompts::installed(), nullptr);
}

// QTEST_MAIN makes a full widget application, since the real dialogs are shown.
QTEST_MAIN(tst_Prompts)
#include "tst_Prompts.moc"
