// The statement and criterion vocabulary of the programs, run against a real
// file: which rows each text selects, in which order, and what is refused.
#include "store/DataError.h"
#include "store/Database.h"
#include "store/Quoting.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <sqlite3.h>

using namespace torvel;
using torvel::test::TestData;

// One TestData is filled once and shared by most of the cases, which only read it. Cases that
// write, or that need rows of their own, build a separate TestData so the shared rows and ids 1 to
// 5 stay as fill() made them.
class TestDialect : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;

    // Rows that name themselves: the ring of each bird is "r" + its id.
    void fill()
    {
        // The fourth value is EsMacho as the statements read it: -1 is True (r1 and r5), 0 is
        // False (r2 and r4), and r3's 10 is neither. The sixth value, 57 for r4 and r5, is the
        // As_hembra that the young-of-a-mother cases find.
        data->addBird("A-1", "r1", "1998", -1, 0, 0, "Amarillo");
        // The breeder differs from A-1 only in letter case, and the variety gives both a prefix
        // and an ending for the like cases.
        data->addBird("a-1", "r2", "1998", 0, 0, 0, "amarillo intenso");
        // A capital with an accent tests case folding beyond ASCII.
        data->addBird("B-2", "r3", "1999", 10, 0, 0, QString::fromUtf8("ÁGATA"));
        data->addBird(QString::fromUtf8("PÁJARO"), "r4", "2000", 0, 0, 57, "Blanco");
        // No variety is given, so r5's Variedad holds no value. The apostrophe in the breeder
        // tests the quoting cases.
        data->addBird("D'Or", "r5", "1998", -1, 0, 57);
        const QString pairs = Schema::parejasFile;
        // The pairs are stored out of order. As text, 10 and 11 would sort before 2, so the
        // expected 1, 2, 9, 10, 11 shows a numeric order.
        for (int pareja : {10, 2, 9, 1, 11})
            data->insert(pairs, "parejas",
                         {{"Criador", "A-1"}, {"Aviario", "Central"}, {"Anyo", "1998"}, {"Pareja", pareja}});
        // This pair is in aviary Norte, so the season filter on the central aviary must leave it
        // out.
        data->insert(pairs, "parejas", {{"Criador", "A-1"}, {"Aviario", "Norte"}, {"Anyo", "1998"}, {"Pareja", 3}});
        data->insert(Schema::criadoresFile, "Criadores", {{"Licencia", "A-1"}, {"Nombre", "Ana"}});
        // AB-7 shares the A prefix with A-1, so a prefix pattern must find both of them and not
        // C-3.
        data->insert(Schema::criadoresFile, "Criadores", {{"Licencia", "AB-7"}, {"Nombre", "Luis"}});
        data->insert(Schema::criadoresFile, "Criadores", {{"Licencia", "C-3"}, {"Nombre", "Eva"}});
        // The same name with and without ñ and accents. Equality must fold the case of ñ and ú
        // while keeping them apart from n and u.
        data->insert(Schema::criadoresFile, "Aviarios", {{"Nombre", QString::fromUtf8("Peña Ñandú")}});
        data->insert(Schema::criadoresFile, "Aviarios", {{"Nombre", "Pena Nandu"}});
    }

    // Each call opens its own connection and walks the whole source in the order it yields, taking
    // one field from every row.
    QStringList column(const QString& file, const QString& source, const QString& field)
    {
        RecordSet rs(data->open(file), source);
        QStringList values;
        for (; !rs.eof(); rs.moveNext())
            values << rs.text(field);
        return values;
    }

