// Wright's coefficient of inbreeding over textbook pedigrees, by the whole
// table and by the pair, on real files.

#include "support/TestData.h"

#include "domain/Consanguinidad.h"
#include "store/StorePedigree.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace torvel;
using torvel::test::TestData;

namespace {

// The coefficients of every bird of a file.
Consanguinidad::Table tableOf(const std::shared_ptr<Database>& db)
{
    StorePedigree source(db);
    return Consanguinidad::table(source);
}


// A pedigree written as words, one bird of pajaros each, in the order they
// are registered (Id_pajaro 1, 2, ...): "A B C=A*B" is two founders and
// their young. Parents stand after "=", father first; besides a bird's
// name a parent may be "0", "vacio" (an empty text), "nulo" (no value) or
// "nadie" (an id that names no bird). "~Z" registers Z and deletes it once
// the links are written. Every bird is of breeder "T" and year "2020", its
// name its ring.
class Pedigree {
public:
    explicit Pedigree(const QString& text)
    {
        struct Word {
            QString name, father, mother;
            bool deleted = false;
        };
        QList<Word> words;
        for (QString token : text.split(u' ', Qt::SkipEmptyParts)) {
            Word w;
            w.deleted = token.startsWith(u'~');
            if (w.deleted)
                token.remove(0, 1);
            const QStringList parts = token.split(u'=');
            w.name = parts.at(0);
            if (parts.size() > 1) {
                w.father = parts.at(1).section(u'*', 0, 0);
                w.mother = parts.at(1).section(u'*', 1, 1);
            }
            words << w;
        }
        // One statement: a fresh table numbers its rows 1, 2, ... in order.
        for (qint64 id = 1; id <= words.size(); ++id) {
            ids_.insert(words[id - 1].name, id);
            names_.insert(id, words[id - 1].name);
        }
        QStringList rows;
        QVariantList values;
        for (const Word& w : words) {
            rows << u"(?, 'T', ?, '2020', ?, ?)"_s;
            values << ids_.value(w.name) << w.name << link(w.father) << link(w.mother);
        }
        data_.exec(Schema::parejasFile,
                   u"INSERT INTO pajaros (Id_pajaro, Criador, Anilla, Anyo, As_macho, As_hembra) VALUES "_s
                       + rows.join(u", "_s),
                   values);
        for (const Word& w : words)
            if (w.deleted)
                data_.exec(Schema::parejasFile, u"DELETE FROM pajaros WHERE Id_pajaro = ?"_s, {ids_.value(w.name)});
    }

    qint64 id(const QString& name) const { return ids_.value(name, -1); }
    QString name(qint64 id) const { return names_.value(id, u"#"_s + QString::number(id)); }
    QStringList names() const { return ids_.keys(); }
    std::shared_ptr<Database> open() const { return data_.open(Schema::parejasFile, true); }
    TestData& data() { return data_; }

private:
    QVariant link(const QString& parent) const
    {
        if (parent.isEmpty() || parent == u"0"_s)
            return 0;
        if (parent == u"vacio"_s) // a server's number field holds no text: there it has no value
            return data_.onServer() ? QVariant() : QVariant(u""_s);
        if (parent == u"nulo"_s)
            return QVariant();
        if (parent == u"nadie"_s)
            return 999999;
        return ids_.value(parent);
    }

    TestData data_;
    QHash<QString, qint64> ids_;
    QHash<qint64, QString> names_;
};

QString show(const std::optional<double>& f)
{
    return f ? QString::number(*f, 'g', 17) : u"undefined"_s;
}

// "A 1 1,2 0.25 0.15625": name, generations above the male, above the
// female, its own F, its contribution.
QString describe(const Pedigree& p, const Consanguinidad::CommonAncestor& a)
{
    const auto list = [](const QList<int>& g) {
        QStringList out;
        for (int n : g)
            out << QString::number(n);
        return out.join(u',');
    };
    return u"%1 %2 %3 %4 %5"_s.arg(p.name(a.id), list(a.maleGenerations), list(a.femaleGenerations),
                                   QString::number(a.inbreeding, 'g', 17), QString::number(a.contribution, 'g', 17));
}

QString fullSibMating(int generations)
{
    QString text = u"A B C1=A*B D1=A*B"_s;
    for (int g = 2; g <= generations; ++g)
        text += u" C%1=C%2*D%2 D%1=C%2*D%2"_s.arg(g).arg(g - 1);
    return text;
}

} // namespace

