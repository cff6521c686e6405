/*
 * Exercises the BaseDatos record commands on a RecordSource over a test copy of the pajaros table,
 * with one line edit bound to Criador. The commands covered are delete after an OK/Cancel
 * confirmation, new record and save, the four moves, runCommand's error message and pointer
 * handling, and the find-and-ask searchLoop. Each test builds TestData, fills and binds it through
 * Form, and uses ScriptedPrompts to script each expected message box with its text, answer and
 * title. storedBreeders reads the file back directly, so results are checked in the stored data as
 * well as in the form.
 */
#include "store/DataError.h"
#include "store/Dialect.h"
#include "store/Schema.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/BaseDatos.h"
#include "ui/BusyPointer.h"
#include "ui/RecordSource.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace torvel;
using torvel::test::ScriptedPrompts;
using torvel::test::TestData;

namespace {

const QString kParejas = Schema::parejasFile;
// This is the window title; searchLoop is given it explicitly, so its questions and closing
// message are expected under it.
const QString kTitle = QStringLiteral("Pájaros de prueba");

// A window with the birds source and its breeder box; birds "item R 0".
struct Form {
    QWidget window;
    RecordSource* source = new RecordSource(&window);
    QLineEdit* criador = new QLineEdit(&window);

    Form(TestData& data, int birds)
    {
        window.setWindowTitle(kTitle);
        // Bird r gets the values "item r 0", "item r 1" and "item r 2"; the first is what
        // storedBreeders later reads back as Criador.
        for (int r = 0; r < birds; ++r)
            data.addBird(QStringLiteral("item %1 0").arg(r), QStringLiteral("item %1 1").arg(r),
                         QStringLiteral("item %1 2").arg(r));
        source->bind(criador, QStringLiteral("Criador"));
        source->setDatabaseName(data.path(kParejas));
        source->setRecordSource(QStringLiteral("pajaros"));
        // The source is bound to the box, pointed at the file and table, and then refreshed so
        // that the recordset is read and the box shows the current record.
        source->refresh();
    }

    // Zero-based index of the current record, so 1 is the second bird; after deleting the only
    // record it is -1.
    int position() const { return source->recordset().absolutePosition(); }
};

// Reads Criador straight from the file in Id_pajaro order, independently of the source's
// recordset, so a test sees what was actually stored and not only what the form shows.
QStringList storedBreeders(TestData& data)
{
    QStringList breeders;
    for (const auto& row : data.rows(kParejas, QStringLiteral("SELECT Criador FROM pajaros ORDER BY Id_pajaro")))
        breeders << row.value(QStringLiteral("Criador")).toString();
    return breeders;
}

} // namespace

class tst_BaseDatos : public QObject {
    Q_OBJECT
private slots:
    void cancelledDeleteChangesNothing();
    void deleteOnOk_data();
    void deleteOnOk();
    void guardarNuevoLeavesTheNewRecordLast();
    void movesStayAtEitherEnd_data();
    void movesStayAtEitherEnd();
    void runCommandShowsTheError();
    void searchLoop_data();
    void searchLoop();
};

void tst_BaseDatos::cancelledDeleteChangesNothing()
{
    TestData data;
    Form form(data, 3);
    // The test moves to the second record and types into the box without saving; answering Cancel
    // must leave the position, the unsaved text and the stored rows unchanged.
    form.source->moveNext();
    form.criador->setText(QStringLiteral("sin guardar"));

    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Desea eliminar este registro"), Prompts::Answer::Cancel,
                          QStringLiteral("Registro, ELIMINAR"), Prompts::Icon::Question);
    BaseDatos::EliminarRegistro(&form.window, *form.source);

    QVERIFY(prompts.allShown());
    // The delete confirmation offers OK and Cancel, not Yes and No.
    QCOMPARE(prompts.messages().first().buttons, Prompts::Buttons::OkCancel);
    QCOMPARE(form.position(), 1);
    QCOMPARE(form.criador->text(), QStringLiteral("sin guardar"));
    QCOMPARE(storedBreeders(data), (QStringList{"item 0 0", "item 1 0", "item 2 0"}));
}

void tst_BaseDatos::deleteOnOk_data()
{
    QTest::addColumn<int>("birds");
    QTest::addColumn<int>("at");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("shown"); // the current record afterwards

    // Deleting index 1 of three leaves two records; the source is re-read and moved to the last
    // one, index 1, which shows "item 2 0".
    QTest::newRow("middle of three") << 3 << 1 << QStringList{"item 0 0", "item 2 0"} << "item 2 0";
    QTest::newRow("last of three") << 3 << 2 << QStringList{"item 0 0", "item 1 0"} << "item 1 0";
    // Deleting the only record leaves an empty recordset, position 0 - 1 = -1, and an empty box.
    QTest::newRow("the only record") << 1 << 0 << QStringList{} << "";
}

