// torvel-datos run as a real process over real files in a temporary folder.

#include "support/OrdinaryUser.h"
#include "support/OtherProcess.h"
#include "support/StoppedTool.h"
#include "support/TestData.h"

#include "store/DataCopies.h"
#include "store/DataError.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace torvel;
using torvel::test::TestData;

namespace {

// The outcome of one torvel-datos run: exitCode stays -1 when the process did not finish normally,
// and err then says why.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The same lookup as support/StoppedTool: TORVEL_BIN_DIR, else the bin folder beside the test's
// own folder.
QString toolPath()
{
    QString bin = qEnvironmentVariable("TORVEL_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + u"/../bin"_s;
    return bin + u"/torvel-datos"_s;
}

// Runs torvel-datos and keeps its exit code and both outputs as UTF-8. A run still going after
// timeoutMs (two minutes by default), or one that crashed, is killed and reported with exitCode
// -1.
Run datos(const QStringList& args, int timeoutMs = 120000)
{
    QProcess process;
    process.start(toolPath(), args);
    Run run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = u"torvel-datos did not finish: "_s + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers that
// need content check for it.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of a clutch's ring text: cut at every "|", the last piece only
// when it is not empty.
QStringList splitRings(const QString& text)
{
    // "A|B|C" gives three rows and "A|B|" two; "|" gives one empty row, and an empty text, split
    // into one empty piece, gives none.
    QStringList rows = text.split(u'|');
    if (rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies rows for the test of
// the same name, which reads them with QFETCH.
class tst_datos : public QObject {
    Q_OBJECT

private slots:
    void crearMakesTheThreeFilesOnce();
    void refusesWhenAnyFileExists_data();
    void refusesWhenAnyFileExists();
    void ejemploIsTheSameForTheSameSizes();
    void ejemploIsSound();
    void consulta_data();
    void consulta();
    void consanguinidadTable();
    void consanguinidadPair_data();
    void consanguinidadPair();
    void consanguinidadUnknownBird_data();
    void consanguinidadUnknownBird();
    void badInput_data();
    void badInput();
    void pipeNamedLikeADataFile_data();
    void pipeNamedLikeADataFile();
    void readsAReadOnlyFolder();
    void comprobar_data();
    void comprobar();
    void copiaYRestaurar();
    void restaurarConUnProgramaAbierto();
    void restaurarLaPropiaCarpeta_data();
    void restaurarLaPropiaCarpeta();
    void restaurarInterrumpido_data();
    void restaurarInterrumpido();
    void copiaDelDiaInterrumpida();
    void contrasenaDentroDeOtroValor_data();
    void contrasenaDentroDeOtroValor();
    void codigosDeSalidaEnLaAyuda();
};

void tst_datos::crearMakesTheThreeFilesOnce()
{
    QTemporaryDir tmp;
    // Two levels that do not exist yet, so crear has to make the parent folders too.
    const QString dir = tmp.path() + u"/nueva/datos"_s;

    const Run first = datos({u"crear"_s, dir});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.err.isEmpty(), qPrintable(first.err));
    // Each file's bytes after the first crear, to show that the refused second one leaves them
    // untouched.
    QHash<QString, QByteArray> before;
    for (const QString& file : Schema::fileNames()) {
        before[file] = contents(dir + u'/' + file);
        QVERIFY2(!before[file].isEmpty(), qPrintable(file));
    }
    // Tables and stored queries are there, and empty.
    auto parejas = Database::open(dir + u"/parejas.mdb"_s, true);
    // Stored queries are opened like tables; each must exist and give no rows.
    for (const QString& source : {u"parejas"_s, u"pajaros"_s, u"Machos"_s, u"hembras"_s}) {
        RecordSet records(parejas, source);
        records.requery();
        QCOMPARE(records.recordCount(), 0);
    }
    // This process's handle on parejas.mdb is closed before the tool runs again.
    parejas.reset();

    const Run second = datos({u"crear"_s, dir});
    // Exit 2 is a refused command: the second run finds criadores.mdb already there.
    QCOMPARE(second.exitCode, 2);
    QCOMPARE(second.err.trimmed(),
             u"torvel-datos: ya existe %1/criadores.mdb; no se modifica nada"_s.arg(dir));
    for (const QString& file : Schema::fileNames())
        QCOMPARE(contents(dir + u'/' + file), before[file]);
}

void tst_datos::refusesWhenAnyFileExists_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("existing");
    // Each command that makes files, against each data file in turn.
    for (const QString& command : {u"crear"_s, u"ejemplo"_s})
        for (const QString& file : Schema::fileNames())
            QTest::addRow("%s %s", qPrintable(command), qPrintable(file)) << command << file;
}

void tst_datos::refusesWhenAnyFileExists()
{
    QFETCH(QString, command);
    QFETCH(QString, existing);
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    QFile file(dir + u'/' + existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Not a database, so only the file's existence can make the tool refuse.
    file.write("no es una base de datos");
    file.close();

    const Run run = datos({command, dir});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.trimmed(), u"torvel-datos: ya existe %1/%2; no se modifica nada"_s.arg(dir, existing));
    // The refusal adds nothing: the folder keeps its one file, with its bytes.
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{existing});
    QCOMPARE(contents(dir + u'/' + existing), QByteArray("no es una base de datos"));
}

void tst_datos::ejemploIsTheSameForTheSameSizes()
{
    QTemporaryDir tmp;
    // Two folders made from the same sizes must hold the same data; the sizes are given once as a
    // separate value and once as --parejas=20.
    const QStringList dirs{tmp.path() + u"/uno"_s, tmp.path() + u"/dos"_s};
    for (const QString& dir : dirs) {
        const Run run = datos({u"ejemplo"_s, dir, u"--pajaros"_s, u"300"_s, u"--parejas=20"_s});
        QCOMPARE(run.exitCode, 0);
        // ejemplo writes a single summary line to standard output.
        QCOMPARE(run.out.count(u'\n'), 1); // the one-line summary
    }
    const QList<QStringList> sources{{u"criadores.mdb"_s, u"Aviarios"_s},
                                     {u"criadores.mdb"_s, u"Criadores"_s},
                                     {u"variedad.mdb"_s, u"Variedades"_s},
                                     {u"parejas.mdb"_s, u"parejas"_s},
                                     {u"parejas.mdb"_s, u"pajaros"_s}};
    for (const QStringList& source : sources) {
        const Run a = datos({u"consulta"_s, dirs[0], source[0], source[1]});
        const Run b = datos({u"consulta"_s, dirs[1], source[0], source[1]});
        QCOMPARE(a.exitCode, 0);
        // More than the header line, so the comparison covers real rows.
        QVERIFY2(a.out.count(u'\n') > 1, qPrintable(source[1]));
        QCOMPARE(a.out, b.out);
    }
}

// Parents older than their young and of the right sex, pairs made of birds
// that exist, and as many rings as young alive in every clutch.
void tst_datos::ejemploIsSound()
{
    // No files yet, because ejemplo refuses to write where any data file exists.
    TestData data(false);
    const Run run = datos({u"ejemplo"_s, data.dir(), u"--pajaros"_s, u"600"_s, u"--parejas"_s, u"30"_s});
    QCOMPARE(run.exitCode, 0);
    const QString parejas = Schema::parejasFile;

    QCOMPARE(data.scalar(parejas, u"SELECT count(*) FROM pajaros"_s).toInt(), 600);
    QCOMPARE(data.scalar(parejas, u"SELECT count(*) FROM parejas"_s).toInt(), 30);
    // A father must be an earlier bird, with a smaller Id_pajaro and EsMacho -1; the query counts
    // the birds whose As_macho breaks that, so 0 is expected. The next query does the same for
    // mothers with EsMacho 0.
    QCOMPARE(data.scalar(parejas, u"SELECT count(*) FROM pajaros p WHERE p.As_macho <> 0 AND NOT EXISTS "
                                  "(SELECT 1 FROM pajaros f WHERE f.Id_pajaro = p.As_macho "
                                  "AND f.EsMacho = -1 AND f.Id_pajaro < p.Id_pajaro)"_s).toInt(), 0);
    QCOMPARE(data.scalar(parejas, u"SELECT count(*) FROM pajaros p WHERE p.As_hembra <> 0 AND NOT EXISTS "
                                  "(SELECT 1 FROM pajaros m WHERE m.Id_pajaro = p.As_hembra "
                                  "AND m.EsMacho = 0 AND m.Id_pajaro < p.Id_pajaro)"_s).toInt(), 0);
    // Some birds have a known great-grandfather on the father's line.
    QVERIFY(data.scalar(parejas, u"SELECT count(*) FROM pajaros a JOIN pajaros b ON b.Id_pajaro = a.As_macho "
                                 "JOIN pajaros c ON c.Id_pajaro = b.As_macho "
                                 "JOIN pajaros d ON d.Id_pajaro = c.As_macho"_s).toInt() > 0);
    // Some birds have EsMacho 10, besides -1 and 0.
    QVERIFY(data.scalar(parejas, u"SELECT count(*) FROM pajaros WHERE EsMacho = 10"_s).toInt() > 0);
    // The filled files hold the same tables, indexes, triggers and queries
    // as new ones, and the counts they keep are the real ones.
    TestData fresh;
    for (const QString& file : Schema::fileNames()) {
        // sqlite_master holds every table, index, trigger and view with its SQL, so equal rows
        // mean the same schema as a fresh crear.
        const QString schema = u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s;
        QCOMPARE(data.rows(file, schema), fresh.rows(file, schema));
        // row_counts keeps a count per table; each must equal a real count(*) over that table.
        for (const QVariantMap& kept : data.rows(file, u"SELECT table_name, row_count FROM row_counts"_s)) {
            const QString table = kept[u"table_name"_s].toString();
            QCOMPARE(kept[u"row_count"_s].toInt(),
                     data.scalar(file, u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt());
        }
    }

    QHash<QString, QString> procede; // licence -> "Apellidos, Nombre"
    // The expected Procede text of a breeder: surnames, a comma, then the name.
    for (const QVariantMap& c : data.rows(Schema::criadoresFile, u"SELECT * FROM Criadores"_s))
        procede[c[u"Licencia"_s].toString()] = c[u"Apellidos"_s].toString() + u", "_s + c[u"Nombre"_s].toString();
    const QStringList aviarios = [&] {
        QStringList names;
        for (const QVariantMap& a : data.rows(Schema::criadoresFile, u"SELECT Nombre FROM Aviarios"_s))
            names << a[u"Nombre"_s].toString();
        return names;
    }();
    // The Id_pajaro of a pair's male or female, found by that side's breeder, ring and year
    // columns and by sex; invalid when no bird matches.
    const auto birdId = [&](const QVariantMap& pair, const QString& side, int sex) {
        return data.scalar(parejas, u"SELECT Id_pajaro FROM pajaros WHERE Criador = ? AND Anilla = ? AND Anyo = ? "
                                    "AND EsMacho = ?"_s,
                           {pair[side + u"_criador"_s], pair[side + u"_anilla"_s], pair[side + u"_anyo"_s], sex});
    };

    QSet<QString> seasons;
    int youngFound = 0;
    for (const QVariantMap& pair : data.rows(parejas, u"SELECT * FROM parejas ORDER BY rowid"_s)) {
        // Names the pair in failure messages.
        const QString where = u"pair %1 %2 %3"_s.arg(pair[u"Criador"_s].toString(), pair[u"Anyo"_s].toString(),
                                                      pair[u"Pareja"_s].toString());
        seasons << pair[u"Anyo"_s].toString();
        QVERIFY2(procede.contains(pair[u"Criador"_s].toString()), qPrintable(where));
        QVERIFY2(aviarios.contains(pair[u"Aviario"_s].toString()), qPrintable(where));
        // The male is looked up with EsMacho -1 and the female with 0, so a parent of the wrong
        // sex is not found and fails the next check.
        const QVariant male = birdId(pair, u"Macho"_s, -1);
        const QVariant female = birdId(pair, u"Hembra"_s, 0);
        QVERIFY2(male.isValid() && female.isValid(), qPrintable(where));
        QCOMPARE(pair[u"Macho_procede"_s].toString(), procede.value(pair[u"Macho_criador"_s].toString()));
        QCOMPARE(pair[u"Hembra_procede"_s].toString(), procede.value(pair[u"Hembra_criador"_s].toString()));

        // Seven clutch slots per pair; an empty date marks an unused slot.
        for (int n = 1; n <= 7; ++n) {
            const QString date = pair[u"Fecha_puesta%1"_s.arg(n)].toString();
            if (date.isEmpty())
                continue;
            QVERIFY2(QDate::fromString(date, u"dd/MM/yyyy"_s).isValid(), qPrintable(where + u' ' + date));
            const int eggs = pair[u"Huevos_puesta%1"_s.arg(n)].toString().toInt();
            const int clear = pair[u"Hueros_puesta%1"_s.arg(n)].toString().toInt();
            const int lost = pair[u"Bajas_puesta%1"_s.arg(n)].toString().toInt();
            // The generator's ranges: 3 to 6 eggs, at most 2 clear and at most 1 lost.
            QVERIFY2(eggs >= 3 && eggs <= 6 && clear >= 0 && clear <= 2 && lost >= 0 && lost <= 1, qPrintable(where));
            const QString ringText = pair[u"Anillas_puesta%1"_s.arg(n)].toString();
            const QStringList rings = ringText.isEmpty() ? QStringList() : splitRings(ringText);
            // One ring per young alive: 5 eggs, 1 clear and 1 lost must give 3 rings.
            QCOMPARE(rings.size(), eggs - clear - lost);
            for (const QString& ring : rings) {
                const QList<QVariantMap> young = data.rows(
                    parejas, u"SELECT As_macho, As_hembra FROM pajaros WHERE Criador = ? AND Anilla = ? AND Anyo = ?"_s,
                    {pair[u"Criador"_s], ring, pair[u"Anyo"_s]});
                // A ring names at most one bird of the pair's breeder and season. A ring with no
                // bird is allowed, but a bird that is found must have this pair's male and female
                // as parents.
                QVERIFY2(young.size() <= 1, qPrintable(where + u' ' + ring));
                if (young.isEmpty())
                    continue;
                ++youngFound;
                QCOMPARE(young[0][u"As_macho"_s], male);
                QCOMPARE(young[0][u"As_hembra"_s], female);
            }
        }
    }
    // The pairs cover exactly the seasons 2025 and 2026.
    QCOMPARE(seasons, (QSet<QString>{u"2025"_s, u"2026"_s}));
    QVERIFY(youngFound > 0);
}

void tst_datos::consulta_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("criterion"); // empty: none
    QTest::addColumn<QList<int>>("birds");  // the fixture's birds expected, in order

    const QString p = Schema::parejasFile;
    // The numbers are the Id_pajaro of consulta's four birds and also pick their expected lines
    // there.
    QTest::newRow("table") << p << u"pajaros"_s << QString() << QList<int>{1, 2, 3, 4};
    // Table names match without regard to case.
    QTest::newRow("table in another case") << p << u"PAJAROS"_s << QString() << QList<int>{1, 2, 3, 4};
    QTest::newRow("stored query") << p << u"Machos"_s << QString() << QList<int>{1, 3};
    // Ordered by Anyo, bird 4 (2023) comes before birds 1 and 2 (2024); bird 3 is of B-2 and left
    // out.
    QTest::newRow("statement with where and order")
        << p << u"SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'A-1') Order by pajaros.Anyo"_s << QString()
        << QList<int>{4, 1, 2};
    // Lower-case 'a-1' still finds A-1's two birds of 2024, 1 and 2.
    QTest::newRow("criterion") << p << u"pajaros"_s << u"Criador = 'a-1' and Anyo = '2024'"_s << QList<int>{1, 2};
    // EsMacho <> 0 keeps 4 (10) and 1 (-1), drops 2 (0) and keeps the statement's order.
    QTest::newRow("criterion over a statement in another order")
        << p << u"SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'A-1') Order by pajaros.Anyo"_s
        << u"EsMacho <> 0"_s << QList<int>{4, 1};
    // Of Machos' birds 1 and 3, only 3 is of 2023.
    QTest::newRow("criterion over a query") << p << u"Machos"_s << u"Anyo = '2023'"_s << QList<int>{3};
    QTest::newRow("criterion without match") << p << u"pajaros"_s << u"Criador = 'Z-9'"_s << QList<int>{};
    // An empty table prints its header line alone.
    QTest::newRow("empty table") << Schema::criadoresFile << u"Criadores"_s << QString() << QList<int>{};
}

void tst_datos::consulta()
{
    QFETCH(QString, file);
    QFETCH(QString, source);
    QFETCH(QString, criterion);
    QFETCH(QList<int>, birds);

    TestData data;
    // Notes that need quoting: a comma, double quotes, a line break.
    data.addBird(u"A-1"_s, u"1"_s, u"2024"_s, -1, 0, 0, u"Verde"_s, u"Buen cantor, muy manso"_s);
    data.addBird(u"A-1"_s, u"2"_s, u"2024"_s, 0, 1, 0, u"Agata"_s, u"Le llaman \"la Reina\""_s);
    data.addBird(u"B-2"_s, u"1"_s, u"2023"_s, -1, 0, 2, u"Isabela"_s, u"Primera línea\nsegunda línea"_s);
    data.addBird(u"A-1"_s, u"3"_s, u"2023"_s, 10, 0, 0, u"Timbrado español"_s, u""_s);
    // What each bird must print: a field with a comma, a double quote or a line break is quoted,
    // inner quotes are doubled, the line break stays inside the quotes, and the empty note is an
    // empty field.
    const QStringList lines{
        u"1,A-1,1,2024,Verde,-1,\"Buen cantor, muy manso\",0,0\n"_s,
        u"2,A-1,2,2024,Agata,0,\"Le llaman \"\"la Reina\"\"\",1,0\n"_s,
        u"3,B-2,1,2023,Isabela,-1,\"Primera línea\nsegunda línea\",0,2\n"_s,
        u"4,A-1,3,2023,Timbrado español,10,,0,0\n"_s,
    };

    QStringList args{u"consulta"_s, data.dir(), file, source};
    // Without a criterion the option is left off altogether.
    if (!criterion.isEmpty())
        args << u"--criterio"_s << criterion;
    const Run run = datos(args);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);

    // The header depends only on the file, since every parejas source here returns pajaros'
    // columns.
    QString expected = file == Schema::parejasFile
        ? u"Id_pajaro,Criador,Anilla,Anyo,Variedad,EsMacho,Observaciones,As_macho,As_hembra\n"_s
        : u"Licencia,Nombre,Apellidos\n"_s;
    // Ids start at 1, hence bird - 1.
    for (int bird : birds)
        expected += lines.at(bird - 1);
    QCOMPARE(run.out, expected);
}

namespace {

// Ids 1 to 11: two founders; their young C, D; E and F, young of C and D;
// G, young of E and F; H, of A and his daughter D; 9 and 10 each the
// father of the other; 11, young of 10.
void addInbredFamily(TestData& data)
{
    // Ids follow insertion order from 1, so later birds name their parents by these numbers.
    data.addBird(u"T"_s, u"1"_s, u"2020"_s, -1);
    // A ring with a comma, which the CSV output must quote.
    data.addBird(u"T"_s, u"2,5"_s, u"2020"_s, 0);
    data.addBird(u"T"_s, u"3"_s, u"2020"_s, -1, 1, 2);
    data.addBird(u"T"_s, u"4"_s, u"2020"_s, 0, 1, 2);
    data.addBird(u"T"_s, u"5"_s, u"2020"_s, -1, 3, 4);
    data.addBird(u"T"_s, u"6"_s, u"2020"_s, 0, 3, 4);
    data.addBird(u"T"_s, u"7"_s, u"2020"_s, -1, 5, 6);
    data.addBird(u"T"_s, u"8"_s, u"2020"_s, -1, 1, 4);
    data.addBird(u"T"_s, u"9"_s, u"2020"_s, -1);
    data.addBird(u"T"_s, u"10"_s, u"2020"_s, -1, 9, 0);
    // 9 gets its father only once 10 exists, since 10 is the young of 9; each is now the father of
    // the other.
    data.exec(Schema::parejasFile, u"UPDATE pajaros SET As_macho = 10 WHERE Id_pajaro = 9"_s);
    // 11 descends from the loop through 10, so it gets no coefficient either.
    data.addBird(u"T"_s, u"11"_s, u"2020"_s, 0, 10, 1);
}

// The loop as it must appear on standard error, shared by the table and pair tests.
const QString loopMessage =
    u"torvel-datos: bucle en la genealogía: el pájaro 9 (T|9|2020) tiene por padre o madre al pájaro 10 "
    "(T|10|2020), que desciende de él; los pájaros del bucle y sus descendientes quedan sin coeficiente\n"_s;

// Standard error without the progress lines a slow machine may add.
QString withoutProgress(QString err)
{
    // Removes each whole progress line of this form, whatever its two numbers, and leaves every
    // other line.
    return err.remove(QRegularExpression(u"^torvel-datos: consanguinidad: \\d+ de \\d+ pájaros\n"_s,
                                         QRegularExpression::MultilineOption));
}

} // namespace

// Worked out by hand: full sibs 1/4, the young of full sibs whose parents
// were full sibs 3/8, a father and his daughter 1/4; no F for the loop.
void tst_datos::consanguinidadTable()
{
    TestData data;
    addInbredFamily(data);
    const Run run = datos({u"consanguinidad"_s, data.dir()});
    QCOMPARE(run.exitCode, 0);
    // Each common ancestor adds (1/2)^(n1+n2+1) per path, times 1 plus its own F. For 5, parents 3
    // and 4 share 1 and 2 one generation up on each side: 1/8 each, 0.25 in all. For 8, father 1
    // is 0 and 1 generations away: 1/4. 9, 10 and 11 have an empty F.
    QCOMPARE(run.out, u"Id_pajaro,Criador,Anilla,Anyo,F\n"
                      "1,T,1,2020,0\n"
                      "2,T,\"2,5\",2020,0\n"
                      "3,T,3,2020,0\n"
                      "4,T,4,2020,0\n"
                      "5,T,5,2020,0.25\n"
                      "6,T,6,2020,0.25\n"
                      "7,T,7,2020,0.375\n"
                      "8,T,8,2020,0.25\n"
                      "9,T,9,2020,\n"
                      "10,T,10,2020,\n"
                      "11,T,11,2020,\n"_s);
    // The loop is reported on standard error, yet the table run still exits 0.
    QCOMPARE(withoutProgress(run.err), loopMessage);
}

void tst_datos::consanguinidadPair_data()
{
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // 3 and 4 are one generation up on each side: (1/2)^3 = 0.125 each. 1 and 2 reach 5 and 6 by
    // two paths each, through 3 then 4 or 4 then 3, each (1/2)^5, so 0.0625 each; 0.375 in all.
    QTest::newRow("young of full sibs whose parents were full sibs")
        << u"5"_s << u"6"_s
        << u"Macho: 5 (T|5|2020)\n"
           "Hembra: 6 (T|6|2020)\n"
           "Consanguinidad de la cría: 0.375 (37,5 %)\n"
           "Antepasados comunes (generación 1: padre o madre; 2: abuelo o abuela...):\n"
           "  3 (T|3|2020): generación 1 por el macho, 1 por la hembra; su F 0; aporta 0.125\n"
           "  4 (T|4|2020): generación 1 por el macho, 1 por la hembra; su F 0; aporta 0.125\n"
           "  1 (T|1|2020): generación 2 por el macho, 2 por la hembra; su F 0; aporta 0.0625\n"
           "  2 (T|2,5|2020): generación 2 por el macho, 2 por la hembra; su F 0; aporta 0.0625\n"_s
        << QString();
    // Generation 0 means the male is the ancestor himself. Four paths lead from 7 up to 1, through
    // 5 or 6 and then 3 or 4, each (1/2)^4, making 0.25.
    QTest::newRow("a founder and his inbred great-granddaughter")
        << u"1"_s << u"7"_s
        << u"Macho: 1 (T|1|2020)\n"
           "Hembra: 7 (T|7|2020)\n"
           "Consanguinidad de la cría: 0.25 (25 %)\n"
           "Antepasados comunes (generación 1: padre o madre; 2: abuelo o abuela...):\n"
           "  1 (T|1|2020): generación 0 por el macho, 3 por la hembra; su F 0; aporta 0.25\n"_s
        << QString();
    // 11 descends from the loop, so the offspring's coefficient is left uncalculated and the loop
    // message goes to standard error, still with exit 0.
    QTest::newRow("a loop") << u"11"_s << u"1"_s
                            << u"Macho: 11 (T|11|2020)\n"
                               "Hembra: 1 (T|1|2020)\n"
                               "Consanguinidad de la cría: sin calcular (bucle en la genealogía)\n"_s
                            << loopMessage;
}

void tst_datos::consanguinidadPair()
{
    QFETCH(QString, male);
    QFETCH(QString, female);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TestData data;
    addInbredFamily(data);
    // Both option forms: a separate value for --macho and = for --hembra.
    const Run run = datos({u"consanguinidad"_s, data.dir(), u"--macho"_s, male, u"--hembra="_s + female});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
}

void tst_datos::consanguinidadUnknownBird_data()
{
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    QTest::addColumn<QString>("err");
    const QString male = u"torvel-datos: el macho (--macho 999) no está en pajaros: ningún pájaro tiene ese "
                         "Id_pajaro\n"_s;
    const QString female = u"torvel-datos: la hembra (--hembra 998) no está en pajaros: ningún pájaro tiene ese "
                           "Id_pajaro\n"_s;
    QTest::newRow("the male") << u"999"_s << u"1"_s << male;
    QTest::newRow("the female") << u"1"_s << u"998"_s << female;
    // With both ids unknown both errors appear, the male's first.
    QTest::newRow("both") << u"999"_s << u"998"_s << male + female;
}

// An id that names no bird gives no coefficient: it is an error that names
// the side, and nothing is written on out.
void tst_datos::consanguinidadUnknownBird()
{
    QFETCH(QString, male);
    QFETCH(QString, female);
    QFETCH(QString, err);
    TestData data;
    addInbredFamily(data);
    const Run run = datos({u"consanguinidad"_s, data.dir(), u"--macho"_s, male, u"--hembra"_s, female});
    // An unknown id is a badly written request (2), not unreadable data (3).
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, err);
}

