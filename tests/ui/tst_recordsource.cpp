/*
 * Tests how a record source binds a birds table to form widgets, a navigator and a combo whose
 * list comes from a second source. The BirdForm helper wires one source per window, and the other
 * helpers read the store directly, so each test can compare what the window shows with what is
 * actually saved. Events are captured as text lines through recordEvents, and edits from outside
 * come from the store's own exec calls or from a second run of this same binary started with
 * --edit-year. Each test builds fresh TestData, adds birds whose values encode their row and
 * field, then drives moves, saves and failures and checks the results.
 */
#include "store/DataError.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/BoundCombo.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace torvel;
using torvel::test::ScriptedPrompts;
using torvel::test::TestData;

namespace {

// Birds live in the parejas file and varieties in the variedad file; data.path turns these names
// into paths inside the test data.
const QString kParejas = Schema::parejasFile;
const QString kVariedad = Schema::variedadFile;

// A small birds window: every text field of pajaros bound to one source,
// its navigator, and the variety combo fed by a second source.
struct BirdForm {
    // The window is the parent of every source and widget created below, so resetting this pointer
    // tears the whole form down, including any save that destruction triggers.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Holds the pajaros table that every box below is bound to.
    RecordSource* source = nullptr;
    // Reads the Variedades table only to fill the combo's list; no field is bound to it.
    RecordSource* varieties = nullptr;
    RecordNavigator* navigator = nullptr;
    QLineEdit* criador = nullptr;
    QLineEdit* anilla = nullptr;
    QLineEdit* anyo = nullptr;
    QLineEdit* esMacho = nullptr;
    BoundCombo* variedad = nullptr;
    QPlainTextEdit* observaciones = nullptr;

    // readOnly is applied before the first refresh, so the source opens in that mode from the
    // start.
    BirdForm(const TestData& data, bool readOnly = false)
    {
        window->setWindowTitle(QStringLiteral("Pájaros de prueba"));
        // The sources first: a window deletes its children in this order.
        source = new RecordSource(window.get());
        varieties = new RecordSource(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(criador = new QLineEdit);
        layout->addWidget(anilla = new QLineEdit);
        layout->addWidget(anyo = new QLineEdit);
        layout->addWidget(esMacho = new QLineEdit);
        layout->addWidget(variedad = new BoundCombo);
        layout->addWidget(observaciones = new QPlainTextEdit);
        layout->addWidget(navigator = new RecordNavigator);
        // The navigator is attached before any binding, so its arrow buttons drive this source and
        // show its caption.
        source->setNavigator(navigator);
        source->bind(criador, QStringLiteral("Criador"));
        source->bind(anilla, QStringLiteral("Anilla"));
        source->bind(anyo, QStringLiteral("Anyo"));
        source->bind(esMacho, QStringLiteral("EsMacho"));
        source->bind(variedad, QStringLiteral("Variedad"));
        source->bind(observaciones, QStringLiteral("Observaciones"));
        // The combo's value is bound to the bird's Variedad field, but its entries come from the
        // Variedad column of the second source.
        variedad->setListSource(varieties, QStringLiteral("Variedad"));

        // The varieties are read before the birds, so the combo's list is filled by the time the
        // first bird is shown.
        varieties->setDatabaseName(data.path(kVariedad));
        varieties->setRecordSource(QStringLiteral("Variedades"));
        varieties->refresh();
        source->setDatabaseName(data.path(kParejas));
        source->setRecordSource(QStringLiteral("pajaros"));
        source->setReadOnly(readOnly);
        source->refresh();
    }
};

// Birds "item R C": row R, field C, so a wrong row shows in a failure.
QList<qint64> addBirds(TestData& data, int count)
{
    // Ids are returned in insertion order, so ids[r] is the bird whose fields read "item r C".
    QList<qint64> ids;
    for (int r = 0; r < count; ++r) {
        const auto item = [r](int c) { return QStringLiteral("item %1 %2").arg(r).arg(c); };
        // Only the first bird gets 10 as its sex value and every other bird gets -1. Item 3 ends
        // up in Variedad and item 4 in Observaciones, so bird 0 reads back as "item 0 0|item 0
        // 1|item 0 2|item 0 3|10|item 0 4".
        ids << data.addBird(item(0), item(1), item(2), r == 0 ? 10 : -1, 0, 0, item(3), item(4));
    }
    return ids;
}

void addVarieties(TestData& data, const QStringList& names)
{
    // Each name becomes one Variedades row, added in list order, and the combo's entries are
    // expected to follow that order.
    for (const QString& name : names)
        data.insert(kVariedad, QStringLiteral("Variedades"), {{QStringLiteral("Variedad"), name}});
}

// One stored bird as "Criador|Anilla|Anyo|Variedad|EsMacho|Observaciones";
// an empty value shows as <null>.
QString storedBird(TestData& data, qint64 id)
{
    // The bird is read straight from the file, not from the source, so the result shows only what
    // was really saved.
    const auto rows = data.rows(kParejas,
                                QStringLiteral("SELECT Criador, Anilla, Anyo, Variedad, EsMacho, Observaciones "
                                               "FROM pajaros WHERE Id_pajaro = ?"),
                                {id});
    // A missing row is reported as text instead of failing, so a test can assert that a bird is
    // gone.
    if (rows.isEmpty())
        return QStringLiteral("<deleted>");
    QStringList parts;
    for (const char* field : {"Criador", "Anilla", "Anyo", "Variedad", "EsMacho", "Observaciones"}) {
        const QVariant v = rows.first().value(QLatin1String(field));
        // A null is kept apart from an empty string, which lets tests tell a cleared number box
        // from a stored 0.
        parts << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return parts.join(QLatin1Char('|'));
}

// Gives a snapshot of every stored bird in id order, one line each, so a before and after
// comparison catches any write at all.
QString allBirds(TestData& data)
{
    QStringList all;
    for (const auto& row : data.rows(kParejas, QStringLiteral("SELECT Id_pajaro FROM pajaros ORDER BY Id_pajaro")))
        all << storedBird(data, row.value(QStringLiteral("Id_pajaro")).toLongLong());
    return all.join(QLatin1Char('\n'));
}

int storedCount(TestData& data)
{
    // Counts rows in the file itself, so a new record that was dropped or added shows up here.
    return data.scalar(kParejas, QStringLiteral("SELECT count(*) FROM pajaros")).toInt();
}

// Writes a record's events as text: validate with its action, whether an
// edit is pending (1) and the breeder shown before the change, reposition
// with the one after.
QStringList* recordEvents(BirdForm& form)
{
    // The list is owned by the window: it is freed when the window is destroyed, and the
    // connections use the window as their context, so they go away first.
    auto* log = new QStringList;
    // The dirty flag and the breeder are read when the signal fires, which shows the state before
    // the move. With no edit, a move from bird 0 logs a "validate" line ending in "0 item 0 0".
    QObject::connect(form.source, &RecordSource::validate, form.window.get(), [log, &form](int action) {
        *log << QStringLiteral("validate %1 %2 %3").arg(action).arg(form.source->isDirty() ? 1 : 0).arg(form.criador->text());
    });
    // Reposition fires after the move, so it logs the breeder of the record just reached.
    QObject::connect(form.source, &RecordSource::reposition, form.window.get(),
                     [log, &form] { *log << QStringLiteral("reposition ") + form.criador->text(); });
    QObject::connect(form.window.get(), &QObject::destroyed, [log] { delete log; });
    return log;
}

int position(const BirdForm& form)
{
    // Reads the place from the underlying recordset rather than through the source's own
    // position().
    return form.source->recordset().absolutePosition();
}

// Child mode of this binary: another program that edits the year of the
// first bird and moves on, which saves it.
int editInOtherProcess(const QString& file, const QString& year)
{
    // Here a bare source is used with a single box bound to Anyo, so only the year can be written,
    // and nothing from the parent process is shared.
    RecordSource source;
    QLineEdit box;
    source.bind(&box, QStringLiteral("Anyo"));
    source.setDatabaseName(file);
    source.setRecordSource(QStringLiteral("pajaros"));
    try {
        // After the refresh, the first bird is current. Setting the box makes the edit, and
        // moveNext is the step that saves it.
        source.refresh();
        box.setText(year);
        source.moveNext();
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.description()));
        // Exit code 2 lets the parent, which expects 0, tell a data failure apart from a crash.
        return 2;
    }
    return 0;
}

} // namespace