class tst_Consanguinidad : public QObject {
    Q_OBJECT

private slots:
    void textbookPedigrees_data();
    void textbookPedigrees();
    void commonAncestors_data();
    void commonAncestors();
    void loops_data();
    void loops();
    void deepPedigreeNeitherOverflowsNorHangs();
    void changesAreSeenAtOnce();
    void fileWithoutParentsIndex();
};

void tst_Consanguinidad::textbookPedigrees_data()
{
    QTest::addColumn<QString>("pedigree"); // X is the young whose F is known
    QTest::addColumn<double>("expected");

    QTest::newRow("unrelated parents") << u"A B X=A*B"_s << 0.0;
    QTest::newRow("half sibs") << u"A B C D=A*B E=A*C X=D*E"_s << 0.125;
    QTest::newRow("full sibs") << u"A B C=A*B D=A*B X=C*D"_s << 0.25;
    QTest::newRow("parent and offspring") << u"A B C=A*B X=A*C"_s << 0.25;
    QTest::newRow("first cousins") << u"A B C=A*B D=A*B E F G=C*E H=F*D X=G*H"_s << 0.0625;
    QTest::newRow("double first cousins") << u"A B C D E=A*B F=A*B G=C*D H=C*D I=E*H J=G*F X=I*J"_s << 0.125;
    // F(t) = (1 + 2 F(t-1) + F(t-2)) / 4
    const QList<double> series{0.25, 0.375, 0.5, 0.59375, 0.671875};
    for (int g = 1; g <= series.size(); ++g)
        QTest::addRow("full-sib mating, generation %d", g)
            << fullSibMating(g) + u" X=C%1*D%1"_s.arg(g) << series.at(g - 1);
    QTest::newRow("inbred common ancestor") << u"P Q R=P*Q S=P*Q A=R*S B C D=A*B E=A*C X=D*E"_s << 0.15625;
    QTest::newRow("repeated backcross to the sire") << u"A B C=A*B E=A*C X=A*E"_s << 0.375;
    QTest::newRow("same bird as father and mother") << u"A B C=A*B X=C*C"_s << 0.5;
    QTest::newRow("unknown parents: 0, empty, no value, an id of no bird")
        << u"A C=A*0 D=A*vacio E=nulo*A F=nadie*nadie G=0*nulo X=C*D"_s << 0.125;
    // Z was their father; deleted, it is an unknown founder, like two others.
    QTest::newRow("deleted common parent") << u"~Z A B C=Z*A D=Z*B X=C*D"_s << 0.0;
    QTest::newRow("parents registered after their young") << u"X=C*D C=A*B D=A*B A B"_s << 0.25;
}

