// The check of the records over real files: a data set with one record of
// each fault gives exactly the findings of the table, a clean one none,
// and the check leaves the files as they were.

#include "domain/Comprobacion.h"
#include "store/DataLocation.h"
#include "store/Schema.h"
#include "store/StoreCheck.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace torvel;
using namespace torvel::test;
using namespace Qt::StringLiterals;

namespace {

// A finding as one line: "error|pajaro|KEY|Name: message".
QString linea(const Hallazgo& h)
{
    // Any registro other than Pajaro is written as "pareja". Hallazgo::texto gives the first
    // field, which the expected lines show as "error" or "aviso". For example, a bird finding with
    // key 42 becomes "error|pajaro|42|Pájaro 42 (A|4|): …".
    return u"%1|%2|%3|%4: %5"_s.arg(Hallazgo::texto(h.gravedad),
                                      h.registro == Hallazgo::Registro::Pajaro ? u"pajaro"_s : u"pareja"_s,
                                      QString::number(h.clave), h.nombre, h.mensaje);
}

// The lines keep the order the check gave. hallazgos() only asks whether a line is present, so
// that order matters only where whole lists are compared, as in datosLimpios.
QStringList lineas(const QList<Hallazgo>& hallazgos)
{
    QStringList all;
    for (const Hallazgo& h : hallazgos)
        all << linea(h);
    return all;
}

// A new StoreCheck over the data set's directory is built on each call, so the check reads the
// files as they stand at that moment.
QList<Hallazgo> comprobar(const TestData& data)
{
    StoreCheck source(std::make_shared<DirectoryLocation>(data.dir()));
    return Comprobacion::comprobar(source);
}

// SHA-256 of the whole file. A file that cannot be opened gives an empty array, so in noCambiaNada
// it still compares equal to itself before and after.
QByteArray huella(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The records every data set of this test starts from: a breeder and a
// variety in the keepers, a couple and their young, and their pair with a
// sound clutch.
struct Limpios {
    // Keys returned by addBird and insert. The expected findings name the parents and the young by
    // these keys.
    qint64 padre, madre, cria, pareja;
};

// The clean set must give no finding at all, and datosLimpios checks that it does. It holds cases
// the check must accept: the variety "verde" against the keeper's "Verde", and the pair's male
// breeder "a" against the bird's "A". The clutch is also sound: 4 eggs less 1 clear gives 3
// hatched, less 1 lost leaves 2 alive, and "10|11|" is 2 rings.
Limpios llenarLimpios(TestData& data)
{
    data.insert(Schema::criadoresFile, u"Criadores"_s, {{u"Licencia"_s, u"A"_s}, {u"Nombre"_s, u"Ana"_s}});
    data.insert(Schema::variedadFile, u"Variedades"_s, {{u"Variedad"_s, u"Verde"_s}});
    Limpios l;
    l.padre = data.addBird(u"A"_s, u"1"_s, u"2020"_s, -1, 0, 0, u"verde"_s);
    l.madre = data.addBird(u"A"_s, u"2"_s, u"2020"_s, 0);
    l.cria = data.addBird(u"A"_s, u"3"_s, u"2021"_s, -1, l.padre, l.madre);
    l.pareja = data.insert(Schema::parejasFile, u"parejas"_s,
                           {{u"Criador"_s, u"A"_s}, {u"Aviario"_s, u"Norte"_s}, {u"Anyo"_s, u"2021"_s},
                            {u"Jaula"_s, 1}, {u"Pareja"_s, 1},
                            {u"Macho_criador"_s, u"a"_s}, {u"Macho_anilla"_s, u"1"_s}, {u"Macho_anyo"_s, u"2020"_s},
                            {u"Hembra_criador"_s, u"A"_s}, {u"Hembra_anilla"_s, u"2"_s}, {u"Hembra_anyo"_s, u"2020"_s},
                            {u"Fecha_puesta1"_s, u"01/03/2021"_s}, {u"Huevos_puesta1"_s, 4}, {u"Hueros_puesta1"_s, 1},
                            {u"Bajas_puesta1"_s, 1}, {u"Anillas_puesta1"_s, u"10|11|"_s}});
    return l;
}

} // namespace

// One data set, holding one record per fault, is built in initTestCase and checked once. Every
// test but datosLimpios reads that shared result or those files.
class tst_Comprobacion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hallazgos_data();
    void hallazgos();
    void ningunoMas();
    void datosLimpios();
    void noCambiaNada();
    void anyo_data();
    void anyo();

private:
    // Adds a pair in season A, Norte, 2021 unless campos say otherwise, and returns its key. data_
    // must exist already.
    qint64 pareja(const QVariantMap& campos);