// Each private slot is run by QTest::qExec in declaration order, and a slot ending in _data
// supplies the rows for the slot of the same name.
class tst_RecordSource : public QObject {
    Q_OBJECT
private slots:
    void arrows_data();
    void arrows();
    void captionAndEnabled();
    void whatTheWindowsAsk_data();
    void whatTheWindowsAsk();
    void showingARecordDoesNotDirtyIt();
    void userEditsOfTheCombo();
    void onlyChangedFieldsAreWritten_data();
    void onlyChangedFieldsAreWritten();
    void editOfAnotherProcessSurvives();
    void recordDeletedMeanwhile();
    void changedMeanwhileByAnotherProgram();
    void recordDeletedMeanwhileThroughTheArrows_data();
    void recordDeletedMeanwhileThroughTheArrows();
    void readOnlySourceRefusesWrites();
    void newRecord_data();
    void newRecord();
    void emptyNumberBoxStoresEmptyValue();
    void badNumberKeepsWhatWasTyped();
    void columnValuesAndListRefill();
    void openErrors_data();
    void openErrors();
    void sourcesThatChangeTogether_data();
    void sourcesThatChangeTogether();
};

void tst_RecordSource::arrows_data()
{
    // Each row gives a start place, the arrow to click, the place expected afterwards and the
    // event lines expected.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("events");

    // On the first or the last record the matching arrow changes nothing, so no validate or
    // reposition event is expected.
    QTest::newRow("previous on the first") << 0 << "previous" << 0 << QStringList{};
    QTest::newRow("next on the last") << 2 << "next" << 2 << QStringList{};
    // A real move logs one validate line with the action number expected for that arrow, the dirty
    // flag 0 and the breeder being left, then one reposition line with the breeder reached.
    QTest::newRow("next") << 0 << "next" << 1
                          << QStringList{"validate 3 0 item 0 0", "reposition item 1 0"};
    QTest::newRow("previous") << 2 << "previous" << 1
                              << QStringList{"validate 2 0 item 2 0", "reposition item 1 0"};
    QTest::newRow("first") << 2 << "first" << 0
                           << QStringList{"validate 1 0 item 2 0", "reposition item 0 0"};
    QTest::newRow("last") << 0 << "last" << 2 << QStringList{"validate 4 0 item 0 0", "reposition item 2 0"};
}