private slots:
    // This runs once for the whole class, so the ids 1 to 5 that the cases expect are those of
    // fill()'s five birds.
    void initTestCase()
    {
        data = std::make_unique<TestData>();
        fill();
    }

    void statements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        const QString birds = Schema::parejasFile;
        const QString all = "r1 r2 r3 r4 r5";
        QTest::newRow("table") << birds << "pajaros" << "Anilla" << all.split(' ');
        // Source names are matched whatever their letter case.
        QTest::newRow("table in capitals") << birds << "PAJAROS" << "Anilla" << all.split(' ');
        QTest::newRow("aviarios for Aviarios") << Schema::criadoresFile << "criadores" << "Licencia"
                                               << QStringList{"A-1", "AB-7", "C-3"};
        // 'A-1' matches both A-1 and a-1: the comparison ignores case.
        QTest::newRow("breeder, any case")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'A-1') Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r1", "r2"};
        // 'pájaro' finds PÁJARO, so case folding covers accented letters.
        QTest::newRow("breeder, unicode case")
            << birds << QString::fromUtf8("SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'pájaro') Order by pajaros.Id_pajaro")
            << "Anilla" << QStringList{"r4"};
        QTest::newRow("males")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.EsMacho = True) Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r1", "r5"};
        // False matches only 0. r3's 10 is neither True nor False, so it does not count as a
        // female.
        QTest::newRow("females, not the undetermined")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.EsMacho = False) Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r2", "r4"};
        // The star of the dialect stands for any run of characters, and the prefix matches both
        // Amarillo and amarillo intenso.
        QTest::newRow("variety prefix")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.Variedad like 'am*') Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r1", "r2"};
        QTest::newRow("variety prefix, unicode case")
            << birds << QString::fromUtf8("SELECT PAJAROS.* From pajaros Where (pajaros.Variedad like 'ága*') Order by pajaros.Id_pajaro")
            << "Anilla" << QStringList{"r3"};
        // A lone star needs some value in the field, so r5, which has no variety, is left out.
        QTest::newRow("star alone: every bird with a variety")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.Variedad like '*') Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r1", "r2", "r3", "r4"};
        // The clauses combine with And. ÁGATA matches 'a*' but was stored with 1999, so it is left
        // out.
        QTest::newRow("year and variety")
            << birds
            << "SELECT PAJAROS.* From pajaros Where (pajaros.Anyo='1998') And (pajaros.Variedad like 'a*') Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r1", "r2"};
        QTest::newRow("three clauses and the sex")
            << birds
            << "SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'a-1') And (pajaros.Anyo = '1998') And (pajaros.Variedad like '*') And (pajaros.EsMacho = True) Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r1"};
        QTest::newRow("young of a mother")
            << birds << "SELECT PAJAROS.* From Pajaros Where (pajaros.As_hembra= 57)" << "Anilla"
            << QStringList{"r4", "r5"};
        // quoted() turns the typed text into a literal that the dialect reads as one value, so the
        // apostrophe in D'Or does not end the text.
        QTest::newRow("typed apostrophe, quoted")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.Criador= " + quoted("D'Or") + ") Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{"r5"};
        // The whole text, quotes and all, is one breeder name that matches no bird, so no extra
        // condition is added.
        QTest::newRow("an injection attempt is only a text")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.Criador= " + quoted("x' or 'a'='a") + ") Order by pajaros.Id_pajaro"
            << "Anilla" << QStringList{};
        // The keywords are in lower case, there is no blank after where, and 'central' differs in
        // case from the stored Central. The pairs still come back in numeric order.
        QTest::newRow("pairs of a season, numeric order")
            << birds
            << "select parejas.* from parejas where(parejas.criador='A-1')and (parejas.aviario='central') and (parejas.anyo='1998') Order by Parejas.pareja"
            << "Pareja" << QStringList{"1", "2", "9", "10", "11"};
        // Stored queries are found by name in any case, and they return the same birds as the True
        // and False filters.
        QTest::newRow("stored query Machos") << birds << "Machos" << "Anilla" << QStringList{"r1", "r5"};
        QTest::newRow("stored query hembras") << birds << "HEMBRAS" << "Anilla" << QStringList{"r2", "r4"};
    }

    void statements()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        QCOMPARE(column(file, source, field), expected);
    }

    // The rows a find-first, find-next loop visits.
    void criteria_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        const QString birds = Schema::parejasFile;
        // 'a*' matches A-1 and AB-7 regardless of case, and not C-3.
        QTest::newRow("licence prefix") << Schema::criadoresFile << "Criadores" << "Licencia Like 'a*'" << "Licencia"
                                        << QStringList{"A-1", "AB-7"};
        QTest::newRow("licence") << Schema::criadoresFile << "Criadores" << "Licencia='c-3'" << "Nombre"
                                 << QStringList{"Eva"};
        // Field names in a criterion ignore letter case.
        QTest::newRow("id") << birds << "pajaros" << "Id_Pajaro=3" << "Anilla" << QStringList{"r3"};
        QTest::newRow("id, other spelling") << birds << "pajaros" << "Id_pajaro=5" << "Anilla" << QStringList{"r5"};
        // Doubled and trailing blanks, as a criterion builder may leave them, do not change the
        // match.
        QTest::newRow("breeder and year, blanks as built")
            << birds << "pajaros" << "Criador = 'a-1'  and Anyo = '1998' " << "Anilla" << QStringList{"r1", "r2"};
        QTest::newRow("ring and year") << birds << "pajaros" << "Anilla = 'R5'  and Anyo = '1998'" << "Criador"
                                       << QStringList{"D'Or"};
        // The suite's like, as the files and the server both match it.
        const QString aviaries = Schema::criadoresFile;
        // # stands for one digit, so every ring r followed by a digit matches.
        QTest::newRow("like, a digit") << birds << "pajaros" << "Anilla like 'r#'" << "Anilla"
                                       << QStringList{"r1", "r2", "r3", "r4", "r5"};
        // ? stands for any one character. A-1, a-1 and B-2 fit that character, a hyphen and a
        // digit; the longer names do not.
        QTest::newRow("like, one character and a digit") << birds << "pajaros" << "Criador like '?-#'" << "Anilla"
                                                         << QStringList{"r1", "r2", "r3"};
        // The range a to b is compared without regard to case, so A, a and B all start a match.
        QTest::newRow("like, a range") << birds << "pajaros" << "Criador like '[a-b]-*'" << "Anilla"
                                       << QStringList{"r1", "r2", "r3"};
        // [!a] excludes a first letter of a in either case. That leaves B-2, PÁJARO and D'Or.
        QTest::newRow("like, not in a set") << birds << "pajaros" << "Criador like '[!a]*'" << "Anilla"
                                            << QStringList{"r3", "r4", "r5"};
        // A set holding accented letters matches the capital Á in PÁJARO.
        QTest::newRow("like, an accent in a set, any case")
            << birds << "pajaros" << QString::fromUtf8("Criador like 'p[áé]jaro'") << "Anilla" << QStringList{"r4"};
        QTest::newRow("like, the end") << birds << "pajaros" << "Variedad like '*INTENSO'" << "Anilla"
                                       << QStringList{"r2"};
        // A missing value is neither like nor not like, so r5 drops out of both. r1 and r2 match,
        // which leaves r3 and r4.
        QTest::newRow("not like: no value matches nothing") << birds << "pajaros" << "Variedad not like 'a*'"
                                                             << "Anilla" << QStringList{"r3", "r4"};
        // A range running backwards matches nothing, so its negation below matches every bird.
        QTest::newRow("like, a range the wrong way round") << birds << "pajaros" << "Criador like '[z-a]*'"
                                                            << "Anilla" << QStringList{};
        QTest::newRow("not like, a range the wrong way round")
            << birds << "pajaros" << "Criador not like '[z-a]*'" << "Anilla" << QStringList{"r1", "r2", "r3", "r4", "r5"};
        // A doubled apostrophe inside the pattern is one apostrophe, so d''o? finds D'Or. The dot
        // is a plain character, so a.1 does not find a-1.
        QTest::newRow("like, an apostrophe and a dot are plain")
            << birds << "pajaros" << "Criador like 'd''o?' or Criador like 'a.1'" << "Anilla" << QStringList{"r5"};
        // An unclosed [ is taken as a plain character, and no breeder ends in one.
        QTest::newRow("like, a bracket nothing closes is plain") << birds << "pajaros" << "Criador like 'a-1['"
                                                                  << "Anilla" << QStringList{};
        // ÑAN matches Ñan in Peña Ñandú, while Pena Nandu, spelled with plain n, is not matched.
        QTest::newRow("like, ñ and its capital") << aviaries << "Aviarios" << QString::fromUtf8("Nombre like '*ÑAN*'")
                                                 << "Nombre" << QStringList{QString::fromUtf8("Peña Ñandú")};
        QTest::newRow("equal, ñ and á in any case, n and a apart")
            << aviaries << "Aviarios" << QString::fromUtf8("Nombre = 'PEÑA ÑANDÚ'") << "Nombre"
            << QStringList{QString::fromUtf8("Peña Ñandú")};
        // The criterion searches only the rows of the source. B-2's bird is not from 1998, so
        // nothing is found.
        QTest::newRow("within the source only")
            << birds << "SELECT PAJAROS.* From pajaros Where (pajaros.Anyo='1998') Order by pajaros.Id_pajaro"
            << "Criador = 'b-2' " << "Anilla" << QStringList{};
    }

    void criteria()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        RecordSet rs(data->open(file), source);
        QStringList visited;
        // The loop visits the rows that findFirst and then findNext report, in the order the
        // source gives them.
        for (bool found = rs.findFirst(criterion); found; found = rs.findNext(criterion))
            visited << rs.text(field);
        QCOMPARE(visited, expected);
        // Once findNext has failed, noMatch reports that no current match is left.
        QVERIFY(rs.noMatch());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("number");
        QTest::newRow("unknown table") << "pajaritos" << "" << int(DataError::ObjectNotFound);
        QTest::newRow("unknown field") << "SELECT * FROM pajaros WHERE (pajaros.Color = 'rojo')" << ""
                                       << int(DataError::FieldNotFound);
        QTest::newRow("other table in a condition")
            << "SELECT pajaros.* FROM pajaros WHERE (parejas.Criador = 'x')" << "" << int(DataError::ObjectNotFound);
        QTest::newRow("unclosed quote") << "SELECT * FROM pajaros WHERE (Criador = 'O'Brien')" << ""
                                        << int(DataError::SyntaxError);
        // Only one statement is accepted, so a second one after a semicolon is a syntax error.
        QTest::newRow("second statement") << "SELECT * FROM pajaros; DROP TABLE pajaros" << ""
                                          << int(DataError::SyntaxError);
        QTest::newRow("missing value") << "SELECT * FROM pajaros WHERE (Criador = )" << ""
                                       << int(DataError::SyntaxError);
        QTest::newRow("criterion, unknown field") << "pajaros" << "Color = 'rojo'" << int(DataError::FieldNotFound);
        // A bare apostrophe inside a text closes it early, which breaks the criterion.
        QTest::newRow("criterion, apostrophe typed bare") << "pajaros" << "Criador = 'D'Or' "
                                                          << int(DataError::SyntaxError);
        // A criterion that is only blank is refused rather than read as matching everything.
        QTest::newRow("criterion, empty") << "pajaros" << " " << int(DataError::SyntaxError);
    }

    void refused()
    {
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(int, number);
        try {
            RecordSet rs(data->open(Schema::parejasFile), source);
            rs.findFirst(criterion);
            QFAIL("accepted");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(!e.description().isEmpty(), "no description");
        }
        // Five birds still remain after every refused text, so nothing refused ever ran against
        // the file.
        QCOMPARE(data->scalar(Schema::parejasFile, "SELECT count(*) FROM pajaros").toInt(), 5);
    }

    // Nesting deeper than the dialect allows is refused with a syntax error
    // that says where, instead of running the parser off its stack. Nesting
    // up to the limit, in its worst shape for SQLite's own parser, runs.
    void deepNesting_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion"); // empty: only the source
        QTest::addColumn<int>("position");      // where the error is; 0: accepted
        QTest::addColumn<QStringList>("expected");

        // Dialect::maxNesting is the deepest nesting accepted. The error positions below are
        // counted from 1.
        const int limit = Dialect::maxNesting;
        const QString where = "SELECT * FROM pajaros WHERE ";
        const QString deep = QString(7000, '(') + "Criador='a-1'" + QString(7000, ')');
        // The first bracket past the limit is at position limit + 1, so that is where the error
        // points.
        QTest::newRow("7000 brackets in a criterion") << "pajaros" << deep << limit + 1 << QStringList{};
        // In a statement, the same bracket comes after the text before it, which shifts the
        // position by that text's length.
        QTest::newRow("7000 brackets in a statement") << where + deep << "" << int(where.size()) + limit + 1
                                                      << QStringList{};
        QString nots;
        for (int i = 0; i < 7000; ++i)
            nots += "not ";
        // Each "not " is four characters and counts as one level, so the first one past the limit
        // starts at position limit × 4 + 1.
        QTest::newRow("7000 nots") << "pajaros" << nots + "Criador='x'" << limit * 4 + 1 << QStringList{};
        QTest::newRow("one bracket too many")
            << "pajaros" << QString(limit + 1, '(') + "Criador='a-1'" + QString(limit + 1, ')') << limit + 1
            << QStringList{};

        // Exactly the limit is accepted and still finds the two A-1 birds.
        const QString atLimit = QString(limit, '(') + "Criador='a-1'" + QString(limit, ')');
        QTest::newRow("brackets at the limit") << "pajaros" << atLimit << 0 << QStringList{"r1", "r2"};
        QTest::newRow("brackets at the limit in a statement") << where + atLimit << "" << 0 << QStringList{"r1", "r2"};
        // and and or alternating: every level is a bracket in the SQL too,
        // the deepest SQL a text can ask for.
        QString alternating = "Anilla = 'r2'";
        // Each step wraps the text in a new bracket joined by and or or in turn, so the finished
        // text is nested exactly limit levels deep. The top level is Anyo = '1998', so the 1998
        // birds r1, r2 and r5 are found.
        for (int level = 0; level < limit; ++level)
            alternating = "Anyo = '1998'" + QString(level % 2 ? " or (" : " and (") + alternating + ")";
        QTest::newRow("and, or alternating at the limit") << "pajaros" << alternating << 0
                                                         << QStringList{"r1", "r2", "r5"};
        QString withNot = "Anilla = 'r2'";
        // An and not adds two levels, the not and the bracket. At the top, one is changed to a
        // plain and if it would pass the limit, so the depth ends exactly at the limit.
        for (int level = 0, depth = 0; depth < limit; ++level) {
            QString op = level % 3 == 0 ? " and " : level % 3 == 1 ? " and not " : " or ";
            if (op == " and not " && depth + 2 > limit)
                op = " and ";
            depth += op == " and not " ? 2 : 1;
            withNot = "Anyo = '1998'" + op + "(" + withNot + ")";
        }
        QTest::newRow("and, not, or alternating at the limit") << "pajaros" << withNot << 0
                                                              << QStringList{"r1", "r2", "r5"};
    }

    // A position of 0 marks a row that must be accepted; any other value is where the error must
    // point.
    void deepNesting()
    {
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(int, position);
        QFETCH(QStringList, expected);
        try {
            RecordSet rs(data->open(Schema::parejasFile), source);
            QStringList visited;
            if (criterion.isEmpty()) {
                for (; !rs.eof(); rs.moveNext())
                    visited << rs.text("Anilla");
            } else {
                for (bool found = rs.findFirst(criterion); found; found = rs.findNext(criterion))
                    visited << rs.text("Anilla");
            }
            QVERIFY2(position == 0, "accepted");
            QCOMPARE(visited, expected);
        } catch (const DataError& e) {
            QVERIFY2(position != 0, qPrintable(e.description()));
            QCOMPARE(e.number(), int(DataError::SyntaxError));
            // The message states the limit and the position, so the user can find the bracket or
            // not at fault.
            QVERIFY2(e.description().contains(QString("más de %1 paréntesis o «not» anidados").arg(Dialect::maxNesting)),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(QString("(posición %1)").arg(position)), qPrintable(e.description()));
        }
    }

    // Long chains of and / or run flat; past the most conditions a text may
    // hold they are refused in Spanish, before SQLite sees them.
    void longChains_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("expected"); // empty: refused

        // 199 rings that match no bird, then one that matches r5 regardless of case: 200 terms in
        // all, which is exactly the limit.
        QStringList terms(199, "Anilla = 'r9'");
        terms << "Anilla = 'R5'";
        QTest::newRow("200 or terms") << "pajaros" << terms.join(" or ") << QStringList{"r5"};
        // 200 And clauses in a statement, also at the limit, run without a refusal.
        QStringList clauses(200, "(pajaros.Anyo = '1998')");
        QTest::newRow("200 and clauses in a statement")
            << "SELECT PAJAROS.* From pajaros Where " + clauses.join(" And ") + " Order by pajaros.Id_pajaro" << ""
            << QStringList{"r1", "r2", "r5"};
        QStringList mixed;
        // 66 pairs of three conditions each, two joined by and plus one more, give 198 conditions,
        // just under the limit.
        for (int i = 0; i < 66; ++i)
            mixed << "Anyo = '1999' and Criador = 'b-2'" << "Anilla = 'r4'";
        QTest::newRow("and within or") << "pajaros" << mixed.join(" or ") << QStringList{"r3", "r4"};

        // One term past the limit is refused, even though every term is valid.
        QTest::newRow("201 terms") << "pajaros" << QStringList(201, "Anilla = 'r9'").join(" or ") << QStringList{};
        QString huge;
        // The text grows until it holds at least 1 << 20 characters, about a million.
        while (huge.size() < 1 << 20)
            huge += "Anilla = 'r1' or ";
        QTest::newRow("a criterion of a megabyte") << "pajaros" << huge + "Anilla = 'r1'" << QStringList{};
    }

    void longChains()
    {
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(QStringList, expected);
        try {
            RecordSet rs(data->open(Schema::parejasFile), source);
            QStringList visited;
            if (criterion.isEmpty()) {
                for (; !rs.eof(); rs.moveNext())
                    visited << rs.text("Anilla");
            } else {
                for (bool found = rs.findFirst(criterion); found; found = rs.findNext(criterion))
                    visited << rs.text("Anilla");
            }
            QCOMPARE(visited, expected);
        } catch (const DataError& e) {
            QVERIFY2(expected.isEmpty(), qPrintable(e.description()));
            QCOMPARE(e.number(), int(DataError::SyntaxError));
            // Only the start of the message is printed on failure, so a failing case cannot dump
            // the megabyte.
            QVERIFY2(e.description().contains(QString("más de 200 condiciones")), qPrintable(e.description().left(300)));
            // Under 1000 characters shows that the message does not repeat the whole criterion.
            QVERIFY2(e.description().size() < 1000, "the whole megabyte in a message");
        }
    }

    // What the user typed is shown in an error as typed: a "%1" stays "%1",
    // and control characters are made visible instead of reaching a
    // terminal or a message box raw.
    void errorTextsShowTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("shown");

        // The %1 comes back as typed, so the message was not built by substituting the user's text
        // into a template.
        QTest::newRow("placeholders in a criterion") << "pajaros" << "Criador = '%1' and" << "«Criador = '%1' and»";
        QTest::newRow("placeholders in a statement")
            << "SELECT * FROM pajaros WHERE (Criador = '%2%1') And" << "" << "«SELECT * FROM pajaros WHERE (Criador = '%2%1') And»";
        QTest::newRow("placeholder in a field name") << "pajaros" << "[Co%1lor] = 'x'" << "'Co%1lor'";
        QTest::newRow("placeholder in an invalid character") << "pajaros" << "Criador = %1" << "«Criador = %1»";
        QTest::newRow("placeholder in an unclosed text") << "pajaros" << "Criador = '%1" << "«Criador = '%1»";
        // Control characters come back as their visible Unicode control pictures, so an escape
        // sequence cannot act on a terminal.
        QTest::newRow("control characters")
            << "pajaros" << QString("Criador = 'a\x01\x1b[2J\nb' and") << QString("«Criador = 'a␁␛[2J␊b' and»");
        QTest::newRow("control characters in a table name")
            << QString("pa\x07jaros") << "" << QString("«pa␇jaros»");
        // A direction override is shown by its code point, so it cannot reorder the text around
        // it.
        QTest::newRow("direction marks") << "pajaros" << QString("Criador = 'x\u202Eyz' and") << QString("'x<U+202E>yz'");
    }

    void errorTextsShowTheTextAsTyped()
    {
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(QString, shown);
        try {
            RecordSet rs(data->open(Schema::parejasFile), source);
            rs.findFirst(criterion);
            QFAIL("accepted");
        } catch (const DataError& e) {
            QVERIFY2(e.description().contains(shown), qPrintable(e.description()));
            // Every character of the message is checked, so one raw control or format character
            // anywhere fails the case.
            for (const QChar c : e.description())
                QVERIFY2(!c.isNonCharacter() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format,
                         qPrintable(e.description()));
        }
    }

    // An empty text between quotes is a text: it finds the fields that
    // hold an empty text, and not those that hold no value at all.
    void emptyText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion"); // empty: only the source
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("breeder empty, as the filter writes it")
            << "SELECT PAJAROS.* From pajaros Where (pajaros.Criador= '') Order by pajaros.Id_pajaro" << ""
            << QStringList{"vacio"};
        QTest::newRow("breeder empty, a find") << "pajaros" << "Criador = ''" << QStringList{"vacio"};
        // <> '' leaves out nulo as well, because a missing value is not a text that differs from
        // ''.
        QTest::newRow("breeder not empty: no value is not a text")
            << "pajaros" << "Criador <> ''" << QStringList{"A-1"};
        QTest::newRow("breeder without a value") << "pajaros" << "Criador is null" << QStringList{"nulo"};
        QTest::newRow("empty pattern") << "pajaros" << "Variedad like ''" << QStringList{"vacio"};
        QTest::newRow("not the empty pattern") << "pajaros" << "Variedad not like ''" << QStringList{"A-1"};
        // EsMacho holds a number, so comparing it with an empty text finds no row.
        QTest::newRow("a number field is never an empty text") << "pajaros" << "EsMacho = ''" << QStringList{};
    }

    void emptyText()
    {
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(QStringList, expected);
        // Rows of its own, so that setting empty texts does not change the shared file that the
        // other cases count.
        TestData own;
        own.addBird("A-1", "A-1", "1998", -1, 0, 0, "Amarillo");
        own.addBird("x", "vacio", "1998", -1);
        // A null QString stores no breeder at all, unlike the empty text that the next line sets
        // for vacio.
        own.addBird(QString(), "nulo", "1998", -1);
        // The bird starts with breeder x and is then set to empty texts, so Criador and Variedad
        // hold '' rather than no value.
        own.exec(Schema::parejasFile, "UPDATE pajaros SET Criador = '', Variedad = '' WHERE Anilla = 'vacio'");
        RecordSet rs(own.open(Schema::parejasFile), source);
        QStringList visited;
        if (criterion.isEmpty()) {
            for (; !rs.eof(); rs.moveNext())
                visited << rs.text("Anilla");
        } else {
            for (bool found = rs.findFirst(criterion); found; found = rs.findNext(criterion))
                visited << rs.text("Anilla");
        }
        QCOMPARE(visited, expected);
    }

    // What the windows look up is served by an index of the file, not by
    // reading every row: the SQL written for SQLite folds letter case the
    // way the indexes do.
    void indexesServeTheLookUps_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("criterion"); // empty: the source's own rows
        QTest::addColumn<QString>("index");
        const QString birds = Schema::parejasFile;
        const QString filter = "SELECT PAJAROS.* From pajaros Where %1 Order by pajaros.Id_pajaro";
        QTest::newRow("filter by breeder") << birds << filter.arg("(pajaros.Criador= 'A-1')") << ""
                                           << "idx_pajaros_identidad";
        QTest::newRow("filter by year") << birds << filter.arg("(pajaros.Anyo='1998')") << "" << "idx_pajaros_anyo";
        QTest::newRow("males") << birds << filter.arg("(pajaros.EsMacho = True)") << "" << "idx_pajaros_sexo";
        QTest::newRow("stored query hembras") << birds << "hembras" << "" << "idx_pajaros_sexo";
        QTest::newRow("pairs of a season")
            << birds
            << "select parejas.* from parejas where(parejas.criador='A-1')and (parejas.aviario='central') and (parejas.anyo='1998') Order by Parejas.pareja"
            << "" << "idx_parejas_sesion";
        QTest::newRow("search by breeder and ring") << birds << "pajaros" << "Criador = 'A-1'  and Anilla = 'r1' "
                                                    << "idx_pajaros_identidad";
        QTest::newRow("search by ring") << birds << "pajaros" << "Anilla = 'r1'" << "idx_pajaros_anilla";
        QTest::newRow("young of a mother") << birds << "pajaros" << "As_hembra = 57" << "idx_pajaros_madre";
        QTest::newRow("licence") << Schema::criadoresFile << "Criadores" << "Licencia='c-3'"
                                 << "idx_criadores_licencia";
        QTest::newRow("aviary") << Schema::criadoresFile << "Aviarios" << "Nombre = 'Central'"
                                << "idx_aviarios_nombre";
        QTest::newRow("variety") << Schema::variedadFile << "Variedades" << "Variedad = 'Amarillo'"
                                 << "idx_variedades_variedad";
    }

    void indexesServeTheLookUps()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, criterion);
        QFETCH(QString, index);
        const auto db = data->open(file, true);
        // The SQL is written for the flavour of the open database, which is SQLite or the server.
        const SqlRenderer render(db->flavour());
        // The source is parsed and rendered the way a window would see it, and keysStatement gives
        // the statement that lists its rows.
        const SourceQuery query = render.source(Dialect::parseSource(source));
        QString sql = render.keysStatement(query);
        QVariantList params = query.where.params;
        if (!criterion.isEmpty()) {
            // A criterion is parsed against the source's table, and the statement checked becomes
            // the one that finds its matches.
            const SqlPart condition = render.condition(Dialect::parseCriterion(criterion, *query.table));
            sql = render.matchesStatement(*query.table, condition);
            params = condition.params;
        }
        QStringList plan;
        if (data->onServer()) {
            // So few rows are read fastest by a scan: the server is told not
            // to, and must then have an index that serves the statement.
            data->exec(file, "SET enable_seqscan = off");
            for (const QVariantMap& step : data->rows(file, "EXPLAIN " + sql, params))
                plan << step.value("QUERY PLAN").toString();
            data->exec(file, "RESET enable_seqscan");
            // Either an index scan or an index-only scan on the named index counts as served.
            const QRegularExpression served(QString("Index (Only )?Scan (using|on) %1 ").arg(index));
            QVERIFY2(plan.join('\n').contains(served), qPrintable(sql + '\n' + plan.join('\n')));
            return;
        }
        // SQLite describes each step of its plan in the detail column of EXPLAIN QUERY PLAN.
        for (const QVariantMap& step : data->rows(file, "EXPLAIN QUERY PLAN " + sql, params))
            plan << step.value("detail").toString();
        // A search of the index by its first fields, not a scan of it.
        const QRegularExpression served(QString("^SEARCH \\S+ USING (COVERING )?INDEX %1 \\(").arg(index),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(plan.join('\n').contains(served), qPrintable(sql + '\n' + plan.join('\n')));
    }

    void newBirdGetsAnIdOfItsOwn()
    {
        // A file of its own: the shared one keeps its ids for the other cases.
        TestData own;
        own.addBird("A-1", "r1", "1998", -1);
        own.addBird("A-1", "r2", "1998", 0);
        RecordSet rs(own.open(Schema::parejasFile), "pajaros");
        rs.moveLast();
        // The highest id so far is that of the last row, and it is deleted next.
        const qint64 last = rs.currentKey();
        rs.deleteCurrent();
        // The new row takes an id after the deleted one's, and reading it back through the same
        // RecordSet shows the ring that was saved.
        rs.addNew();
        rs.setValue("Anilla", "nuevo");
        rs.update();
        // Not the id of the bird just deleted: young that named it keep pointing at nothing.
        QVERIFY(rs.value("Id_pajaro").toLongLong() > last);
        QCOMPARE(rs.text("Anilla"), QString("nuevo"));
    }

    // Any SQLite tool can read the files: nothing of ours inside the schema.
    void filesAreOrdinarySqlite()
    {
        if (data->onServer())
            QSKIP("files only");
        sqlite3* raw = nullptr;
        // The file is opened with SQLite alone and read-only, with nothing of the project's own
        // code in between.
        QCOMPARE(sqlite3_open_v2(data->path(Schema::parejasFile).toUtf8(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // Machos is part of the file's own schema, so plain SQLite finds the two males r1 and r5.
        QCOMPARE(sqlite3_prepare_v2(raw, "SELECT count(*) FROM Machos", -1, &stmt, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(stmt, 0), 2);
        sqlite3_finalize(stmt);
        sqlite3_close_v2(raw);
        // SQLite's LIKE ignores ASCII case, so any schema text mentioning torvel, in any case,
        // would be counted.
        for (const QString& file : Schema::fileNames())
            QVERIFY(data->scalar(file, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%torvel%'").toInt() == 0);
    }

    // Opening never writes into a file that is not one of the suite's.
    void foreignFilesStayUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("number");
        QByteArray noise;
        // Bytes computed from i, so every run writes the same file.
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 7919 + 13) % 251));
        // An empty file counts as a database without the suite's tables rather than as something
        // that is not a database.
        QTest::newRow("empty") << QByteArray() << int(DataError::NotSuiteDatabase);
        QTest::newRow("random bytes") << noise << int(DataError::NotADatabase);
        QTest::newRow("another program's database") << QByteArray("other") << int(DataError::NotSuiteDatabase);
    }

    void foreignFilesStayUntouched()
    {
        if (data->onServer())
            QSKIP("files only");
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        const QString path = data->dir() + "/ajeno.mdb";
        // The path is shared by the rows, so each row removes the previous row's file first.
        QFile::remove(path);
        // The content other stands for a real SQLite file of another program, built here instead
        // of being written as bytes.
        if (content == "other") {
            sqlite3* raw = nullptr;
            sqlite3_open(path.toUtf8(), &raw);
            sqlite3_exec(raw, "CREATE TABLE clientes (nombre TEXT); INSERT INTO clientes VALUES ('x');", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        auto digest = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        };
        const QByteArray before = digest();
        try {
            Database::open(path);
            QFAIL("opened");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), number);
        }
        QCOMPARE(digest(), before);
        // No -wal appears either, so the refused open created nothing beside the file.
        QVERIFY(!QFile::exists(path + "-wal"));
    }

    void missingFileAndFolder()
    {
        if (data->onServer())
            QSKIP("files only");
        try {
            // A missing file in a folder that exists is reported as file not found.
            Database::open(data->dir() + "/nada.mdb");
            QFAIL("opened");
        } catch (const DataError& e) {
            QVERIFY(e.isFileNotFound());
        }
        try {
            // A missing folder is reported as an invalid path, which is a different error from a
            // missing file.
            Database::open(data->dir() + "/no/existe/parejas.mdb");
            QFAIL("opened");
        } catch (const DataError& e) {
            QVERIFY(e.isPathNotValid());
        }
    }
};

// Runs the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