void tst_datos::badInput_data()
{
    QTest::addColumn<QStringList>("args"); // "DIR" stands for an existing data directory
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the first line of stderr

    const QString dir = u"DIR"_s;
    const QString usage = u"Uso:"_s;
    // The first line of the usage text must be exactly Uso:.
    QTest::newRow("no arguments") << QStringList{} << 2 << usage;
    QTest::newRow("unknown command") << QStringList{u"borrar"_s, dir} << 2
                                     << u"torvel-datos: orden desconocida 'borrar'"_s;
    // What was typed comes back as typed, its control characters made visible.
    QTest::newRow("unknown command with control characters")
        << QStringList{u"bo\x1b[2Jrrar\x07%1"_s, dir} << 2 << u"torvel-datos: orden desconocida 'bo␛[2Jrrar␇%1'"_s;
    // A line break in a value becomes visible too, and %2 comes back as typed instead of being
    // filled in.
    QTest::newRow("option value with a line break")
        << QStringList{u"ejemplo"_s, dir + u"/otra"_s, u"--pajaros"_s, u"3\n%2"_s} << 2
        << u"torvel-datos: --pajaros espera un número entero no negativo, no '3␊%2'"_s;
    // The count leaves out the command itself: crear wants only the folder.
    QTest::newRow("crear without folder") << QStringList{u"crear"_s} << 2
                                          << u"torvel-datos: crear espera 1 argumento(s) y ha recibido 0"_s;
    QTest::newRow("size not a number") << QStringList{u"ejemplo"_s, dir + u"/otra"_s, u"--pajaros"_s, u"muchos"_s}
                                       << 2
                                       << u"torvel-datos: --pajaros espera un número entero no negativo, no 'muchos'"_s;
    // An option that ejemplo takes is still refused by consulta.
    QTest::newRow("option of another command")
        << QStringList{u"consulta"_s, dir, u"parejas.mdb"_s, u"pajaros"_s, u"--pajaros"_s, u"3"_s} << 2
        << u"torvel-datos: consulta no admite la opción --pajaros"_s;
    QTest::newRow("consulta without source") << QStringList{u"consulta"_s, dir, u"parejas.mdb"_s} << 2
                                             << u"torvel-datos: consulta espera 3 argumento(s) y ha recibido 2"_s;
    QTest::newRow("a male without a female") << QStringList{u"consanguinidad"_s, dir, u"--macho"_s, u"1"_s} << 2
                                             << u"torvel-datos: --macho y --hembra van juntas"_s;
    // A trailing letter makes the whole id invalid.
    QTest::newRow("an id that is not a number")
        << QStringList{u"consanguinidad"_s, dir, u"--macho"_s, u"1"_s, u"--hembra"_s, u"7a"_s} << 2
        << u"torvel-datos: --hembra espera un Id_pajaro (un número entero positivo), no '7a'"_s;
    // Errors of the store: its own Spanish description; data that cannot
    // be read is 3, a source or criterion that names nothing or does not
    // parse is the command line's (2).
    QTest::newRow("missing file") << QStringList{u"consulta"_s, dir, u"otro.mdb"_s, u"pajaros"_s} << 3 << QString();
    // A missing folder is treated like a missing file: exit 3.
    QTest::newRow("missing folder") << QStringList{u"consulta"_s, dir + u"/no/hay"_s, u"parejas.mdb"_s, u"pajaros"_s}
                                    << 3 << QString();
    // The store's errors for a source that names nothing, or for a statement or criterion that
    // does not parse, keep the command line's code 2.
    QTest::newRow("unknown table") << QStringList{u"consulta"_s, dir, u"parejas.mdb"_s, u"gatos"_s} << 2 << QString();
    QTest::newRow("malformed statement")
        << QStringList{u"consulta"_s, dir, u"parejas.mdb"_s, u"SELECT PAJAROS.* From pajaros Where (pajaros.Anyo="_s}
        << 2 << QString();
    QTest::newRow("malformed criterion")
        << QStringList{u"consulta"_s, dir, u"parejas.mdb"_s, u"pajaros"_s, u"--criterio"_s, u"Anyo = "_s} << 2
        << QString();
}