void tst_RecordSource::arrows()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, end);
    QFETCH(QStringList, events);

    TestData data;
    addBirds(data, 3);
    BirdForm form(data);
    // The start place is set before recordEvents is attached, so this move leaves nothing in the
    // log.
    form.source->move(start);
    QCOMPARE(position(form), start);
    QStringList* log = recordEvents(form);

    // The arrow's name from the row chooses the navigator button, and any name not listed falls
    // through to the last button.
    QToolButton* arrow = button == "first" ? form.navigator->firstButton
                       : button == "previous" ? form.navigator->previousButton
                       : button == "next" ? form.navigator->nextButton
                                          : form.navigator->lastButton;
    QTest::mouseClick(arrow, Qt::LeftButton);

    QCOMPARE(*log, events);
    QCOMPARE(position(form), end);
    // Both the line edit and the plain text box are checked, so both kinds of widget must show row
    // end's values after the click.
    QCOMPARE(form.criador->text(), QStringLiteral("item %1 0").arg(end));
    QCOMPARE(form.observaciones->toPlainText(), QStringLiteral("item %1 4").arg(end));
}

void tst_RecordSource::captionAndEnabled()
{
    TestData data;
    addBirds(data, 3);
    BirdForm form(data);
    QStringList* log = recordEvents(form);

    // The caption text is handed to the navigator as given; nothing here works it out from the
    // record count.
    form.source->setCaption(QStringLiteral("Registro: 1 de 3"));
    QCOMPARE(form.navigator->caption(), QStringLiteral("Registro: 1 de 3"));

    // While the source is disabled, the arrow is expected to be disabled too. Neither the click
    // nor navigate(MoveLast) may move the record or raise an event.
    form.source->setEnabled(false);
    QVERIFY(!form.navigator->nextButton->isEnabled());
    QTest::mouseClick(form.navigator->nextButton, Qt::LeftButton);
    form.source->navigate(RecordSource::MoveLast);
    QCOMPARE(position(form), 0);
    QVERIFY(log->isEmpty());

    // Enabling the source again must bring the arrows back: the click on last is expected to reach
    // bird 2.
    form.source->setEnabled(true);
    QTest::mouseClick(form.navigator->lastButton, Qt::LeftButton);
    QCOMPARE(position(form), 2);
    QCOMPARE(form.criador->text(), QStringLiteral("item 2 0"));
}

void tst_RecordSource::whatTheWindowsAsk_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("showsRecord");
    QTest::addColumn<bool>("addingNew");
    // Entries 0 to 2 index ids, and -1 means no current key is expected.
    QTest::addColumn<int>("keyOf"); // the bird whose key is current; -1 none
    QTest::addColumn<QString>("caption");

    // A closed source reports no records and no place, and showPosition is expected to leave the
    // "antes" caption set before it untouched.
    QTest::newRow("closed") << "closed" << 0 << -1 << false << false << -1 << "antes";
    QTest::newRow("empty") << "empty" << 0 << -1 << false << false << -1 << "Registro: 0 de 0";
    QTest::newRow("first") << "first" << 3 << 0 << true << false << 0 << "Registro: 1 de 3";
    QTest::newRow("last") << "last" << 3 << 2 << true << false << 2 << "Registro: 3 de 3";
    // Moving to place 3 of 3 records goes past the last one: no record is shown, the position is
    // -1 and the caption reads "0 de 3".
    QTest::newRow("past the last") << "past" << 3 << -1 << false << false << -1 << "Registro: 0 de 3";
    QTest::newRow("new record") << "new" << 3 << -1 << true << true << -1 << "Registro: 0 de 3";
    // The deleted bird still counts, and it stays at place 1 and is still shown, but it has no
    // key, so the caption reads "2 de 3".
    QTest::newRow("deleted by another program") << "deleted" << 3 << 1 << true << false << -1 << "Registro: 2 de 3";
}

// The count, the place and the key come from the source itself, and so
// does the navigator's caption made of them.
void tst_RecordSource::whatTheWindowsAsk()
{
    QFETCH(QString, state);
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(bool, showsRecord);
    QFETCH(bool, addingNew);
    QFETCH(int, keyOf);
    QFETCH(QString, caption);

    TestData data;
    // The empty state adds no birds, so ids stays empty and keyOf is -1 for it, which means it is
    // never used to index ids.
    const auto ids = state == "empty" ? QList<qint64>{} : addBirds(data, 3);
    BirdForm form(data);
    form.source->setCaption(QStringLiteral("antes"));
    if (state == "closed")
        form.source->close();
    else if (state == "last")
        form.source->moveLast();
    else if (state == "past")
        form.source->move(3);
    else if (state == "new")
        form.source->addNew();
    else if (state == "deleted") {
        // The source is left on bird 1 while it is deleted from outside, then comes back to that
        // place through first and next.
        form.source->moveNext();
        data.exec(kParejas, QStringLiteral("DELETE FROM pajaros WHERE Id_pajaro = ?"), {ids[1]});
        form.source->moveFirst();
        form.source->moveNext();
    }

    QCOMPARE(form.source->recordCount(), count);
    QCOMPARE(form.source->position(), position);
    QCOMPARE(form.source->showsRecord(), showsRecord);
    QCOMPARE(form.source->isAddingNew(), addingNew);
    // ids[keyOf] is evaluated only when keyOf is not negative, so the empty and closed states
    // never index ids.
    QCOMPARE(form.source->currentKey(), keyOf < 0 ? std::nullopt : std::optional<qint64>(ids[keyOf]));
    // The caption is built from the prefix plus the place counted from 1 and the count; with no
    // record the place reads as 0.
    form.source->showPosition(QStringLiteral("Registro: "));
    QCOMPARE(form.navigator->caption(), caption);
}