    std::unique_ptr<TestData> data_;
    Limpios limpios_{};
    QHash<QString, qint64> claves_; // record of each fault
    // The line of every finding on data_, computed once in initTestCase.
    QStringList encontrados_;
};

qint64 tst_Comprobacion::pareja(const QVariantMap& campos)
{
    QVariantMap row{{u"Criador"_s, u"A"_s}, {u"Aviario"_s, u"Norte"_s}, {u"Anyo"_s, u"2021"_s}};
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        row.insert(it.key(), it.value());
    return data_->insert(Schema::parejasFile, u"parejas"_s, row);
}

// QtTest runs initTestCase before any data function, so hallazgos_data can already read limpios_
// and the keys in claves_.
void tst_Comprobacion::initTestCase()
{
    data_ = std::make_unique<TestData>();
    limpios_ = llenarLimpios(*data_);
    const qint64 padre = limpios_.padre;
    const qint64 madre = limpios_.madre;
    TestData& d = *data_;

    // Birds: no year where the year is not what is tried.
    claves_["bucle"] = d.addBird(u"A"_s, u"4"_s, QString(), -1);
    const qint64 cierra = d.addBird(u"A"_s, u"5"_s, QString(), -1, claves_["bucle"]);
    d.exec(Schema::parejasFile, u"UPDATE pajaros SET As_macho = ? WHERE Id_pajaro = ?"_s, {cierra, claves_["bucle"]});
    claves_["cierra"] = cierra;
    // The mother is set by an update because the bird's own key is only known after it is
    // inserted.
    claves_["propio"] = d.addBird(u"A"_s, u"6"_s, QString(), 0);
    d.exec(Schema::parejasFile, u"UPDATE pajaros SET As_hembra = ? WHERE Id_pajaro = ?"_s,
           {claves_["propio"], claves_["propio"]});
    // 999 is a key no bird has, as the expected message states.
    claves_["sinPadre"] = d.addBird(u"A"_s, u"7"_s, QString(), -1, 999);
    // The father is madre, whose sex value 0 the expected lines call female. In madreMacho, padre
    // with -1 is called male.
    claves_["padreHembra"] = d.addBird(u"A"_s, u"8"_s, QString(), -1, madre);
    claves_["madreMacho"] = d.addBird(u"A"_s, u"9"_s, QString(), -1, 0, padre);
    claves_["ambos"] = d.addBird(u"A"_s, u"10"_s, QString(), -1, padre, padre);
    // The young is of 2020, the same year as its father, so the father is not earlier.
    claves_["anyoPadre"] = d.addBird(u"A"_s, u"11"_s, u"2020"_s, -1, padre);
    // Same breeder, ring and year as cria, differing only in letter case.
    claves_["repetido"] = d.addBird(u"a"_s, u"3"_s, u"2021"_s, 0);
    // The variedad keeper holds only "Verde".
    claves_["variedad"] = d.addBird(u"A"_s, u"12"_s, QString(), 0, 0, 0, u"Isabela"_s);

    // Pairs, each in a cage of its own unless the cage is the fault.
    claves_["machoFuera"] = pareja({{u"Jaula"_s, 2}, {u"Pareja"_s, 2}, {u"Macho_criador"_s, u"B"_s},
                                    {u"Macho_anilla"_s, u"77"_s}, {u"Macho_anyo"_s, u"2020"_s}});
    // A|2|2020 is madre, so a female is set as the male.
    claves_["machoHembra"] = pareja({{u"Jaula"_s, 3}, {u"Pareja"_s, 3}, {u"Macho_criador"_s, u"A"_s},
                                     {u"Macho_anilla"_s, u"2"_s}, {u"Macho_anyo"_s, u"2020"_s}});
    claves_["hembraMacho"] = pareja({{u"Jaula"_s, 4}, {u"Pareja"_s, 4}, {u"Hembra_criador"_s, u"A"_s},
                                     {u"Hembra_anilla"_s, u"1"_s}, {u"Hembra_anyo"_s, u"2020"_s}});
    // Breeder Z is not in the keeper. The pair's season is then Z, Norte, 2021.
    claves_["criador"] = pareja({{u"Criador"_s, u"Z"_s}, {u"Jaula"_s, 5}, {u"Pareja"_s, 5}});
    // 4 clear eggs out of 3.
    claves_["hueros"] = pareja({{u"Jaula"_s, 6}, {u"Pareja"_s, 6}, {u"Huevos_puesta2"_s, 3}, {u"Hueros_puesta2"_s, 4},
                                {u"Bajas_puesta2"_s, 0}});
    // 3 eggs less 1 clear gives 2 hatched, and 3 are lost.
    claves_["bajas"] = pareja({{u"Jaula"_s, 7}, {u"Pareja"_s, 7}, {u"Huevos_puesta1"_s, 3}, {u"Hueros_puesta1"_s, 1},
                               {u"Bajas_puesta1"_s, 3}});
    // 3 eggs less 1 clear less 1 lost leaves 1 alive, and "1|2|3|" is 3 rings.
    claves_["anillas"] = pareja({{u"Jaula"_s, 8}, {u"Pareja"_s, 8}, {u"Huevos_puesta3"_s, 3}, {u"Hueros_puesta3"_s, 1},
                                 {u"Bajas_puesta3"_s, 1}, {u"Anillas_puesta3"_s, u"1|2|3|"_s}});
    claves_["noFecha"] = pareja({{u"Jaula"_s, 9}, {u"Pareja"_s, 9}, {u"Fecha_puesta1"_s, u"31/02/2021"_s}});
    // This date form is read too: the expected line shows it as 30/12/2020, a year before the
    // pair's 2021.
    claves_["otroAnyo"] = pareja({{u"Jaula"_s, 10}, {u"Pareja"_s, 10}, {u"Fecha_puesta7"_s, u"2020-12-30"_s}});
    // This is the cage and pair of the clean set's pair, in the same season A, Norte, 2021.
    claves_["jaula"] = pareja({{u"Jaula"_s, 1}, {u"Pareja"_s, 1}});
    // The same cage and pair in another season is no fault.
    pareja({{u"Anyo"_s, u"2022"_s}, {u"Jaula"_s, 1}, {u"Pareja"_s, 1}});

    // Taken only after every record is in, so each row of hallazgos looks into the same complete
    // list.
    encontrados_ = lineas(comprobar(d));
}