// OK deletes, re-reads and shows the last record; deleting the only record
// leaves an empty source and no other message.
void tst_BaseDatos::deleteOnOk()
{
    QFETCH(int, birds);
    QFETCH(int, at);
    QFETCH(QStringList, left);
    QFETCH(QString, shown);

    TestData data;
    Form form(data, birds);
    form.source->move(at);

    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Desea eliminar este registro"), Prompts::Answer::Ok,
                          QStringLiteral("Registro, ELIMINAR"), Prompts::Icon::Question);
    BaseDatos::EliminarRegistro(&form.window, *form.source);

    QVERIFY(prompts.allShown());
    // Exactly one prompt is shown: the delete adds no message of its own, even when the table ends
    // up empty.
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(storedBreeders(data), left);
    QCOMPARE(form.source->recordset().recordCount(), left.size());
    QCOMPARE(form.position(), int(left.size()) - 1);
    QCOMPARE(form.criador->text(), shown);
}

void tst_BaseDatos::guardarNuevoLeavesTheNewRecordLast()
{
    TestData data;
    Form form(data, 2);
    QStringList repositions;
    // Logs the box's text at every reposition signal, so the list records each move the commands
    // make, in sequence.
    connect(form.source, &RecordSource::reposition, &form.window,
            [&] { repositions << form.criador->text(); });

    BaseDatos::NuevoRegistro(*form.source);
    // NuevoRegistro gives the source the caption "Nuevo" and clears the bound box before anything
    // is typed.
    QCOMPARE(form.source->caption(), QStringLiteral("Nuevo"));
    QCOMPARE(form.criador->text(), QString());
    form.criador->setText(QStringLiteral("nuevo"));
    BaseDatos::GuardarNuevo(*form.source);

    QCOMPARE(storedBreeders(data), (QStringList{"item 0 0", "item 1 0", "nuevo"}));
    // The saved record comes after the two existing birds, at index 2, and the source is left on
    // it.
    QCOMPARE(form.position(), 2);
    QCOMPARE(form.source->recordset().recordCount(), 3);
    QCOMPARE(form.criador->text(), QStringLiteral("nuevo"));
    // add new, re-read (first record), last record.
    QCOMPARE(repositions, (QStringList{"", "item 0 0", "nuevo"}));
}

void tst_BaseDatos::movesStayAtEitherEnd_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("end");

    // Moves past either end stay put: "next" from index 2 of three stays at 2, and "previous" from
    // 0 stays at 0; the remaining rows check the ordinary moves.
    QTest::newRow("next on the last") << 2 << "next" << 2;
    QTest::newRow("previous on the first") << 0 << "previous" << 0;
    QTest::newRow("next") << 0 << "next" << 1;
    QTest::newRow("previous") << 2 << "previous" << 1;
    QTest::newRow("first") << 2 << "first" << 0;
    QTest::newRow("last") << 0 << "last" << 2;
}

void tst_BaseDatos::movesStayAtEitherEnd()
{
    QFETCH(int, at);
    QFETCH(QString, command);
    QFETCH(int, end);

    TestData data;
    Form form(data, 3);
    form.source->move(at);
    if (command == "next")
        BaseDatos::RegistroSiguiente(*form.source);
    else if (command == "previous")
        BaseDatos::RegistroAnterior(*form.source);
    else if (command == "first")
        BaseDatos::PrimerRegistro(*form.source);
    else
        BaseDatos::UltimoRegistro(*form.source);

    QCOMPARE(form.position(), end);
    // The box must follow the new position, so a stale value fails here even when the index is
    // right.
    QCOMPARE(form.criador->text(), QStringLiteral("item %1 0").arg(end));
}

