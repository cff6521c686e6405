#pragma once

// Hostile text in a keeper of a key table (breeders, varieties): the find
// dialog's text and the key box, the two whose text goes into a statement.
// Shared by the tests of both keepers; W is the keeper's window.

#include "store/Schema.h"
#include "support/Gui.h"
#include "support/HostileText.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/FindDialog.h"

#include <QLineEdit>
#include <QTest>

namespace torvel::test {

struct KeeperTable {
    QString file;
    QString table;
    QString keyField;
    QString birdField;    // the field of pajaros that names a key
    QString duplicate;    // the refusal of a key given already; %1 the key
    QString subject;      // what the delete question calls the record; %1 the key
};

inline QStringList storedKeys(TestData& data, const KeeperTable& t)
{
    QStringList keys;
    for (const QVariantMap& row :
         data.rows(t.file, QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid").arg(t.keyField, t.table)))
        keys << row.value(t.keyField).toString();
    return keys;
}

// The window opens on the last of "Zeta" and the text, and looks for the
// text: the search begins after the record shown and goes round to the
// first. The keys that begin with the text, as "like" reads the user's
// wildcards, are "Zeta" for a wildcard and the text's own record otherwise.
template <typename W>
void checkKeeperFind(const KeeperTable& t, const QString& text, bool wildcard)
{
    TestData data;
    data.insert(t.file, t.table, {{t.keyField, QStringLiteral("Zeta")}});
    data.insert(t.file, t.table, {{t.keyField, text}});
    auto w = openWindow<W>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QLineEdit* clave = child<QLineEdit>(w.get(), "txtFields_1");
    QCOMPARE(clave->text(), text);
    const auto before = storedRecords(data);

    ScriptedPrompts prompts; // found: no message
    auto dialog = whenModal<FindDialog>([&](FindDialog* d) {
        paste(child<QLineEdit>(d, "txtBuscar"), text);
        QTest::keyClick(child<QLineEdit>(d, "txtBuscar"), Qt::Key_Return);
    });
    QVERIFY(trigger(*w, "Search"));
    QVERIFY(dialog->done());
    QCOMPARE(clave->text(), wildcard ? QStringLiteral("Zeta") : text);
    QCOMPARE(storedRecords(data), before);
}

// Beside "Zeta" a new record keyed with the text is stored (no other key
// equals it); the delete question counts the one bird that names it and
// not the other; a second record with the same key is refused until its
// key is mended.
template <typename W>
void checkKeeperKey(const KeeperTable& t, const QString& text)
{
    TestData data;
    data.insert(t.file, t.table, {{t.keyField, QStringLiteral("Zeta")}});
    data.insert(Schema::parejasFile, QStringLiteral("pajaros"), {{t.birdField, text}});
    data.insert(Schema::parejasFile, QStringLiteral("pajaros"), {{t.birdField, QStringLiteral("Zeta")}});
    auto w = openWindow<W>();
    QVERIFY(w);
    QVERIFY(activate(w.get()));
    QLineEdit* clave = child<QLineEdit>(w.get(), "txtFields_1");

    {
        ScriptedPrompts prompts; // stored without a word
        QVERIFY(trigger(*w, "Nuevo"));
        paste(clave, text);
        QVERIFY(trigger(*w, "Actualizar"));
    }
    QCOMPARE(storedKeys(data, t), (QStringList{QStringLiteral("Zeta"), text}));

    QVERIFY(trigger(*w, "mnuLast"));
    QCOMPARE(clave->text(), text);
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(t.subject.arg(text)
                                  + QStringLiteral(" figura todavía en 1 pájaro, que no se modifican.\n"
                                                   "¿Desea eliminar este registro de todas formas?"),
                              Prompts::Answer::No);
        QVERIFY(trigger(*w, "Eliminar"));
        QVERIFY(prompts.allShown());
    }
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(t.duplicate.arg(text));
        QVERIFY(trigger(*w, "Nuevo"));
        paste(clave, text);
        QVERIFY(trigger(*w, "Actualizar"));
        QVERIFY(prompts.allShown());
    }
    QCOMPARE(storedKeys(data, t), (QStringList{QStringLiteral("Zeta"), text}));
    // Mended, it is stored.
    {
        ScriptedPrompts prompts;
        paste(clave, QStringLiteral("Nueva"));
        QVERIFY(trigger(*w, "Actualizar"));
    }
    QCOMPARE(storedKeys(data, t), (QStringList{QStringLiteral("Zeta"), text, QStringLiteral("Nueva")}));
    QCOMPARE(data.scalar(Schema::parejasFile, QStringLiteral("SELECT count(*) FROM pajaros")).toInt(), 2);
}

} // namespace torvel::test