// Moves, re-reads and a new record that is left untouched show values in
// every box; none of that is an edit, so nothing is written.
void tst_RecordSource::showingARecordDoesNotDirtyIt()
{
    TestData data;
    addBirds(data, 3);
    addVarieties(data, {"item 0 3", "item 1 3", "item 2 3"});
    const QString before = allBirds(data);
    BirdForm form(data);
    QSignalSpy userEdits(form.variedad, &BoundCombo::userEdited);
    QSignalSpy boxEdits(form.criador, &QLineEdit::textEdited);
    QStringList* log = recordEvents(form);

    // Each click must leave the source clean, including the clicks that reach or stay on the last
    // record.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form.navigator->nextButton, Qt::LeftButton);
        QVERIFY(!form.source->isDirty());
    }
    QTest::mouseClick(form.navigator->firstButton, Qt::LeftButton);
    // The combo shows bird 0's Variedad because that text is one of the list entries added above.
    QCOMPARE(form.variedad->text(), QStringLiteral("item 0 3"));
    form.source->refresh();
    // A re-read of the list source refills the combo but must not count as an edit of the bird.
    form.varieties->refresh();
    // A new record clears the boxes, and leaving it untouched through the move to the last record
    // must add no row.
    form.source->addNew();
    QVERIFY(form.criador->text().isEmpty());
    QTest::mouseClick(form.navigator->lastButton, Qt::LeftButton);
    form.source->close();

    QCOMPARE(userEdits.count(), 0);
    QCOMPARE(boxEdits.count(), 0);
    QVERIFY(!log->isEmpty());
    // Moves did happen, since the log is not empty, but no validate line may carry dirty flag 1.
    QCOMPARE(log->filter(QRegularExpression(QStringLiteral("^validate \\d+ 1 "))), QStringList());
    QCOMPARE(allBirds(data), before);
    QCOMPARE(storedCount(data), 3);
}

// Typing raises userEdited once per change, choosing another entry once,
// and the chosen text is what the move stores.
void tst_RecordSource::userEditsOfTheCombo()
{
    TestData data;
    const auto ids = addBirds(data, 2);
    addVarieties(data, {"item 0 3", "Agata", "Isabela"});
    BirdForm form(data);
    // The keyboard input below needs an active window with focus, so a window that cannot be
    // activated fails here instead of giving wrong counts.
    QVERIFY(torvel::test::activate(form.window.get()));
    QCOMPARE(form.variedad->count(), 3);
    QSignalSpy userEdits(form.variedad, &BoundCombo::userEdited);

    form.variedad->setFocus();
    // Two typed characters give two userEdited signals, and the text grows from bird 0's "item 0
    // 3" to "item 0 3xy".
    QTest::keyClicks(form.variedad->lineEdit(), "xy");
    QCOMPARE(userEdits.count(), 2);
    QCOMPARE(userEdits.last().first().toString(), QStringLiteral("item 0 3xy"));
    QVERIFY(form.source->isDirty());

    // Text set from code raises no userEdited, so the count stays at 2. Down then moves from Agata
    // to the next entry in list order, Isabela, and that counts as one user edit.
    form.variedad->setText(QStringLiteral("Agata"));
    QCOMPARE(userEdits.count(), 2);
    QTest::keyClick(form.variedad, Qt::Key_Down);
    QCOMPARE(form.variedad->text(), QStringLiteral("Isabela"));
    QCOMPARE(userEdits.count(), 3);
    // boundText is what the source will save, and it must follow the chosen entry, not the typed
    // text.
    QCOMPARE(form.variedad->boundText(), QStringLiteral("Isabela"));

    form.source->moveNext();
    // Only bird 0 was edited, and only its Variedad changed; bird 1 must be unchanged after the
    // move reaches it.
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("item 0 0|item 0 1|item 0 2|Isabela|10|item 0 4"));
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|-1|item 1 4"));
}

// Two windows, each with its own connection, edit different fields of the
// same bird; each writes only its own field, so neither undoes the other.
void tst_RecordSource::onlyChangedFieldsAreWritten_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("move") << "move";
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("close") << "close";
    QTest::newRow("save record") << "update";
    QTest::newRow("window destroyed") << "destroy";
}