// A command refused by the source shows the store's description under the
// program's title, not the window's caption, and nothing ends.
void tst_BaseDatos::runCommandShowsTheError()
{
    // The program's display name is the title the error message must carry, unlike kTitle on the
    // window.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pájaros"));
    TestData data;
    Form form(data, 0);
    QString description;
    // With no birds, moveFirst throws a DataError; its description is kept to compare with the
    // message that runCommand shows.
    try {
        form.source->moveFirst();
    } catch (const DataError& e) {
        description = e.description();
    }
    QVERIFY(!description.isEmpty());

    // The failed move raised Validate (the hourglass) and no Reposition:
    // the message and what follows it have the normal pointer.
    ScriptedPrompts prompts;
    prompts.expectMessage(description, Prompts::Answer::Ok, QStringLiteral("Pájaros"));
    BaseDatos::runCommand(&form.window, [&] {
        BusyPointer::wait();
        BaseDatos::PrimerRegistro(*form.source);
    });
    QVERIFY(prompts.allShown());
    QVERIFY(!QGuiApplication::overrideCursor());

    // A command that succeeds shows no message, and the busy pointer set by BusyPointer::wait is
    // still cleared when runCommand returns.
    BaseDatos::runCommand(&form.window, [] { BusyPointer::wait(); });
    QCOMPARE(prompts.messages().size(), 1);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_BaseDatos::searchLoop_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QList<int>>("answers"); // 1 Yes, 0 No, one per record found
    QTest::addColumn<int>("position");       // where the source stands at the end
    QTest::addColumn<QString>("last");       // the closing message; empty: none
    QTest::addColumn<bool>("silentNo");      // SearchEnd::WhenNoMoreFound

    const QString end = QStringLiteral("No se encontraron mas datos. Fin de la busqueda");
    // This matches birds 1 and 3 of five, so at most two records are found: answering Yes to both
    // ends at position 3, and a No at the first stays at 1.
    const QString odd = QStringLiteral("Criador = 'item 1 0' or Criador = 'item 3 0'");
    QTest::newRow("yes until the end") << odd << QList<int>{1, 1} << 3 << end << false;
    QTest::newRow("no at the first") << odd << QList<int>{0} << 1 << end << false;
    // When nothing is found, no question is asked and the source stays on its first record,
    // position 0.
    QTest::newRow("nothing found") << QStringLiteral("Criador = 'nadie'") << QList<int>{} << 0 << end << false;
    QTest::newRow("no at the first, silent") << odd << QList<int>{0} << 1 << QString() << true;
    // With WhenNoMoreFound the closing message is dropped only when a No ended the search; running
    // out of matches, or finding none, still shows it.
    QTest::newRow("yes until the end, silent after a no") << odd << QList<int>{1, 1} << 3 << end << true;
    QTest::newRow("nothing found, silent after a no")
        << QStringLiteral("Criador = 'nadie'") << QList<int>{} << 0 << end << true;
    const QString unclosed = QStringLiteral("Criador = 'sin cerrar");
    QString refusal;
    try {
        // The unclosed quote is parsed here to obtain the store's own refusal text, so the
        // expected message follows whatever Dialect reports.
        Dialect::parseCriterion(unclosed, *Schema::findTable(QStringLiteral("pajaros")));
    } catch (const DataError& e) {
        refusal = QStringLiteral("No se puede buscar con esos datos: ") + e.description();
    }
    QVERIFY(!refusal.isEmpty());
    // A refused criterion asks nothing and leaves the source at 0, and its one message is the
    // refusal with the prefix above.
    QTest::newRow("refused") << unclosed << QList<int>{} << 0 << refusal << false;
}

// Each record found runs the window's own step and asks whether to go on;
// the loop ends with one message, the store's refusal included, unless the
// user's No ends a search that says nothing then.
void tst_BaseDatos::searchLoop()
{
    QFETCH(QString, criterion);
    QFETCH(QList<int>, answers);
    QFETCH(int, position);
    QFETCH(QString, last);
    QFETCH(bool, silentNo);

    TestData data;
    Form form(data, 5);
    const QString question = QStringLiteral("¿Seguir?");
    ScriptedPrompts prompts;
    // One Yes/No question is expected for each record found, then the closing message if there is
    // one, all under kTitle.
    for (int a : answers)
        prompts.expectMessage(question, a ? Prompts::Answer::Yes : Prompts::Answer::No, kTitle);
    if (!last.isEmpty())
        prompts.expectMessage(last, Prompts::Answer::Ok, kTitle);
    QStringList shown;
    BaseDatos::searchLoop(&form.window, *form.source, criterion, question, kTitle,
                          [&] { shown << form.criador->text(); },
                          silentNo ? BaseDatos::SearchEnd::WhenNoMoreFound : BaseDatos::SearchEnd::Always);

    QCOMPARE(form.position(), position);
    // The window's own step runs once for each record found.
    QCOMPARE(shown.size(), answers.size());
    QVERIFY(prompts.allShown());
    if (!answers.isEmpty()) {
        // The first match is bird 1, whose breeder is "item 1 0".
        QCOMPARE(shown.first(), QStringLiteral("item 1 0"));
        QCOMPARE(prompts.messages().first().buttons, Prompts::Buttons::YesNo);
    }
}

QTEST_MAIN(tst_BaseDatos)
#include "tst_basedatos.moc"