// Both methods on every bird of the pedigree: the whole table, the pair of
// its parents, the bird alone; the young X has the value worked out by hand
// and its common ancestors add up to it.
void tst_Consanguinidad::textbookPedigrees()
{
    QFETCH(QString, pedigree);
    QFETCH(double, expected);
    Pedigree p(pedigree);
    auto db = p.open();

    const Consanguinidad::Table table = tableOf(db);
    QVERIFY(table.loops.isEmpty());
    const QList<QVariantMap> rows =
        p.data().rows(Schema::parejasFile, u"SELECT Id_pajaro, As_macho, As_hembra FROM pajaros ORDER BY Id_pajaro"_s);
    QCOMPARE(table.birds.size(), std::size_t(rows.size()));

    Consanguinidad kinship(std::make_shared<StorePedigree>(db));
    for (std::size_t i = 0; i < table.birds.size(); ++i) {
        const Consanguinidad::BirdCoefficient& bird = table.birds[i];
        const QString name = p.name(bird.id);
        QCOMPARE(bird.id, rows[int(i)][u"Id_pajaro"_s].toLongLong());
        QVERIFY2(bird.coefficient, qPrintable(name));

        const Consanguinidad::Pair alone = kinship.bird(bird.id);
        const Consanguinidad::Pair parents =
            kinship.pair(rows[int(i)][u"As_macho"_s].toLongLong(), rows[int(i)][u"As_hembra"_s].toLongLong());
        QVERIFY2(alone.coefficient == bird.coefficient,
                 qPrintable(name + u": bird "_s + show(alone.coefficient) + u", table "_s + show(bird.coefficient)));
        QVERIFY2(parents.coefficient == bird.coefficient,
                 qPrintable(name + u": pair "_s + show(parents.coefficient) + u", table "_s + show(bird.coefficient)));
        double sum = 0;
        for (const auto& a : alone.commonAncestors)
            sum += a.contribution;
        QVERIFY2(sum == *bird.coefficient, qPrintable(name + u": ancestors add up to "_s + show(sum)));
    }
    const std::optional<double> x = kinship.bird(p.id(u"X"_s)).coefficient;
    QVERIFY2(x == expected, qPrintable(show(x)));
}

void tst_Consanguinidad::commonAncestors_data()
{
    QTest::addColumn<QString>("pedigree");
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    QTest::addColumn<QStringList>("ancestors"); // as describe() writes them, largest first

    QTest::newRow("unrelated") << u"A B"_s << u"A"_s << u"B"_s << QStringList();
    QTest::newRow("half sibs") << u"A B C D=A*B E=A*C"_s << u"D"_s << u"E"_s << QStringList{u"A 1 1 0 0.125"_s};
    QTest::newRow("full sibs") << u"A B C=A*B D=A*B"_s << u"C"_s << u"D"_s
                               << QStringList{u"A 1 1 0 0.125"_s, u"B 1 1 0 0.125"_s};
    QTest::newRow("parent and offspring") << u"A B C=A*B"_s << u"A"_s << u"C"_s << QStringList{u"A 0 1 0 0.25"_s};
    QTest::newRow("first cousins") << u"A B C=A*B D=A*B E F G=C*E H=F*D"_s << u"G"_s << u"H"_s
                                   << QStringList{u"A 2 2 0 0.03125"_s, u"B 2 2 0 0.03125"_s};
    // Each generation back gives half as much, times 1 + F of the ancestor.
    QTest::newRow("full-sib mating, generation 3")
        << fullSibMating(3) << u"C3"_s << u"D3"_s
        << QStringList{u"C2 1 1 0.25 0.15625"_s, u"D2 1 1 0.25 0.15625"_s, u"C1 2 2 0 0.0625"_s,
                       u"D1 2 2 0 0.0625"_s, u"A 3 3 0 0.03125"_s, u"B 3 3 0 0.03125"_s};
    // A's parents give nothing of their own: every path to them goes through A.
    QTest::newRow("inbred common ancestor") << u"P Q R=P*Q S=P*Q A=R*S B C D=A*B E=A*C"_s << u"D"_s << u"E"_s
                                            << QStringList{u"A 1 1 0.25 0.15625"_s};
    QTest::newRow("an ancestor at two generations") << u"A B C=A*B E=A*C"_s << u"A"_s << u"E"_s
                                                    << QStringList{u"A 0 1,2 0 0.375"_s};
    QTest::newRow("the same bird on both sides") << u"A B C=A*B"_s << u"C"_s << u"C"_s
                                                 << QStringList{u"C 0 0 0 0.5"_s};
    QTest::newRow("an id of no bird") << u"A B"_s << u"A"_s << u"nadie"_s << QStringList();
}