void tst_RecordSource::onlyChangedFieldsAreWritten()
{
    QFETCH(QString, how);
    TestData data;
    const auto ids = addBirds(data, 2);
    // Both forms open the same file and sit on bird 0. Each one keeps its own copy of the values,
    // so a form that wrote whole rows would put back the other's old fields.
    auto a = std::make_unique<BirdForm>(data);
    auto b = std::make_unique<BirdForm>(data);

    a->criador->setText(QStringLiteral("A criador"));
    a->observaciones->setPlainText(QStringLiteral("A línea 1\nlínea 2"));
    b->anyo->setText(QStringLiteral("B año"));
    // Form a flushes before form b in every case, so b's save is the one that could undo a's if
    // unchanged fields were written too.
    for (BirdForm* form : {a.get(), b.get()}) {
        if (how == "move")
            form->source->moveNext();
        else if (how == "refresh")
            form->source->refresh();
        else if (how == "close")
            form->source->close();
        else if (how == "update")
            form->source->updateRecord();
    }
    // For the destroy row nothing was called above; deleting the windows alone must save both
    // pending edits, a first.
    if (how == "destroy") {
        a.reset();
        b.reset();
    }

    // The result mixes both forms: a's breeder and notes with b's year, while Anilla and EsMacho
    // keep their stored values.
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("A criador|item 0 1|B año|item 0 3|10|A línea 1\nlínea 2"));
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|-1|item 1 4"));
}

// The same with a second real process: it saves the year while this
// window has an unsaved breeder on the same bird.
void tst_RecordSource::editOfAnotherProcessSurvives()
{
    TestData data;
    const auto ids = addBirds(data, 2);
    BirdForm form(data);
    form.criador->setText(QStringLiteral("este proceso"));

    QProcess other;
    // The child is this same binary in its --edit-year mode, given the birds file and the new
    // year; main sends it to editInOtherProcess.
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--edit-year"), data.path(kParejas), QStringLiteral("otro proceso")});
    // The wait allows up to 60 seconds; a timeout, a crash or a non-zero exit fails the test
    // before any data is checked.
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("item 0 0|item 0 1|otro proceso|item 0 3|10|item 0 4"));

    // This window's save comes second; it must add only the breeder and keep the year the child
    // wrote.
    form.source->moveNext();
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("este proceso|item 0 1|otro proceso|item 0 3|10|item 0 4"));
}

// Another program deletes the bird being edited: the save fails with the
// store's message, the edit is dropped and the next move works.
void tst_RecordSource::recordDeletedMeanwhile()
{
    TestData data;
    const auto ids = addBirds(data, 3);
    BirdForm form(data);
    form.source->moveNext();
    form.criador->setText(QStringLiteral("editado"));
    // The bird being edited is deleted under the source, so the save that the next move triggers
    // has no row to update.
    data.exec(kParejas, QStringLiteral("DELETE FROM pajaros WHERE Id_pajaro = ?"), {ids[1]});

    try {
        form.source->moveNext();
        QFAIL("the save of a deleted record went through");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), int(DataError::RecordDeleted));
        QVERIFY(!e.description().isEmpty());
    }
    // A deleted record's edit is dropped, unlike a conflict, which keeps the source dirty.
    QVERIFY(!form.source->isDirty());

    // The failed move left the source on the deleted place, so this move goes on to bird 2.
    form.source->moveNext();
    QCOMPARE(form.criador->text(), QStringLiteral("item 2 0"));
    QCOMPARE(storedCount(data), 2);
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("<deleted>"));
    QCOMPARE(storedBird(data, ids[2]), QStringLiteral("item 2 0|item 2 1|item 2 2|item 2 3|-1|item 2 4"));
}

// Another program changed the field being edited: the save is refused,
// the box keeps what was typed, no move overwrites the other change, and a
// refresh shows that record as it is stored now.
void tst_RecordSource::changedMeanwhileByAnotherProgram()
{
    TestData data;
    const auto ids = addBirds(data, 3);
    BirdForm form(data);
    form.source->moveNext();
    form.observaciones->setPlainText(QStringLiteral("lo mío"));
    data.exec(kParejas, QStringLiteral("UPDATE pajaros SET Observaciones = 'del otro' WHERE Id_pajaro = ?"), {ids[1]});

    // The refusal is repeated on a second try: the pending edit survives each failure, and no try
    // writes it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            form.source->moveNext();
            QFAIL("the save overwrote another program's change");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::Conflict));
            // The message is expected to mention the "Refrescar datos" step that lets the user see
            // the other change; the text is given as the failure detail.
            QVERIFY2(e.description().contains(QStringLiteral("Refrescar datos")), qPrintable(e.description()));
        }
        QCOMPARE(form.observaciones->toPlainText(), QStringLiteral("lo mío"));
        QCOMPARE(form.criador->text(), QStringLiteral("item 1 0"));
        QVERIFY(form.source->isDirty());
    }
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|-1|del otro"));

    // A refresh discards the pending notes and shows the stored row, which clears the conflict.
    form.source->refresh();
    QCOMPARE(form.criador->text(), QStringLiteral("item 1 0"));
    QCOMPARE(form.observaciones->toPlainText(), QStringLiteral("del otro"));
    QVERIFY(!form.source->isDirty());

    // Now seen, it may be changed.
    form.observaciones->setPlainText(QStringLiteral("del otro y lo mío"));
    // Once the newer value has been read, saving over it is allowed.
    form.source->moveNext();
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|-1|del otro y lo mío"));
}

