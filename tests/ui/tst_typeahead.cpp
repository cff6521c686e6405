// Look-ups through hidden boxes and the type-ahead completion made of them:
// what is found, what is selected, the shared skip, and a criterion the
// store refuses, which is only an answer.

#include "store/Schema.h"
#include "support/TestData.h"
#include "ui/LookUp.h"
#include "ui/RecordSource.h"
#include "ui/TypeAhead.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace torvel;
using torvel::test::TestData;

// Tests type-ahead completion over a lookup whose hidden box is bound to Licencia, and tests the
// hidden boxes themselves. Each completion row fills a breeders file with the licences AB12 and
// AC30 and types into a separate box. It then calls complete with a criterion and checks the
// outcome, the box's text and selection, and the shared skip flag. The metatype declaration lets
// TypeAhead::Outcome be a data-table column. lookUpBoxes checks what addBox makes, and what find
// reports before and after the source is opened.
Q_DECLARE_METATYPE(TypeAhead::Outcome)

class tst_TypeAhead : public QObject {
    Q_OBJECT
private slots:
    void completion_data();
    void completion();
    void lookUpBoxes();
};

void tst_TypeAhead::completion_data()
{
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<TypeAhead::Outcome>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("skipAfter");

    using O = TypeAhead::Outcome;
    // Typed "a" reaches AB12 first: the box takes the whole licence and selects the untyped tail
    // "B12". Skip ends true.
    QTest::newRow("first match") << false << "a" << "Licencia Like 'a*'" << O::Completed << "AB12" << "B12" << true;
    QTest::newRow("whole licence") << false << "AC30" << "Licencia Like 'AC30*'" << O::Completed << "AC30" << ""
                                   << true;
    // With skip already set, the box is left as typed and the flag is cleared, so only this one
    // completion is passed over.
    QTest::newRow("skipped") << true << "a" << "Licencia Like 'a*'" << O::Skipped << "a" << "" << false;
    QTest::newRow("no match") << false << "z" << "Licencia Like 'z*'" << O::NotFound << "z" << "" << false;
    // A criterion on a field the store refuses gives Failed as an outcome rather than an
    // exception, and leaves the box as typed.
    QTest::newRow("refused criterion") << false << "a" << "NoHay Like 'a*'" << O::Failed << "a" << "" << false;
}

void tst_TypeAhead::completion()
{
    QFETCH(bool, skip);
    QFETCH(QString, typed);
    QFETCH(QString, criterion);
    QFETCH(TypeAhead::Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(bool, skipAfter);

    TestData data;
    for (const char* licencia : {"AB12", "AC30"})
        data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", licencia}});
    QWidget form;
    RecordSource criadores(&form);
    const LookUp lookUp(&criadores);
    // The box is added before the source is opened. The TypeAhead takes the found licence from it.
    const QLineEdit* licencia = lookUp.addBox(&form, QStringLiteral("licencia"), QStringLiteral("Licencia"));
    criadores.setDatabaseName(data.path(Schema::criadoresFile));
    criadores.setRecordSource(QStringLiteral("criadores"));
    criadores.refresh();

    QLineEdit box(&form);
    box.setText(typed);
    // Skip is passed by address, so completion can read and reset the test's own flag, which the
    // last check compares.
    const TypeAhead typeAhead(lookUp, licencia, &skip);
    QCOMPARE(typeAhead.complete(&box, criterion), outcome);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.selectedText(), selected);
    QCOMPARE(skip, skipAfter);
}

// The hidden boxes show the record found and take no typing.
void tst_TypeAhead::lookUpBoxes()
{
    TestData data;
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AB12"}, {"Nombre", "Luis"}});
    // A licence with an apostrophe. Its criterion below doubles the quote: 'O''B-1'.
    data.insert(Schema::criadoresFile, "Criadores", {{"Licencia", "O'B-1"}, {"Nombre", "Sean"}});
    QWidget form;
    RecordSource criadores(&form);
    const LookUp lookUp(&criadores);
    QLineEdit* nombre = lookUp.addBox(&form, QStringLiteral("nombre"), QStringLiteral("Nombre"));
    QVERIFY(nombre->isReadOnly());
    QVERIFY(nombre->isHidden());
    QCOMPARE(nombre->objectName(), QStringLiteral("nombre"));
    // Before setDatabaseName and refresh there is nothing to search, so find answers Failed rather
    // than NotFound.
    QCOMPARE(lookUp.find(QStringLiteral("Licencia='AB12'")), LookUp::Outcome::Failed); // not open yet

    criadores.setDatabaseName(data.path(Schema::criadoresFile));
    criadores.setRecordSource(QStringLiteral("criadores"));
    criadores.refresh();
    QCOMPARE(lookUp.find(QStringLiteral("Licencia='O''B-1'")), LookUp::Outcome::Found);
    QCOMPARE(nombre->text(), QStringLiteral("Sean"));
    QCOMPARE(lookUp.find(QStringLiteral("Licencia='XX'")), LookUp::Outcome::NotFound);
    // A miss leaves the hidden box showing the last record found.
    QCOMPARE(nombre->text(), QStringLiteral("Sean"));
}

QTEST_MAIN(tst_TypeAhead)
#include "tst_typeahead.moc"
