// How a table falls on pages: rows per page from the room the heading,
// the column heads and the foot leave, and the totals with the closing on
// the last page when they fit under its rows, else on a page of their own.

#include "print/Document.h"
#include "print/PagedTable.h"

#include <QTest>

using namespace torvel;

class tst_PagedTable : public QObject {
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void fileNamePart_data();
    void fileNamePart();
};

void tst_PagedTable::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("area");
    QTest::addColumn<QStringList>("expected"); // "first+count", "*" when the totals come on it

    // Area 100 mm: 75 mm of room under a 10 mm heading, the heads and the
    // foot; 13 rows of 5.6 mm; the totals and a 10 mm closing take 17.1 mm.
    QTest::newRow("no rows") << 0 << 100.0 << QStringList{"0+0*"};
    QTest::newRow("one row") << 1 << 100.0 << QStringList{"0+1*"};
    QTest::newRow("totals just fit") << 10 << 100.0 << QStringList{"0+10*"};
    QTest::newRow("totals just miss") << 11 << 100.0 << QStringList{"0+11", "11+0*"};
    QTest::newRow("a full page") << 13 << 100.0 << QStringList{"0+13", "13+0*"};
    QTest::newRow("one row over") << 14 << 100.0 << QStringList{"0+13", "13+1*"};
    QTest::newRow("three pages") << 30 << 100.0 << QStringList{"0+13", "13+13", "26+4*"};
    // A page with no room still takes a row, so that the table ends.
    QTest::newRow("no room") << 2 << 20.0 << QStringList{"0+1", "1+1", "2+0*"};
}

void tst_PagedTable::pages()
{
    QFETCH(int, rows);
    QFETCH(double, area);
    QFETCH(QStringList, expected);

    PagedTable table({{"A"}, {"B"}});
    table.setHeading(10, {});
    table.setClosing(10, {});
    for (int i = 0; i < rows; ++i)
        table.addRow({{QString::number(i)}, {"x"}});
    table.addTotal({{"Total"}, {QString::number(rows)}});
    QCOMPARE(table.rowHeight(), 5.6);

    QStringList got;
    for (const PagedTable::Page& p : table.pages(area))
        got << QStringLiteral("%1+%2%3").arg(p.first).arg(p.count).arg(p.end ? "*" : "");
    QCOMPARE(got, expected);
}

void tst_PagedTable::fileNamePart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::newRow("plain") << "AB12" << "AB12";
    QTest::newRow("accents kept") << "ÑA-Ó_1.5" << "ÑA-Ó_1.5";
    QTest::newRow("folder and blanks") << " 7/A B " << "7_A_B";
    QTest::newRow("quotes and stars") << "D'Or*?" << "D_Or__";
    QTest::newRow("no hidden file") << "..x" << "_.x";
    QTest::newRow("no parent folder") << ".." << "_.";
}

// A piece of a file name taken from the records never makes a folder, a
// hidden file or a name the file dialog cannot show.
void tst_PagedTable::fileNamePart()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QCOMPARE(Document::fileNamePart(text), part);
}

QTEST_GUILESS_MAIN(tst_PagedTable)
#include "tst_pagedtable.moc"
