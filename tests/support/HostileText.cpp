/*
 * Supplies the data-driven tests with their hostile rows, a paste that swaps a box's whole text,
 * and a snapshot of every stored row, taken before and after acting to show that nothing changed.
 */
#include "support/HostileText.h"

#include "store/Schema.h"
#include "support/TestData.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace torvel::test {

void addHostileRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wildcard");
    QTest::newRow("apostrophe in a name") << u"O'Brien"_s << false;
    QTest::newRow("lone apostrophe") << u"'"_s << false;
    QTest::newRow("injection") << u"' or '1'='1"_s << false;
    // Only the star and the question mark are marked as wildcards; percent and underscore, SQL's
    // own, are expected to find only their own record.
    QTest::newRow("star") << u"*"_s << true;
    QTest::newRow("question mark") << u"?"_s << true;
    QTest::newRow("open bracket") << u"["_s << false;
    QTest::newRow("double quote") << u"\""_s << false;
    QTest::newRow("semicolon") << u";"_s << false;
    QTest::newRow("percent") << u"%"_s << false;
    QTest::newRow("underscore") << u"_"_s << false;
    // The six characters of "Largo " plus 4994 x's make 5000.
    QTest::newRow("5000 characters") << (u"Largo "_s + QString(4994, u'x')) << false;
    QTest::newRow("tab") << u"a\tb"_s << false;
    QTest::newRow("control character 1") << u"a\x01z"_s << false;
    QTest::newRow("delete character") << u"a\x7fz"_s << false;
}

void paste(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes the insert replace the old text in a single edit.
    box->selectAll();
    box->insert(text);
}

QMap<QString, QList<QVariantMap>> storedRecords(TestData& data)
{
    QMap<QString, QList<QVariantMap>> all;
    // Keyed "file/table" and read in rowid order, so two snapshots compare equal only when every
    // row is unchanged and in the same place.
    for (const TableDef& table : Schema::tables())
        all.insert(table.file + u'/' + table.name,
                   data.rows(table.file, u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(table.name)));
    return all;
}

} // namespace torvel::test