void tst_Consanguinidad::commonAncestors()
{
    QFETCH(QString, pedigree);
    QFETCH(QString, male);
    QFETCH(QString, female);
    QFETCH(QStringList, ancestors);
    Pedigree p(pedigree);
    Consanguinidad kinship(std::make_shared<StorePedigree>(p.open()));

    const qint64 femaleId = female == u"nadie"_s ? 999999 : p.id(female);
    const Consanguinidad::Pair pair = kinship.pair(p.id(male), femaleId);
    QVERIFY(pair.maleFound);
    QCOMPARE(pair.femaleFound, female != u"nadie"_s);
    QVERIFY(!pair.loop);
    QStringList found;
    double sum = 0;
    for (const auto& a : pair.commonAncestors) {
        found << describe(p, a);
        QCOMPARE(a.identity, u"T|"_s + p.name(a.id) + u"|2020"_s);
        sum += a.contribution;
    }
    QCOMPARE(found, ancestors);
    QVERIFY2(pair.coefficient == sum, qPrintable(show(pair.coefficient)));
}

void tst_Consanguinidad::loops_data()
{
    QTest::addColumn<QString>("pedigree");
    QTest::addColumn<QString>("named");       // "bird>parent": the link reported
    QTest::addColumn<QStringList>("undefined"); // the birds left without F
    QTest::addColumn<QString>("male");        // a pair that touches the loop
    QTest::addColumn<QString>("female");

    // C and Y stay apart from it and keep their F.
    QTest::newRow("two birds, each the other's father")
        << u"A=B*0 B=A*0 C X=B*C Y=C*C"_s << u"A>B"_s << QStringList{u"A"_s, u"B"_s, u"X"_s} << u"B"_s << u"C"_s;
    QTest::newRow("its own father") << u"C S=S*C X=S*C"_s << u"S>S"_s << QStringList{u"S"_s, u"X"_s} << u"C"_s
                                    << u"X"_s;
    QTest::newRow("through the mothers")
        << u"C A=0*B B=0*A D=C*A"_s << u"A>B"_s << QStringList{u"A"_s, u"B"_s, u"D"_s} << u"C"_s << u"D"_s;
    // A's father C was registered after A: that is the link named.
    QTest::newRow("three generations, and young below")
        << u"A=C*0 B=A*0 C=B*0 D=C*0 E F=E*D"_s << u"A>C"_s
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"F"_s} << u"E"_s << u"D"_s;
}

void tst_Consanguinidad::loops()
{
    QFETCH(QString, pedigree);
    QFETCH(QString, named);
    QFETCH(QStringList, undefined);
    QFETCH(QString, male);
    QFETCH(QString, female);
    Pedigree p(pedigree);
    auto db = p.open();
    const QString bird = named.section(u'>', 0, 0);
    const QString parent = named.section(u'>', 1, 1);

    const Consanguinidad::Table table = tableOf(db);
    QCOMPARE(table.loops.size(), 1);
    QCOMPARE(p.name(table.loops[0].bird) + u'>' + p.name(table.loops[0].parent), named);
    QCOMPARE(table.loops[0].identity, u"T|"_s + bird + u"|2020"_s);
    QCOMPARE(table.loops[0].parentIdentity, u"T|"_s + parent + u"|2020"_s);
    QStringList without;
    for (const auto& b : table.birds)
        if (!b.coefficient)
            without << p.name(b.id);
    without.sort();
    QCOMPARE(without, undefined);

    Consanguinidad kinship(std::make_shared<StorePedigree>(db));
    for (const QString& name : p.names()) {
        const Consanguinidad::Pair alone = kinship.bird(p.id(name));
        QCOMPARE(alone.coefficient.has_value(), !undefined.contains(name));
        QCOMPARE(alone.loop.has_value(), undefined.contains(name));
    }
    const Consanguinidad::Pair pair = kinship.pair(p.id(male), p.id(female));
    QVERIFY(!pair.coefficient);
    QVERIFY(pair.commonAncestors.isEmpty());
    QVERIFY(pair.loop);
    QCOMPARE(p.name(pair.loop->bird) + u'>' + p.name(pair.loop->parent), named);
}

