#pragma once

// A window built on the table window layer (the address book, the two
// keepers) loading over a data file that is damaged, foreign or out of
// reach: its own message for each, nothing crashes, nothing is written.
// Shared by the tests of those programs; W is the program's window.

#include "support/DamagedFiles.h"
#include "support/OrdinaryUser.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/RecordSource.h"

#include <QLineEdit>
#include <QTest>

namespace torvel::test {

// The row's case (columns "damage" and "file", as addDamagedRows gives
// them), dataFile's table holding two records, "Primero" and "Segundo" in
// field, the window's first box.
template <class W>
void checkTableWindowLoad(const QString& dataFile, const QString& table, const QString& field)
{
    TORVEL_FETCH_DAMAGED(damaged, file);

    TestData data;
    data.insert(dataFile, table, {{field, QStringLiteral("Primero")}});
    data.insert(dataFile, table, {{field, QStringLiteral("Segundo")}});
    QString shown;
    checkDamagedLoad(
        damaged, file, data,
        [](int number, const QString& description) {
            return QStringLiteral("Error inesperado: ") + QString::number(number) + QLatin1Char('-') + description;
        },
        [&] {
            // After a failure other than a cancelled search for the file
            // the window stays open, without its record source.
            auto w = openWindow<W>();
            if (w)
                shown = child<QLineEdit>(w.get(), "txtFields_1")->text();
            return w && child<RecordSource>(w.get(), "Data1")->isOpen();
        });
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(shown, QStringLiteral("Segundo"));
}

} // namespace torvel::test
