#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class QLineEdit;

namespace torvel::test {

class TestData;

// Text a careless or hostile user may type into a box whose text goes into
// a statement: quotes, an injection, the wildcards of the suite's "like"
// and of SQL's, brackets, a statement separator, very long text and control
// characters. Adds the columns "text" (QString) and "wildcard" (bool: in a
// "like" that takes the user's wildcards, the text matches every record
// that holds some text), one row per text.
void addHostileRows();

// Pastes text into a box as Ctrl+V does: it replaces the box's text in one
// change, cut to the box's maximum length.
void paste(QLineEdit* box, const QString& text);

// Every row of every table of the three files, by "file/table", in rowid
// order, to show that nothing stored has changed.
QMap<QString, QList<QVariantMap>> storedRecords(TestData& data);

} // namespace torvel::test