// A line of 100,000 generations, each bird the son of the one before: no
// recursion over the pedigree may overflow the stack. Then its first bird
// is made the son of its last: one loop through all of them.
void tst_Consanguinidad::deepPedigreeNeitherOverflowsNorHangs()
{
    constexpr int depth = 100000;
    TestData data;
    data.exec(Schema::parejasFile,
              u"INSERT INTO pajaros (Id_pajaro, Criador, Anilla, Anyo, EsMacho, As_macho, As_hembra) "
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "SELECT i, 'L', i, '2000', -1, i - 1, 0 FROM n"_s,
              {depth});
    const qint64 young = data.addBird(u"L"_s, u"X"_s, u"2000"_s, 0, depth, depth);
    auto db = data.open(Schema::parejasFile, true);

    Consanguinidad::Table table = tableOf(db);
    QCOMPARE(table.birds.size(), std::size_t(depth + 1));
    QVERIFY(table.loops.isEmpty());
    QCOMPARE(table.birds.front().coefficient, std::optional<double>(0.0));
    QCOMPARE(table.birds.back().coefficient, std::optional<double>(0.5));
    Consanguinidad kinship(std::make_shared<StorePedigree>(db));
    const Consanguinidad::Pair pair = kinship.bird(young);
    QCOMPARE(pair.coefficient, std::optional<double>(0.5));
    QCOMPARE(pair.commonAncestors.size(), 1);
    QCOMPARE(pair.commonAncestors[0].id, qint64(depth));
    db.reset();

    data.exec(Schema::parejasFile, u"UPDATE pajaros SET As_macho = ? WHERE Id_pajaro = 1"_s, {depth});
    db = data.open(Schema::parejasFile, true);
    table = tableOf(db);
    QCOMPARE(table.loops.size(), 1);
    QCOMPARE(table.loops[0].bird, qint64(1));
    QCOMPARE(table.loops[0].parent, qint64(depth));
    for (const auto& b : table.birds)
        QVERIFY(!b.coefficient);
    Consanguinidad again(std::make_shared<StorePedigree>(db));
    QVERIFY(again.bird(young).loop);
}

// What a pair read is kept for the next pairs, but never past a change,
// whether another program or this connection made it.
void tst_Consanguinidad::changesAreSeenAtOnce()
{
    Pedigree p(u"A B E F C=A*B D=A*B"_s);
    auto db = p.data().open(Schema::parejasFile);
    Consanguinidad kinship(std::make_shared<StorePedigree>(db));
    const qint64 c = p.id(u"C"_s);
    const qint64 d = p.id(u"D"_s);
    QCOMPARE(kinship.pair(c, d).coefficient, std::optional<double>(0.25));

    p.data().exec(Schema::parejasFile, u"UPDATE pajaros SET As_macho = ?, As_hembra = ? WHERE Id_pajaro = ?"_s,
                  {p.id(u"E"_s), p.id(u"F"_s), d});
    QCOMPARE(kinship.pair(c, d).coefficient, std::optional<double>(0.0));

    db->exec(u"UPDATE pajaros SET As_macho = %1 WHERE Id_pajaro = %2"_s.arg(p.id(u"A"_s)).arg(d));
    QCOMPARE(kinship.pair(c, d).coefficient, std::optional<double>(0.125));
    QCOMPARE(kinship.bird(d).coefficient, std::optional<double>(0.0));
    // A's parents now are C and D, so A is its own grandparent.
    p.data().exec(Schema::parejasFile, u"UPDATE pajaros SET As_macho = ?, As_hembra = ? WHERE Id_pajaro = ?"_s,
                  {c, d, p.id(u"A"_s)});
    QVERIFY(kinship.pair(c, d).loop);
}

// A file made before the index of the parent links reads them from the table.
void tst_Consanguinidad::fileWithoutParentsIndex()
{
    Pedigree p(u"A B C D E=A*B F=A*B G=C*D H=C*D I=E*H J=G*F"_s);
    p.data().exec(Schema::parejasFile, u"DROP INDEX idx_pajaros_padres"_s);
    auto db = p.data().open(Schema::parejasFile, true);
    Consanguinidad kinship(std::make_shared<StorePedigree>(db));
    QCOMPARE(kinship.pair(p.id(u"I"_s), p.id(u"J"_s)).coefficient, std::optional<double>(0.125));
}

QTEST_GUILESS_MAIN(tst_Consanguinidad)
#include "tst_consanguinidad.moc"