void tst_datos::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    TestData data;
    data.addBird(u"A-1"_s, u"1"_s, u"2024"_s);
    // Only a leading DIR is replaced, so DIR/otra becomes a folder inside the data directory.
    args.replaceInStrings(QRegularExpression(u"^DIR"_s), data.dir());

    if (message.isEmpty()) {
        // What the store itself says about the same request.
        const QString path = args[1] + u'/' + args[2];
        try {
            RecordSet records(Database::open(path, true), args[3]);
            records.requery();
            // args[4] is --criterio and args[5] its value.
            if (args.size() > 5)
                records.findFirst(args[5]);
            // Reached only if nothing threw, and every row here expects an error.
            QFAIL("the store accepted the request");
        } catch (const DataError& e) {
            message = u"torvel-datos: "_s + e.description();
        }
    }
    // The bytes of parejas.mdb before the run, to show that a failed command writes nothing.
    const QByteArray before = contents(data.path(Schema::parejasFile));

    const Run run = datos(args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err.section(u'\n', 0, 0), message);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QCOMPARE(contents(data.path(Schema::parejasFile)), before);
    // The ejemplo rows name DIR/otra; a refused command must not create it.
    QVERIFY(!QFileInfo::exists(data.dir() + u"/otra"_s));
}

// A pipe where a data file should be is refused at once, not read forever.
void tst_datos::pipeNamedLikeADataFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("consulta") << QStringList{u"consulta"_s, u"DIR"_s, u"parejas.mdb"_s, u"pajaros"_s};
    QTest::newRow("info") << QStringList{u"info"_s, u"DIR"_s};
}

