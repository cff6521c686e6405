// PAJAROS started on a damaged parejas.mdb: besides its message, it offers
// the newest copy that passes the integrity check; taken, the register
// opens on it and the damaged file is kept aside; refused, nothing changes.

#include "Ventana.h"
#include "store/DataCopies.h"
#include "store/Schema.h"
#include "support/ScriptedPrompts.h"
#include "support/StoppedTool.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

// Builds a data directory with TestData, damages parejas.mdb by cutting it short, and opens the
// register against the messages scripted in ScriptedPrompts; abrirRegistro returns null when the
// register does not open. oferta takes or refuses the copy offered at start. The other two tests
// first stop the torvel-datos tool through killToolAt, at a named point of a restore or of the
// daily copy, and check that the next start completes the restore or still offers the copy.
// contents reads a whole file, giving an empty array when it cannot be opened, and write replaces
// a file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper on failure and the test goes on; a file that would not open
// stays unwritten.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class tst_CopiaAlArrancar : public QObject {
    Q_OBJECT

private slots:
    void oferta_data();
    void oferta();
    void restauracionInterrumpida();
    void copiaDelDiaInterrumpida();
};

void tst_CopiaAlArrancar::oferta_data()
{
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("taken") << true;
    QTest::newRow("refused") << false;
}

void tst_CopiaAlArrancar::oferta()
{
    // The 1 May copy holds bird 1. The 2 May copy holds birds 1 and 2 but is cut to 1024 bytes.
    // Bird 3 is then saved and the main file cut to half its size. The healthy copy offered is
    // therefore 1 May's, and taking it leaves one bird, ring 1.
    QFETCH(bool, aceptar);
    TestData data;
    const DataCopies copies(data.dir());
    data.addBird(u"A"_s, u"1"_s, u"2024"_s);
    copies.makeDaily(QDate(2026, 5, 1));
    data.addBird(u"A"_s, u"2"_s, u"2024"_s);
    copies.makeDaily(QDate(2026, 5, 2));
    // The newest copy is damaged too: the one offered is the one before.
    const QString newest = copies.folderOf(QDate(2026, 5, 2)) + u"/parejas.mdb"_s;
    write(newest, contents(newest).left(1024));
    data.addBird(u"A"_s, u"3"_s, u"2024"_s);
    const QByteArray whole = contents(data.path(Schema::parejasFile));
    const QByteArray damaged = whole.left(whole.size() / 2);
    write(data.path(Schema::parejasFile), damaged);

    ScriptedPrompts prompts;
    // In both rows the damage message comes first, before the offer with its question icon.
    prompts.expectMessage(u"Error inesperado: 3049 La base de datos 'parejas.mdb' está dañada."_s);
    prompts.expectMessage(u"Hay una copia sana de parejas.mdb del 01/05/2026, hecha al cerrar un programa tras "
                          "guardar.\n\n¿Desea ponerla en lugar del archivo dañado? Se perderá lo guardado después de "
                          "esa copia; el archivo dañado se guardará aparte en la carpeta de las copias."_s,
                          aceptar ? Prompts::Answer::Yes : Prompts::Answer::No, QString(), Prompts::Icon::Question);
    if (aceptar)
        prompts.expectMessage(u"Se ha puesto la copia del 01/05/2026 en lugar de parejas.mdb. El archivo dañado se ha "
                              "guardado en %1."_s.arg(QDir::toNativeSeparators(copies.folder())));
    // A refused copy gives no register, and the damaged bytes must be left untouched.
    auto w = abrirRegistro();
    QVERIFY(prompts.allShown());
    if (!aceptar) {
        QVERIFY(!w);
        QCOMPARE(contents(data.path(Schema::parejasFile)), damaged);
        return;
    }
    QVERIFY(w);
    QCOMPARE(dbfPajaros(*w)->caption(), u"Registro: 1 de 1"_s);
    QCOMPARE(txtAnilla(*w)->text(), u"1"_s);
    // Exactly one folder whose name starts with antes-de-restaurar- is made in the copies folder,
    // and it holds the damaged file byte for byte.
    const QStringList aside = QDir(copies.folder()).entryList({u"antes-de-restaurar-*"_s}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contents(copies.folder() + u'/' + aside.first() + u"/parejas.mdb"_s), damaged);
}