void tst_Comprobacion::cleanupTestCase()
{
    data_.reset();
}

void tst_Comprobacion::hallazgos_data()
{
    QTest::addColumn<QString>("registro"); // a key of claves_
    QTest::addColumn<QString>("esperado"); // the line with KEY in place of the record's key

    // A bird's identity in the findings: breeder A, ring and year joined by "|".
    const auto ave = [](const char* anilla, const char* anyo) { return u"A|%1|%2"_s.arg(QLatin1String(anilla), QLatin1String(anyo)); };
    const QString padre = u"el pájaro %1 (%2)"_s.arg(limpios_.padre).arg(ave("1", "2020"));
    const QString madre = u"el pájaro %1 (%2)"_s.arg(limpios_.madre).arg(ave("2", "2020"));
    // The pair number is written twice because every fault pair was given equal Jaula and Pareja.
    const auto temporada = [](int jaula) { return u"Pareja %1 (jaula %1), temporada A, Norte, 2021"_s.arg(jaula); };

    // The loop is reported on bucle, and its message names cierra by the key it got at insert.
    QTest::newRow("loop, named by the link to a bird registered after its young")
        << "bucle"
        << u"error|pajaro|KEY|Pájaro KEY (A|4|): bucle en la genealogía: su padre (As_macho), el pájaro %1 (A|5|), "
           "desciende de él"_s.arg(claves_["cierra"]);
    QTest::newRow("own mother") << "propio" << u"error|pajaro|KEY|Pájaro KEY (A|6|): figura como su propia madre (As_hembra)"_s;
    QTest::newRow("parent that does not exist")
        << "sinPadre"
        << u"error|pajaro|KEY|Pájaro KEY (A|7|): su padre (As_macho 999) no está en el registro: ningún pájaro tiene "
           "ese Id_pajaro"_s;
    QTest::newRow("father not a male")
        << "padreHembra"
        << u"error|pajaro|KEY|Pájaro KEY (A|8|): su padre, %1, no es un macho: está registrado como hembra"_s.arg(madre);
    QTest::newRow("mother not a female")
        << "madreMacho"
        << u"error|pajaro|KEY|Pájaro KEY (A|9|): su madre, %1, no es una hembra: está registrada como macho"_s.arg(padre);
    QTest::newRow("same bird as father and mother")
        << "ambos" << u"error|pajaro|KEY|Pájaro KEY (A|10|): %1 figura a la vez como su padre y como su madre"_s.arg(padre);
    QTest::newRow("parent of the young's year")
        << "anyoPadre"
        << u"error|pajaro|KEY|Pájaro KEY (A|11|2020): su padre, %1, es del año 2020, no anterior al suyo (2020)"_s.arg(padre);
    QTest::newRow("same breeder, ring and year, in another letter case")
        << "repetido"
        << u"error|pajaro|KEY|Pájaro KEY (a|3|2021): tiene el mismo criador, anilla y año que el pájaro %1"_s.arg(limpios_.cria);
    QTest::newRow("variety not in the keepers")
        << "variedad" << u"aviso|pajaro|KEY|Pájaro KEY (A|12|): su variedad «Isabela» no está en la tabla de variedades"_s;
    QTest::newRow("male not in the birds register")
        << "machoFuera" << u"aviso|pareja|KEY|%1: el macho B|77|2020 no está en el registro de pájaros"_s.arg(temporada(2));
    QTest::newRow("male registered as a female")
        << "machoHembra"
        << u"error|pareja|KEY|%1: el macho A|2|2020 está registrado como hembra en el registro de pájaros (pájaro %2)"_s
               .arg(temporada(3))
               .arg(limpios_.madre);
    QTest::newRow("female registered as a male")
        << "hembraMacho"
        << u"error|pareja|KEY|%1: la hembra A|1|2020 está registrada como macho en el registro de pájaros (pájaro %2)"_s
               .arg(temporada(4))
               .arg(limpios_.padre);
    // Written out whole, because the temporada helper puts every pair in breeder A.
    QTest::newRow("breeder not in the keepers")
        << "criador"
        << u"aviso|pareja|KEY|Pareja 5 (jaula 5), temporada Z, Norte, 2021: su criador «Z» no está en la tabla de "
           "criadores"_s;
    QTest::newRow("more clear eggs than eggs")
        << "hueros" << u"error|pareja|KEY|%1: puesta 2: más hueros (4) que huevos (3)"_s.arg(temporada(6));
    QTest::newRow("more young lost than hatched")
        << "bajas" << u"error|pareja|KEY|%1: puesta 1: más bajas (3) que nacidos (2)"_s.arg(temporada(7));
    QTest::newRow("more rings than young alive")
        << "anillas" << u"error|pareja|KEY|%1: puesta 3: más anillas (3) que pájaros vivos (1)"_s.arg(temporada(8));
    QTest::newRow("laying date that is no date")
        << "noFecha" << u"error|pareja|KEY|%1: puesta 1: la fecha de puesta «31/02/2021» no es una fecha"_s.arg(temporada(9));
    QTest::newRow("laying date outside the pair's year")
        << "otroAnyo"
        << u"error|pareja|KEY|%1: puesta 7: la fecha de puesta 30/12/2020 no es del año de la pareja (2021)"_s.arg(temporada(10));
    QTest::newRow("same cage and pair twice in a season")
        << "jaula"
        << u"error|pareja|KEY|%1: tiene la misma jaula (1) y el mismo número de pareja (1) que otra pareja de la "
           "temporada"_s.arg(temporada(1));
}