void tst_datos::pipeNamedLikeADataFile()
{
    QFETCH(QStringList, args);
    TestData data;
    QVERIFY(QFile::remove(data.path(Schema::parejasFile)));
    // A FIFO under the data file's name, after the real file is removed.
    QVERIFY(::mkfifo(QFile::encodeName(data.path(Schema::parejasFile)).constData(), 0644) == 0);
    args.replaceInStrings(u"DIR"_s, data.dir());

    // Twenty seconds rather than two minutes: opening a FIFO to read blocks until a writer comes,
    // so a tool stuck on it fails the test sooner.
    const Run run = datos(args, 20000);
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.err, u"torvel-datos: El archivo 'parejas.mdb' no es una base de datos reconocible.\n"_s);
}

// Reading needs nothing but reading: a folder the user cannot write is
// counted and queried, and left as it was.
void tst_datos::readsAReadOnlyFolder()
{
    // As root the folder would stay writable, so the test would prove nothing.
    if (!torvel::test::isOrdinaryUser())
        QSKIP("runs as root, which writes through every permission bit, and cannot become another user here");
    TestData data;
    data.addBird(u"A-1"_s, u"1"_s, u"2024"_s, -1);
    const QStringList files = QDir(data.dir()).entryList(QDir::Files);
    QByteArray before;
    for (const QString& file : files)
        before += contents(data.path(file));
    const QByteArray dir = QFile::encodeName(data.dir());
    // Read and search for everyone, no write: no entry can be created, renamed or removed in the
    // folder.
    QVERIFY(::chmod(dir.constData(), 0555) == 0);
    // Write permission comes back on every way out of the test, failures included, so the
    // temporary folder can be removed.
    const auto restore = qScopeGuard([&] { ::chmod(dir.constData(), 0755); });

    const Run info = datos({u"info"_s, data.dir()});
    QVERIFY2(info.err.isEmpty(), qPrintable(info.err));
    QCOMPARE(info.exitCode, 0);
    QVERIFY2(info.out.contains(u"parejas.mdb pajaros: 1\n"_s), qPrintable(info.out));
    const Run males = datos({u"consulta"_s, data.dir(), u"parejas.mdb"_s, u"Machos"_s, u"--criterio"_s, u"Anyo = '2024'"_s});
    QCOMPARE(males.exitCode, 0);
    // The header and the one male of 2024.
    QCOMPARE(males.out.count(u'\n'), 2);

    // The same names, so no journal or lock file was left, and the same bytes.
    QCOMPARE(QDir(data.dir()).entryList(QDir::Files), files);
    QByteArray after;
    for (const QString& file : files)
        after += contents(data.path(file));
    QVERIFY(after == before);
}