void tst_RecordSource::recordDeletedMeanwhileThroughTheArrows_data()
{
    QTest::addColumn<bool>("silenced");
    QTest::newRow("no handler: the description is shown") << false;
    QTest::newRow("the handler deals with it") << true;
}

void tst_RecordSource::recordDeletedMeanwhileThroughTheArrows()
{
    QFETCH(bool, silenced);
    TestData data;
    const auto ids = addBirds(data, 4);
    const QString deleteBird = QStringLiteral("DELETE FROM pajaros WHERE Id_pajaro = ?");

    // The store's description, learnt from a direct save in another window.
    QString description;
    {
        BirdForm learner(data);
        learner.source->moveLast();
        learner.criador->setText(QStringLiteral("x"));
        data.exec(kParejas, deleteBird, {ids[3]});
        try {
            // updateRecord saves without moving, so the DataError reaches this catch, and its text
            // becomes the message the clicked arrow must show below.
            learner.source->updateRecord();
        } catch (const DataError& e) {
            description = e.description();
        }
    }
    QVERIFY(!description.isEmpty());

    BirdForm form(data);
    QStringList errors;
    // The handler records every error it sees. Returning Handled is expected to suppress the
    // message, while ShowMessage lets the source show the description.
    form.source->setErrorHandler([&](const DataError& e) {
        errors << QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        return silenced ? RecordSource::ErrorResponse::Handled : RecordSource::ErrorResponse::ShowMessage;
    });
    form.criador->setText(QStringLiteral("editado"));
    // Bird 0 is current and edited when it is deleted, so the next arrow click must fail its save.
    data.exec(kParejas, deleteBird, {ids[0]});

    // The program's title, not the window's caption.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pájaros"));
    ScriptedPrompts prompts;
    if (!silenced)
        prompts.expectMessage(description, Prompts::Answer::Ok, QStringLiteral("Pájaros"));
    // An arrow click has no caller to catch the exception, so the error must go through the
    // handler, and the test expects one message or none.
    QTest::mouseClick(form.navigator->nextButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList{QStringLiteral("%1 %2").arg(int(DataError::RecordDeleted)).arg(description)});
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().size(), silenced ? 0 : 1);

    // After the failure the edit is gone, so the second click moves to bird 1 without raising
    // another error.
    QTest::mouseClick(form.navigator->nextButton, Qt::LeftButton);
    QCOMPARE(form.criador->text(), QStringLiteral("item 1 0"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("<deleted>"));
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|-1|item 1 4"));
}

void tst_RecordSource::readOnlySourceRefusesWrites()
{
    TestData data;
    addBirds(data, 2);
    const QString before = allBirds(data);
    BirdForm form(data, true);

    form.criador->setText(QStringLiteral("editado"));
    // Any edit on a read-only source fails its save with ReadOnly.
    try {
        form.source->moveNext();
        QFAIL("a read-only source wrote");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), int(DataError::ReadOnly));
    }
    // The refused edit does not block the source: the next move succeeds and nothing reaches the
    // file.
    form.source->moveNext();
    QCOMPARE(form.criador->text(), QStringLiteral("item 1 0"));
    // Starting a new record is refused as well, with a DataError.
    QVERIFY_THROWS_EXCEPTION(DataError, form.source->addNew());
    QCOMPARE(allBirds(data), before);
}

void tst_RecordSource::newRecord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("stored"); // the new bird, or <none>

    // An untouched new record is dropped when the user leaves it, whether by a move or a close,
    // but an explicit save stores it blank.
    QTest::newRow("untouched, moved away: dropped") << "" << "move" << "<none>";
    QTest::newRow("untouched, closed: dropped") << "" << "close" << "<none>";
    QTest::newRow("typed, moved away: stored") << "nuevo" << "move" << "nuevo|<null>|<null>|<null>|<null>|<null>";
    QTest::newRow("typed, saved") << "nuevo" << "update" << "nuevo|<null>|<null>|<null>|<null>|<null>";
    QTest::newRow("untouched, saved: stored blank")
        << "" << "update" << "<null>|<null>|<null>|<null>|<null>|<null>";
}

void tst_RecordSource::newRecord()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, stored);

    TestData data;
    const auto ids = addBirds(data, 2);
    BirdForm form(data);
    // Moving first to bird 1 checks that the later saves leave the record that was current before
    // addNew alone.
    form.source->moveNext();
    form.source->addNew();
    QVERIFY(form.criador->text().isEmpty());
    QVERIFY(form.variedad->text().isEmpty());
    if (!typed.isEmpty())
        form.criador->setText(typed);

    if (how == "move") {
        form.source->moveFirst();
        QCOMPARE(form.criador->text(), QStringLiteral("item 0 0"));
    } else if (how == "close") {
        form.source->close();
    } else {
        // An explicit save stores even an untouched new record.
        form.source->updateRecord();
        // The new record stays current, now as the last one.
        QCOMPARE(position(form), 2);
        QCOMPARE(form.criador->text(), typed);
        QVERIFY(!form.source->isDirty());
    }

    // Any bird with an id above the last one added is taken to be the new record.
    const auto newIds = data.rows(kParejas, QStringLiteral("SELECT Id_pajaro FROM pajaros WHERE Id_pajaro > ?"),
                                  {ids.last()});
    QCOMPARE(newIds.size(), stored == "<none>" ? 0 : 1);
    if (!newIds.isEmpty())
        QCOMPARE(storedBird(data, newIds.first().value("Id_pajaro").toLongLong()), stored);
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|-1|item 1 4"));
}