// torvel-datos restaurar killed between two files: PAJAROS, started next,
// finishes the restore before it opens the data, says so, and shows the
// copy's birds.
void tst_CopiaAlArrancar::restauracionInterrumpida()
{
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2024"_s);
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.path() + u"/copia"_s;
    DataCopies(data.dir()).makeInto(copy);
    data.addBird(u"A"_s, u"2"_s, u"2024"_s);
    // killToolAt returns an empty string when the tool was stopped at the named point; otherwise
    // QVERIFY2 prints the text it returned.
    const QString killed = killToolAt({u"restaurar"_s, data.dir(), copy}, u"restaurar-entre-archivos"_s);
    QVERIFY2(killed.isEmpty(), qPrintable(killed));
    // Where the files there were went, as the note of the restore says.
    const QString note = QString::fromUtf8(contents(data.dir() + u"/copias/restauracion-en-curso"_s));
    // The folder is the text after the first aparte= in the note, up to the end of that line.
    const QString aside = note.section(u"aparte="_s, 1).section(u'\n', 0, 0);
    QVERIFY2(!aside.isEmpty(), qPrintable(note));

    ScriptedPrompts prompts;
    prompts.expectMessage(u"Se ha terminado de restaurar la copia '%1', que se interrumpió a medias; los archivos que "
                          "había están en '%2'."_s.arg(copy, aside),
                          Prompts::Answer::Ok, QString(), Prompts::Icon::Information);
    auto w = abrirRegistro();
    QVERIFY(prompts.allShown());
    QVERIFY(w);
    QCOMPARE(dbfPajaros(*w)->caption(), u"Registro: 1 de 1"_s);
    // The note is gone once the restore is finished, and the aside folder holds the three data
    // files that were there before.
    QVERIFY(!QFileInfo::exists(data.dir() + u"/copias/restauracion-en-curso"_s));
    QCOMPARE(QDir(aside).entryList({u"*.mdb"_s}, QDir::Files),
             (QStringList{u"criadores.mdb"_s, u"parejas.mdb"_s, u"variedad.mdb"_s}));
}

// The copy of the day killed between its two renames, then parejas.mdb
// damaged: the copy of the day is still offered at start.
void tst_CopiaAlArrancar::copiaDelDiaInterrumpida()
{
    TestData data;
    data.addBird(u"A"_s, u"1"_s, u"2024"_s);
    QProcess first;
    // A first run of the copy completes and makes today's copy with bird 1; the second run, made
    // after bird 2 is saved, is stopped between its renames.
    first.start(toolPath(), {u"copia"_s, data.dir()});
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    data.addBird(u"A"_s, u"2"_s, u"2024"_s);
    const QString killed = killToolAt({u"copia"_s, data.dir()}, u"copia-entre-renombres"_s);
    QVERIFY2(killed.isEmpty(), qPrintable(killed));
    const QByteArray whole = contents(data.path(Schema::parejasFile));
    write(data.path(Schema::parejasFile), whole.left(whole.size() / 2));

    ScriptedPrompts prompts;
    prompts.expectMessage(u"Error inesperado: 3049 La base de datos 'parejas.mdb' está dañada."_s);
    // Both copy runs fall on the current day, so the offer names today's date as dd/MM/yyyy;
    // answering No leaves no register.
    prompts.expectMessage(u"Hay una copia sana de parejas.mdb del %1, hecha al cerrar un programa tras "
                          "guardar.\n\n¿Desea ponerla en lugar del archivo dañado? Se perderá lo guardado después de "
                          "esa copia; el archivo dañado se guardará aparte en la carpeta de las copias."_s
                              .arg(QDate::currentDate().toString(u"dd/MM/yyyy"_s)),
                          Prompts::Answer::No, QString(), Prompts::Icon::Question);
    auto w = abrirRegistro();
    QVERIFY(prompts.allShown());
    QVERIFY(!w);
}

QTEST_MAIN(tst_CopiaAlArrancar)
#include "tst_copiaalarrancar.moc"