void tst_datos::comprobar_data()
{
    QTest::addColumn<bool>("withError");
    QTest::addColumn<bool>("withWarning");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("clean") << false << false << 0;
    QTest::newRow("a warning only") << false << true << 0;
    // Exit 1 only when a finding is an error; a warning alone still exits 0.
    QTest::newRow("an error") << true << false << 1;
    QTest::newRow("both") << true << true << 1;
}

// The findings as CSV, the record named in the message; 1 when one is an
// error.
void tst_datos::comprobar()
{
    QFETCH(bool, withError);
    QFETCH(bool, withWarning);
    QFETCH(int, exitCode);
    TestData data;
    // Verde is listed in Variedades, and in the clean case only the header is expected.
    data.insert(Schema::variedadFile, u"Variedades"_s, {{u"Variedad"_s, u"Verde"_s}});
    const qint64 father = data.addBird(u"T"_s, u"1"_s, u"2020"_s, -1, 0, 0, u"Verde"_s);
    QString expected = u"severidad,archivo,tabla,clave,mensaje\n"_s;
    if (withError) {
        // A young of 2019 whose father is of 2020: the parent is not older than its young.
        const qint64 young = data.addBird(u"T"_s, u"2"_s, u"2019"_s, -1, father);
        expected += u"error,parejas.mdb,pajaros,%1,\"Pájaro %1 (T|2|2019): su padre, el pájaro %2 (T|1|2020), es del "
                    "año 2020, no anterior al suyo (2019)\"\n"_s.arg(young).arg(father);
    }
    if (withWarning) {
        // Breeder Z is in no Criadores row; the warning names the pair by its rowid.
        const qint64 pair = data.insert(Schema::parejasFile, u"parejas"_s,
                                        {{u"Criador"_s, u"Z"_s}, {u"Aviario"_s, u"Sur"_s}, {u"Anyo"_s, u"2021"_s}});
        expected += u"aviso,parejas.mdb,parejas,%1,\"Pareja sin número (jaula sin número), temporada Z, Sur, 2021: su "
                    "criador «Z» no está en la tabla de criadores\"\n"_s.arg(pair);
    }
    const Run run = datos({u"comprobar"_s, data.dir()});
    // When both are present the error comes before the warning.
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, exitCode);
}