// A number box left empty stores an empty value, not 0; a typed number is
// stored as a number.
void tst_RecordSource::emptyNumberBoxStoresEmptyValue()
{
    TestData data;
    const auto ids = addBirds(data, 2);
    BirdForm form(data);
    // Bird 0 was added with 10, the only bird not given -1.
    QCOMPARE(form.esMacho->text(), QStringLiteral("10"));
    // Clearing the box must store null, not 0; typing 0 on bird 1 must store the integer 0.
    form.esMacho->clear();
    form.source->moveNext();
    form.esMacho->setText(QStringLiteral("0"));
    form.source->moveFirst();

    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("item 0 0|item 0 1|item 0 2|item 0 3|<null>|item 0 4"));
    const QString typeOf = QStringLiteral("SELECT typeof(EsMacho) FROM pajaros WHERE Id_pajaro = ?");
    // The store's typeof tells null from an integer, which the text from storedBird alone would
    // not show.
    QCOMPARE(data.scalar(kParejas, typeOf, {ids[0]}).toString(), QStringLiteral("null"));
    QCOMPARE(data.scalar(kParejas, typeOf, {ids[1]}).toString(), QStringLiteral("integer"));
    QCOMPARE(storedBird(data, ids[1]), QStringLiteral("item 1 0|item 1 1|item 1 2|item 1 3|0|item 1 4"));
    // After moveFirst, bird 0's box shows its stored null as an empty string.
    QCOMPARE(form.esMacho->text(), QString());
}

// A save the user can mend (a word in a number box) stores nothing, keeps
// every box as typed and stays on the record; once mended, the move saves.
void tst_RecordSource::badNumberKeepsWhatWasTyped()
{
    TestData data;
    const auto ids = addBirds(data, 2);
    BirdForm form(data);
    form.criador->setText(QStringLiteral("nuevo criador"));
    form.esMacho->setText(QStringLiteral("macho"));
    try {
        // The word in the number box makes the whole save fail, so the breeder typed beside it is
        // not stored either.
        form.source->moveNext();
        QFAIL("a word was stored in a number field");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), int(DataError::TypeMismatch));
    }
    // The failed move stays on bird 0, and both boxes keep what was typed.
    QCOMPARE(form.source->recordset().absolutePosition(), 0);
    QCOMPARE(form.criador->text(), QStringLiteral("nuevo criador"));
    QCOMPARE(form.esMacho->text(), QStringLiteral("macho"));
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("item 0 0|item 0 1|item 0 2|item 0 3|10|item 0 4"));

    // Mending the box and putting the breeder back writes only the sex.
    form.criador->setText(QStringLiteral("item 0 0"));
    form.esMacho->setText(QStringLiteral("-1"));
    form.source->moveNext();
    QCOMPARE(form.source->recordset().absolutePosition(), 1);
    QCOMPARE(storedBird(data, ids[0]), QStringLiteral("item 0 0|item 0 1|item 0 2|item 0 3|-1|item 0 4"));

    // On a new record the typed values wait in the boxes, and nothing is added.
    form.source->addNew();
    form.anilla->setText(QStringLiteral("A1"));
    form.esMacho->setText(QStringLiteral("x"));
    // A failed save of a new record must add no row, and the typed ring number must stay in its
    // box for the user to mend.
    QVERIFY_THROWS_EXCEPTION(DataError, form.source->moveFirst());
    QCOMPARE(data.scalar(kParejas, QStringLiteral("SELECT count(*) FROM pajaros")).toInt(), 2);
    QCOMPARE(form.anilla->text(), QStringLiteral("A1"));
    form.esMacho->setText(QStringLiteral("0"));
    // Once the number is mended, updateRecord stores one new row with both typed values.
    form.source->updateRecord();
    QCOMPARE(data.scalar(kParejas, QStringLiteral("SELECT count(*) FROM pajaros WHERE Anilla = 'A1' AND EsMacho = 0")).toInt(), 1);
}

// columnValues reads the whole source without moving it; the combo's list
// follows its source's re-reads and keeps the text it shows.
void tst_RecordSource::columnValuesAndListRefill()
{
    TestData data;
    addBirds(data, 3);
    addVarieties(data, {"item 0 3", "item 1 3"});
    BirdForm form(data);
    form.source->moveNext();
    QStringList* log = recordEvents(form);

    // columnValues returns every breeder in stored order while the source stays on bird 1 and
    // raises no events.
    QCOMPARE(form.source->columnValues(QStringLiteral("Criador")),
             (QStringList{"item 0 0", "item 1 0", "item 2 0"}));
    QCOMPARE(position(form), 1);
    // text reads the current record's field by name, which here is bird 1's ring number.
    QCOMPARE(form.source->text(QStringLiteral("Anilla")), QStringLiteral("item 1 1"));
    QVERIFY(log->isEmpty());

    QCOMPARE(form.variedad->count(), 2);
    // The new variety reaches the combo only through the list source's refresh and shows up last,
    // as the third entry.
    addVarieties(data, {"Agata"});
    form.varieties->refresh();
    QCOMPARE(form.variedad->count(), 3);
    QCOMPARE(form.variedad->itemText(2), QStringLiteral("Agata"));
    // The refill keeps the shown text, bird 1's variety, and does not mark the bird as changed.
    QCOMPARE(form.variedad->text(), QStringLiteral("item 1 3"));
    QVERIFY(!form.source->isDirty());
}