void tst_Comprobacion::hallazgos()
{
    QFETCH(QString, registro);
    QFETCH(QString, esperado);
    // Checked first because claves_.value would give 0 for an unknown name, and the row would then
    // fail on a misleading line.
    QVERIFY2(claves_.contains(registro), qPrintable(registro));
    // KEY stands for the record's key, which is only known once the records are inserted.
    const QString linea = QString(esperado).replace(u"KEY"_s, QString::number(claves_.value(registro)));
    QVERIFY2(encontrados_.contains(linea), qPrintable(u"missing: %1\nfound:\n%2"_s.arg(linea, encontrados_.join(u'\n'))));
}

// Nothing is found but the faults of the table: each record once.
void tst_Comprobacion::ningunoMas()
{
    // Every record of claves_ holds one fault, but the bird that closes the
    // loop: the loop is told once, on the link most likely typed wrong.
    QCOMPARE(encontrados_.size(), claves_.size() - 1);
}

// A fresh data set, separate from data_, so that no fault record can leak in.
void tst_Comprobacion::datosLimpios()
{
    TestData limpios;
    // The keys returned are not needed here, only the records.
    llenarLimpios(limpios);
    // A loose bird with no identity and a pair without birds are not faults.
    limpios.addBird(QString(), QString(), QString());
    // A pair with season fields but no bird fields filled.
    limpios.insert(Schema::parejasFile, u"parejas"_s, {{u"Criador"_s, u"A"_s}, {u"Anyo"_s, u"2021"_s}});
    QCOMPARE(lineas(comprobar(limpios)), QStringList());
}

// Every schema file is hashed before and after one more check of data_. The two lists follow the
// same order of Schema::fileNames, so a changed file shows as a differing entry.
void tst_Comprobacion::noCambiaNada()
{
    QStringList before;
    for (const QString& file : Schema::fileNames())
        before << QString::fromLatin1(huella(data_->path(file)).toHex());
    comprobar(*data_);
    QStringList after;
    for (const QString& file : Schema::fileNames())
        after << QString::fromLatin1(huella(data_->path(file)).toHex());
    QCOMPARE(after, before);
}

// Only four digits, blanks around them aside, give a year: "21" and "20a1" give none.
void tst_Comprobacion::anyo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("anyo"); // 0: no year
    QTest::newRow("four digits") << "2021" << 2021;
    QTest::newRow("blanks around") << " 2021 " << 2021;
    QTest::newRow("two digits") << "21" << 0;
    QTest::newRow("letters") << "20a1" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_Comprobacion::anyo()
{
    QFETCH(QString, texto);
    QFETCH(int, anyo);
    // value_or(0) turns "no year" into 0, so rows expecting no year carry 0.
    QCOMPARE(Comprobacion::anyo(texto).value_or(0), anyo);
}

// The check needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_Comprobacion)
#include "tst_comprobacion.moc"