void tst_datos::copiaYRestaurar()
{
    TestData data;
    data.addBird(u"T"_s, u"1"_s, u"2020"_s);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + u"/copia"_s;

    Run run = datos({u"copia"_s, data.dir(), target});
    QCOMPARE(run.exitCode, 0);
    // Every copied file opens and passes the integrity check.
    for (const QString& file : Schema::fileNames())
        QVERIFY(Database::open(target + u'/' + file, true)->integrityProblems().isEmpty());
    // Nothing is copied over a copy.
    run = datos({u"copia"_s, data.dir(), target});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(u"torvel-datos: Ya existe "_s), qPrintable(run.err));

    // Without a destination: the copy of the day, as the programs make it.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    run = datos({u"copia"_s, data.dir()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo::exists(data.dir() + u"/copias/"_s + today + u"/parejas.mdb"_s));

    // A second bird after the copy, so the restore must bring the count back to 1.
    data.addBird(u"T"_s, u"2"_s, u"2020"_s);
    run = datos({u"restaurar"_s, data.dir(), today});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(u"Restaurada la copia "_s), qPrintable(run.out));
    QCOMPARE(data.scalar(Schema::parejasFile, u"SELECT count(*) FROM pajaros"_s).toInt(), 1);
    // The files the restore replaced are kept in one copias/antes-de-restaurar-* folder.
    const QStringList aside = QDir(data.dir() + u"/copias"_s).entryList({u"antes-de-restaurar-*"_s}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);

    // A copy that does not exist changes nothing and exits 2.
    run = datos({u"restaurar"_s, data.dir(), u"1999-01-01"_s});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, u"torvel-datos: no existe la copia 1999-01-01; no se ha cambiado nada\n"_s);
}