void tst_RecordSource::openErrors_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("number");

    QTest::newRow("missing file") << "datos/nada.mdb" << "pajaros" << int(DataError::FileNotFound);
    QTest::newRow("missing folder") << "nada/parejas.mdb" << "pajaros" << int(DataError::PathNotValid);
}

// The settings take effect at the re-read; a failed re-read leaves the
// source closed and reports the condition by its number.
void tst_RecordSource::openErrors()
{
    QFETCH(QString, database);
    QFETCH(QString, source);
    QFETCH(int, number);

    TestData data;
    addBirds(data, 1);
    BirdForm form(data);
    // The path is built from the parent of the test data folder plus the row's relative path.
    form.source->setDatabaseName(QFileInfo(data.dir()).path() + QLatin1Char('/') + database);
    form.source->setRecordSource(source);
    // Setting the file and table alone changes nothing shown; they take effect only at the next
    // refresh.
    QCOMPARE(form.criador->text(), QStringLiteral("item 0 0"));
    try {
        form.source->refresh();
        QFAIL("opened a missing file");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), number);
    }
    // After the failed refresh the source is closed, not left on the old file.
    QVERIFY(!form.source->isOpen());
    // Navigating a closed source is expected to return without throwing.
    form.source->navigate(RecordSource::MoveNext); // nothing to do, no crash
}

void tst_RecordSource::sourcesThatChangeTogether_data()
{
    QTest::addColumn<bool>("firstTaken");
    QTest::addColumn<bool>("secondTaken");

    QTest::newRow("both taken") << true << true;
    QTest::newRow("first refused") << false << true;
    QTest::newRow("second refused") << true << false;
}

// Two lists filtered together change both or neither: when one refuses its
// new source, each goes back to its former source and record.
void tst_RecordSource::sourcesThatChangeTogether()
{
    QFETCH(bool, firstTaken);
    QFETCH(bool, secondTaken);

    TestData data;
    // The query below matches the birds stored with -1, so the test expects three of the four
    // birds, starting at bird 1.
    addBirds(data, 4); // the first one of undetermined sex, the others males
    BirdForm first(data);
    BirdForm second(data);
    first.source->move(2);
    second.source->move(3);
    const QString males = QStringLiteral("SELECT PAJAROS.* From pajaros where (pajaros.EsMacho = True) "
                                         "Order by pajaros.Id_pajaro");
    // This query names a table the test data does not create, so it is expected to fail with
    // ObjectNotFound.
    const QString refused = QStringLiteral("SELECT PAJAROS.* From nada Order by nada.Id_pajaro");

    bool thrown = false;
    try {
        // Each pair gives a source and the query it should take, and every source either takes its
        // query or goes back to how it was.
        RecordSource::setSourcesOrRestore(
            {{first.source, firstTaken ? males : refused}, {second.source, secondTaken ? males : refused}});
    } catch (const DataError& e) {
        thrown = true;
        QCOMPARE(e.number(), int(DataError::ObjectNotFound));
    }
    // An exception is expected whenever either source is refused, even when the other one's query
    // would have worked.
    QCOMPARE(thrown, !(firstTaken && secondTaken));
    if (!thrown) {
        for (BirdForm* form : {&first, &second}) {
            QCOMPARE(form->source->recordSource(), males);
            QCOMPARE(form->source->recordset().recordCount(), 3);
            // After the switch each source is on its first matching record, which is bird 1.
            QCOMPARE(form->criador->text(), QStringLiteral("item 1 0"));
        }
        return;
    }
    // On failure both keep the plain table, all four birds and the places set before the call, 2
    // and 3, even the source whose query was valid.
    QCOMPARE(first.source->recordSource(), QStringLiteral("pajaros"));
    QCOMPARE(second.source->recordSource(), QStringLiteral("pajaros"));
    QCOMPARE(first.source->recordset().recordCount(), 4);
    QCOMPARE(second.source->recordset().recordCount(), 4);
    QCOMPARE(position(first), 2);
    QCOMPARE(position(second), 3);
    QCOMPARE(first.criador->text(), QStringLiteral("item 2 0"));
    QCOMPARE(second.criador->text(), QStringLiteral("item 3 0"));
}

int main(int argc, char** argv)
{
    // Exactly three arguments after the program name select the child mode used by
    // editOfAnotherProcessSurvives; anything else runs the tests.
    if (argc == 4 && QByteArray(argv[1]) == "--edit-year") {
        // The offscreen platform lets the child build widgets without a display, unless the caller
        // has already chosen a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return editInOtherProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    tst_RecordSource test;
    // Records this file's folder as the test source path before the test slots run.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordsource.moc"