// Another program holds parejas.mdb as a window does: the restore is
// refused with a clear message and nothing changes.
void tst_datos::restaurarConUnProgramaAbierto()
{
    TestData data;
    data.addBird(u"T"_s, u"1"_s, u"2020"_s);
    QTemporaryDir elsewhere;
    QCOMPARE(datos({u"copia"_s, data.dir(), elsewhere.path() + u"/c"_s}).exitCode, 0);
    data.addBird(u"T"_s, u"2"_s, u"2020"_s);

    QProcess window;
    // The store helper opens parejas.mdb as a window does and prints ready once it holds it.
    window.start(torvel::test::storeHelperPath(), {u"window"_s, data.path(Schema::parejasFile), u"V"_s});
    // The helper is killed on every way out of the test, failures included.
    const auto stop = qScopeGuard([&] {
        window.kill();
        window.waitForFinished(10000);
    });
    QVERIFY(window.waitForReadyRead(30000));
    QCOMPARE(window.readLine().trimmed(), QByteArray("ready"));

    const Run run = datos({u"restaurar"_s, data.dir(), elsewhere.path() + u"/c"_s});
    // 3: the data cannot be written now, not a badly written command.
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.err, u"torvel-datos: El archivo 'parejas.mdb' está abierto en otro programa de Torvel98 (o en otra "
                      "ventana de este); ciérrelo y vuelva a intentarlo. No se ha cambiado nada.\n"_s);
    QCOMPARE(data.scalar(Schema::parejasFile, u"SELECT count(*) FROM pajaros"_s).toInt(), 2);
    // A refused restore makes no copias folder, not even for setting files aside.
    QVERIFY(!QFileInfo::exists(data.dir() + u"/copias"_s));
}

void tst_datos::restaurarLaPropiaCarpeta_data()
{
    QTest::addColumn<QString>("copy"); // "DIR" stands for the data directory
    QTest::newRow("the folder itself") << u"DIR"_s;
    // copias/.. leads back to the data folder, so the check has to be on the folder reached, not
    // on the text given.
    QTest::newRow("the folder by another way") << u"DIR/copias/.."_s;
}

// The data directory given as its own copy: nothing to restore, said as
// such (not that the folder is held by another program), nothing changed.
void tst_datos::restaurarLaPropiaCarpeta()
{
    QFETCH(QString, copy);
    TestData data;
    data.addBird(u"T"_s, u"1"_s, u"2020"_s);
    // copias must exist for copias/.. to lead anywhere.
    QVERIFY(QDir(data.dir()).mkdir(u"copias"_s));
    copy.replace(u"DIR"_s, data.dir());
    const QByteArray before = contents(data.path(Schema::parejasFile));
    const Run run = datos({u"restaurar"_s, data.dir(), copy});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"es la propia carpeta de datos"_s), qPrintable(run.err));
    // The message must not speak of a lock.
    QVERIFY2(!run.err.contains(u"bloquead"_s), qPrintable(run.err));
    QCOMPARE(contents(data.path(Schema::parejasFile)), before);
    // Nothing was set aside in copias.
    QCOMPARE(QDir(data.dir() + u"/copias"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_datos::restaurarInterrumpido_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("next"); // the command run after the kill
    QTest::addColumn<bool>("restored"); // else undone
    // Killed between two files, once the new files were all written: the next command finishes the
    // restore.
    QTest::newRow("between two files, then info") << u"restaurar-entre-archivos"_s << u"info"_s << true;
    QTest::newRow("between two files, then restaurar")
        << u"restaurar-entre-archivos"_s << u"restaurar"_s << true;
    // Killed while preparing, before the new files were all written: the next command undoes the
    // restore.
    QTest::newRow("before the new files were all written")
        << u"restaurar-preparando"_s << u"info"_s << false;
}

// torvel-datos restaurar killed half-way: the next command finds the
// note it left, finishes the restore (its new files were all written) or
// undoes it (they were not), says so, and the folder is whole again:
// the three files all of the copy, or all as they were.
void tst_datos::restaurarInterrumpido()
{
    QFETCH(QString, step);
    QFETCH(QString, next);
    QFETCH(bool, restored);
    TestData data;
    // One row in each file before the copy and one more after, so each file has 1 row in the copy
    // and 2 now: 1 everywhere means restored, 2 means undone.
    data.addBird(u"T"_s, u"1"_s, u"2020"_s);
    data.insert(Schema::criadoresFile, u"Criadores"_s, {{u"Licencia"_s, u"T"_s}});
    data.insert(Schema::variedadFile, u"Variedades"_s, {{u"Variedad"_s, u"Verde"_s}});
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.path() + u"/c"_s;
    QCOMPARE(datos({u"copia"_s, data.dir(), copy}).exitCode, 0);
    data.addBird(u"T"_s, u"2"_s, u"2020"_s);
    data.insert(Schema::criadoresFile, u"Criadores"_s, {{u"Licencia"_s, u"U"_s}});
    data.insert(Schema::variedadFile, u"Variedades"_s, {{u"Variedad"_s, u"Azul"_s}});
    // The bytes before the restore, to compare with what is undone or set aside.
    QHash<QString, QByteArray> before;
    for (const QString& file : Schema::fileNames())
        before[file] = contents(data.path(file));

    // Empty when torvel-datos stopped at the step and was killed there.
    const QString killed = torvel::test::killToolAt({u"restaurar"_s, data.dir(), copy}, step);
    QVERIFY2(killed.isEmpty(), qPrintable(killed));

    // Either info, which only reads, or the same restore asked for again is the first command to
    // find the interrupted restore.
    const Run run = next == u"info"_s ? datos({u"info"_s, data.dir()}) : datos({u"restaurar"_s, data.dir(), copy});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(restored ? u"Se ha terminado de restaurar la copia"_s
                                       : u"se interrumpió antes de cambiar los datos"_s),
             qPrintable(run.err));
    const int birds = restored ? 1 : 2;
    QCOMPARE(data.scalar(Schema::parejasFile, u"SELECT count(*) FROM pajaros"_s).toInt(), birds);
    QCOMPARE(data.scalar(Schema::criadoresFile, u"SELECT count(*) FROM Criadores"_s).toInt(), birds);
    QCOMPARE(data.scalar(Schema::variedadFile, u"SELECT count(*) FROM Variedades"_s).toInt(), birds);
    // No file with restaurando in its name, hidden ones included, is left in the data folder.
    QCOMPARE(QDir(data.dir()).entryList(QDir::Files | QDir::Hidden).filter(u"restaurando"_s), QStringList());
    QVERIFY(!QFileInfo::exists(data.dir() + u"/copias/restauracion-en-curso"_s));
    const QStringList aside = QDir(data.dir() + u"/copias"_s).entryList({u"antes-de-restaurar-*"_s}, QDir::Dirs);
    if (next == u"restaurar"_s) {
        // Then the restore asked for again: done on whole files.
        QVERIFY2(run.out.startsWith(u"Restaurada la copia "_s), qPrintable(run.out));
        // Two folders set aside: one from the interrupted restore it finished and one from the new
        // restore.
        QCOMPARE(aside.size(), 2);
        return;
    }
    if (!restored) {
        // Undone: nothing set aside and every file back to its old bytes.
        QCOMPARE(aside, QStringList());
        for (const QString& file : Schema::fileNames())
            QCOMPARE(contents(data.path(file)), before[file]);
        return;
    }
    // The files there were are all kept aside, whole.
    QCOMPARE(aside.size(), 1);
    for (const QString& file : Schema::fileNames())
        QCOMPARE(contents(data.dir() + u"/copias/"_s + aside.first() + u'/' + file), before[file]);
}

// The copy of the day killed between its two renames: the day's copy is
// still found (by restaurar and by the start-up offer), whole, and the
// next copy of the day finds nothing in its way.
void tst_datos::copiaDelDiaInterrumpida()
{
    TestData data;
    data.addBird(u"T"_s, u"1"_s, u"2020"_s);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // A first copy of the day, then a second bird, so the interrupted copy would differ from it.
    QCOMPARE(datos({u"copia"_s, data.dir()}).exitCode, 0);
    data.addBird(u"T"_s, u"2"_s, u"2020"_s);
    const QString killed = torvel::test::killToolAt({u"copia"_s, data.dir()}, u"copia-entre-renombres"_s);
    QVERIFY2(killed.isEmpty(), qPrintable(killed));

    const QString copies = data.dir() + u"/copias"_s;
    // The day's copy is still found sound for parejas.mdb.
    QCOMPARE(DataCopies(data.dir()).newestSound(Schema::parejasFile), QDate::currentDate());
    // Only today's folder, with no hidden leftover of the interrupted copy.
    QCOMPARE(QDir(copies).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{today});
    QCOMPARE(QDir(copies + u'/' + today).entryList(QDir::Files),
             (QStringList{u"criadores.mdb"_s, u"parejas.mdb"_s, u"variedad.mdb"_s}));

    Run run = datos({u"restaurar"_s, data.dir(), today});
    QCOMPARE(run.exitCode, 0);
    // At least 1: the copy restored may be the first or the second of the day, with 1 or 2 birds.
    QVERIFY(data.scalar(Schema::parejasFile, u"SELECT count(*) FROM pajaros"_s).toInt() >= 1);
    run = datos({u"copia"_s, data.dir()});
    QCOMPARE(run.exitCode, 0);
    // The next copy of the day leaves no entry starting with a dot.
    QCOMPARE(QDir(copies).entryList({u".*"_s}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_datos::contrasenaDentroDeOtroValor_data()
{
    QTest::addColumn<QString>("server");
    // Each row hides a password inside a value that libpq may read as a connection of its own: a
    // quoted connection string, a URI, a percent-encoded string within a URI, and quotes nested
    // inside quotes.
    QTest::newRow("a dbname that is a connection string")
        << u"host=/run/postgresql dbname='user=a password=s3cr3t'"_s;
    QTest::newRow("a dbname that is a URI") << u"host=/run/postgresql dbname=postgresql://u:s3cr3t@h/db"_s;
    QTest::newRow("a URI whose dbname is a connection string")
        << u"postgresql:///?dbname=host%3Dh%20password%3Ds3cr3t"_s;
    QTest::newRow("a connection string within a connection string")
        << u"dbname='host=h dbname=\\'user=a password=s3cr3t\\''"_s;
}

// A password inside a value that is itself a connection (libpq reads a
// dbname of that kind as a connection of its own) is refused like any
// other, before anything connects, and no message shows it.
void tst_datos::contrasenaDentroDeOtroValor()
{
    QFETCH(QString, server);
    // info with --servidor and no folder; the refusal must come before any connection is made.
    const Run run = datos({u"info"_s, u"--servidor"_s, server});
    // 3: the data cannot be read.
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(u"no debe llevar la contraseña"_s), qPrintable(run.err));
    // The password appears in neither output.
    QVERIFY2(!(run.out + run.err).contains(u"s3cr3t"_s), qPrintable(run.err));
}

// The help tells the exit codes a script may tell apart.
void tst_datos::codigosDeSalidaEnLaAyuda()
{
    const Run run = datos({u"ayuda"_s});
    QCOMPARE(run.exitCode, 0);
    // One line for each exit code from 0 to 3.
    for (const QString& line : {u"0 hecho"_s, u"1 comprobar ha encontrado algún error"_s,
                                u"2 la orden está mal escrita"_s, u"3 los datos no se pueden leer o escribir"_s})
        QVERIFY2(run.out.contains(line), qPrintable(line));
}

int main(int argc, char** argv)
{
    // Runs before the application object exists and before any test.
    torvel::test::becomeOrdinaryUser(argv[0]);
    QCoreApplication app(argc, argv);
    tst_datos test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_datos.moc"
