// torvel-datos pdf run as a real process over a small data directory; the
// PDFs read back with pdftotext, pdfinfo and pdffonts.
#include "domain/Temporada.h"
#include "print/CertificadoPedigri.h"
#include "store/Schema.h"
#include "store/StoreRecords.h"
#include "support/PdfText.h"
#include "support/SmallDisk.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Qt::StringLiterals;
using namespace torvel;
using torvel::test::SmallDisk;
using torvel::test::TestData;
namespace PdfText = torvel::test::PdfText;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run datos(const QStringList& args)
{
    QString bin = qEnvironmentVariable("TORVEL_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + u"/../bin"_s;
    // A session's own runtime folder, as a desktop gives one.
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(bin + u"/torvel-datos"_s, args);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = u"torvel-datos did not finish: "_s + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The page's paint area of a portrait A4 certificate, and where a place of
// its chart falls on the page, in mm.
QRectF enLaPagina(int posicion)
{
    const CertificadoPedigri modelo({}, QDate());
    const double m = modelo.marginMm();
    return CertificadoPedigri::casilla(posicion, QSizeF(210 - 2 * m, 297 - 2 * m)).translated(m, m);
}

QString unaLinea(QString text)
{
    return text.replace(QRegularExpression(u"\\s+"_s), u" "_s).trimmed();
}

const QString kAviario = u"L'Àguila"_s;
const QString kCriador = u"ÑA'12"_s;

} // namespace

class tst_pdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pedigriDeUnArbolConocido();
    void pedigriConUnAntepasadoRepetido();
    void temporadaDeUnaPareja();
    void temporadaDeTresPaginas();
    void errores_data();
    void errores();
    void noEscribeEncimaDeLosDatos_data();
    void noEscribeEncimaDeLosDatos();
    void noSustituyeLoQueNoEsUnArchivo_data();
    void noSustituyeLoQueNoEsUnArchivo();
    void discoLleno();

private:
    QString salida(const QString& name) const { return out_.filePath(name); }
    // The season of this year as the register adds it up.
    Temporada temporada(const QString& anyo) const;

    std::unique_ptr<TestData> data_;
    QTemporaryDir out_;
    QHash<QString, qint64> ids_;
};

// A pedigree over four generations, known place by place: the bird 100;
// its father 201 and mother 202; their parents 301, 302, an unknown
// maternal grandfather and 304; 401 the father of both 301 and 304, so
// that he appears twice and makes the bird inbred. Another bird, 900, has
// no known parents at all. A season of one pair (2023) and one of fifty
// (2024), in an aviary and for a breeder whose names carry accents and
// apostrophes.
void tst_pdf::initTestCase()
{
    data_ = std::make_unique<TestData>();
    TestData& d = *data_;
    d.insert(Schema::criadoresFile, u"Criadores"_s,
             {{u"Licencia"_s, kCriador}, {u"Nombre"_s, u"José María"_s}, {u"Apellidos"_s, u"Núñez D'Or"_s}});
    const qint64 g401 = d.addBird(kCriador, u"401"_s, u"2018"_s, -1, 0, 0, u"Ágata"_s);
    const qint64 g301 = d.addBird(u"Z9"_s, u"301"_s, u"2020"_s, -1, g401, 0, u"Isabela"_s);
    const qint64 g302 = d.addBird(u"Z9"_s, u"302"_s, u"2020"_s, 0, 0, 0, u"Opalino"_s);
    const qint64 g304 = d.addBird(u"Z9"_s, u"304"_s, u"2020"_s, 0, g401, 0, u"Pastel"_s);
    const qint64 g201 = d.addBird(kCriador, u"201"_s, u"2021"_s, -1, g301, g302, u"Isabela"_s);
    const qint64 g202 = d.addBird(kCriador, u"202"_s, u"2021"_s, 0, 0, g304, u"Pastel"_s);
    ids_["pajaro"] = d.addBird(kCriador, u"100"_s, u"2023"_s, -1, g201, g202, u"Ágata ópalo"_s,
                               u"Campeón en Álava; «el de O'Brien», 2.ª posición"_s);
    ids_["solo"] = d.addBird(kCriador, u"900"_s, u"2023"_s, 0);

    auto pareja = [&](const QString& anyo, int n, const QVariantMap& mas) {
        QVariantMap campos{{u"Criador"_s, kCriador}, {u"Aviario"_s, kAviario}, {u"Anyo"_s, anyo},
                           {u"Jaula"_s, 100 + n}, {u"Pareja"_s, n},
                           {u"Macho_criador"_s, kCriador}, {u"Macho_anilla"_s, u"M%1"_s.arg(n)},
                           {u"Macho_anyo"_s, u"2022"_s}, {u"Macho_variedad"_s, u"Ágata"_s},
                           {u"Hembra_criador"_s, u"Z9"_s}, {u"Hembra_anilla"_s, u"H%1"_s.arg(n)},
                           {u"Hembra_anyo"_s, u"2022"_s}, {u"Hembra_variedad"_s, u"Satiné"_s}};
        campos.insert(mas);
        d.insert(Schema::parejasFile, u"parejas"_s, campos);
    };
    pareja(u"2023"_s, 1,
           {{u"Fecha_puesta1"_s, u"01/03/2023"_s}, {u"Huevos_puesta1"_s, 5}, {u"Hueros_puesta1"_s, 1},
            {u"Bajas_puesta1"_s, 1}, {u"Anillas_puesta1"_s, u"R1|R2|R3"_s},
            {u"Fecha_puesta2"_s, u"12/04/2023"_s}, {u"Huevos_puesta2"_s, 4}, {u"Hueros_puesta2"_s, 0},
            {u"Bajas_puesta2"_s, 0}, {u"Anillas_puesta2"_s, u"R4|R5|R6|R7"_s}});
    for (int n = 1; n <= 50; ++n)
        pareja(u"2024"_s, n,
               {{u"Fecha_puesta1"_s, u"01/03/2024"_s}, {u"Huevos_puesta1"_s, n % 6 + 1},
                {u"Hueros_puesta1"_s, n % 2}, {u"Bajas_puesta1"_s, 0}});
}

Temporada tst_pdf::temporada(const QString& anyo) const
{
    StoreRecords fuentes(data_->location());
    return Temporada::leer({kCriador, kAviario, anyo}, fuentes);
}

// The bird's ring and each ancestor in its own box of the chart; the
// unknown maternal grandfather an empty box; the heading, the notes and
// the breeder as stored, accents and apostrophes kept; fonts embedded.
void tst_pdf::pedigriDeUnArbolConocido()
{
    const QString file = salida(u"pedigri.pdf"_s);
    const Run run = datos({u"pdf"_s, u"pedigri"_s, data_->dir(), u"--pajaro"_s, QString::number(ids_["pajaro"]),
                           u"-o"_s, file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(PdfText::pages(file), 1);
    QVERIFY2(PdfText::pageSize(file).contains(u"A4"_s), qPrintable(PdfText::pageSize(file)));
    int fuentes = 0;
    QCOMPARE(PdfText::fontsNotEmbedded(file, &fuentes), QStringList());
    QVERIFY(fuentes > 0);

    const QMap<int, QString> lugares{{0, u"100"_s}, {1, u"201"_s}, {2, u"202"_s}, {3, u"301"_s},
                                     {4, u"302"_s}, {6, u"304"_s}, {7, u"401"_s}, {13, u"401"_s}};
    for (int i = 0; i < 31; ++i) {
        const QString caja = unaLinea(PdfText::textIn(file, 1, enLaPagina(i)));
        if (lugares.contains(i)) {
            QVERIFY2(caja.startsWith(lugares[i]), qPrintable(u"place %1: %2"_s.arg(i).arg(caja)));
        } else {
            QVERIFY2(caja.isEmpty(), qPrintable(u"place %1 should be empty: %2"_s.arg(i).arg(caja)));
        }
    }
    QVERIFY(PdfText::textIn(file, 1, enLaPagina(1)).contains(u"Criador ÑA'12"_s));
    QVERIFY(PdfText::textIn(file, 1, enLaPagina(0)).contains(u"Ágata ópalo"_s));

    const QString texto = unaLinea(PdfText::text(file));
    for (const QString& esperado :
         {u"Criador: José María Núñez D'Or (ÑA'12)"_s, u"Campeón en Álava; «el de O'Brien», 2.ª posición"_s,
          u"Fecha de expedición: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s), u"Firma del criador"_s})
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + u" not in: "_s + texto));
}

// The ancestor met twice is marked in both its boxes, and the coefficient
// names it with what it adds: (1/2)^5 through 301 and 304.
void tst_pdf::pedigriConUnAntepasadoRepetido()
{
    const QString file = salida(u"pedigri.pdf"_s);
    if (!QFile::exists(file))
        QCOMPARE(datos({u"pdf"_s, u"pedigri"_s, data_->dir(), u"--pajaro"_s, QString::number(ids_["pajaro"]),
                        u"-o"_s, file})
                     .exitCode,
                 0);
    for (int i : {7, 13})
        QVERIFY2(PdfText::textIn(file, 1, enLaPagina(i)).contains(u"×2"_s),
                 qPrintable(PdfText::textIn(file, 1, enLaPagina(i))));
    QVERIFY(!PdfText::textIn(file, 1, enLaPagina(3)).contains(u"×"_s));
    const QString texto = unaLinea(PdfText::text(file));
    QVERIFY2(texto.contains(u"Coeficiente de consanguinidad (F): 3,125 %"_s), qPrintable(texto));
    QVERIFY2(texto.contains(QRegularExpression(u"ÑA'12\\|401\\|2018: a \\d generaciones por el padre y \\d por la madre; "
                                               u"aporta 3,125 %"_s)),
             qPrintable(texto));

    // A bird with no known parents: every box but its own is empty.
    const QString solo = salida(u"solo.pdf"_s);
    QCOMPARE(datos({u"pdf"_s, u"pedigri"_s, data_->dir(), u"--pajaro"_s, QString::number(ids_["solo"]), u"-o"_s,
                    solo})
                 .exitCode,
             0);
    QVERIFY(PdfText::textIn(solo, 1, enLaPagina(0)).startsWith(u"900"_s));
    for (int i = 1; i < 31; ++i)
        QCOMPARE(PdfText::textIn(solo, 1, enLaPagina(i)), QString());
    QVERIFY(PdfText::text(solo).contains(u"Coeficiente de consanguinidad (F): 0 %"_s));
}

// One pair: one sheet of cards with its cage and pair, its birds and both
// dated clutches; one page of season sheet with the totals as the
// register adds them up.
void tst_pdf::temporadaDeUnaPareja()
{
    const QStringList sesion{u"--aviario"_s, kAviario, u"--criador"_s, kCriador, u"--anyo"_s, u"2023"_s};
    const QString jaulas = salida(u"jaulas-2023.pdf"_s);
    Run run = datos(QStringList{u"pdf"_s, u"jaulas"_s, data_->dir()} + sesion + QStringList{u"-o"_s, jaulas});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfText::pages(jaulas), 1);
    QCOMPARE(PdfText::fontsNotEmbedded(jaulas), QStringList());
    const QString tarjeta = unaLinea(PdfText::text(jaulas));
    for (const QString& esperado : {u"JAULA PAREJA TEMPORADA 101 1 2023"_s, u"Aviario: L'Àguila"_s,
                                    u"José María Núñez D'Or (ÑA'12)"_s, u"M1"_s, u"H1"_s, u"Satiné"_s,
                                    u"01/03/2023"_s, u"12/04/2023"_s, u"R1, R2, R3"_s, u"R4, R5, R6, R7"_s})
        QVERIFY2(tarjeta.contains(esperado), qPrintable(esperado + u" not in: "_s + tarjeta));

    const QString hoja = salida(u"temporada-2023.pdf"_s);
    run = datos(QStringList{u"pdf"_s, u"temporada"_s, data_->dir()} + sesion + QStringList{u"-o"_s, hoja});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfText::pages(hoja), 1);
    const Temporada::Suma s = temporada(u"2023"_s).suma();
    QCOMPARE(s.cuentas.huevos, 9);
    const QString totales = u"Totales de la temporada 1 pareja %1 %2 %3 %4 %5 %6 %7"_s.arg(s.puestas)
                                .arg(s.cuentas.huevos)
                                .arg(s.cuentas.hueros)
                                .arg(s.cuentas.nacidos)
                                .arg(s.cuentas.bajas)
                                .arg(s.cuentas.pajaros)
                                .arg(s.anillas);
    const QString texto = unaLinea(PdfText::text(hoja));
    QVERIFY2(texto.contains(totales), qPrintable(totales + u" not in: "_s + texto));
    QVERIFY(texto.contains(u"Página 1 de 1"_s));
}

// Fifty pairs: the sheet over three pages, its heading and column heads on
// each, every pair once, the totals on the last page; the cards four to a
// sheet.
void tst_pdf::temporadaDeTresPaginas()
{
    const QStringList sesion{u"--aviario"_s, kAviario, u"--criador"_s, kCriador, u"--anyo"_s, u"2024"_s};
    const QString hoja = salida(u"temporada-2024.pdf"_s);
    Run run = datos(QStringList{u"pdf"_s, u"temporada"_s, data_->dir()} + sesion + QStringList{u"-o"_s, hoja});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfText::pages(hoja), 3);
    QStringList filas;
    for (int page = 1; page <= 3; ++page) {
        const QString texto = PdfText::text(hoja, page);
        QVERIFY2(texto.contains(u"Hoja de la temporada 2024"_s), qPrintable(texto));
        QVERIFY(unaLinea(texto).contains(u"Jaula Pareja Macho Hembra"_s));
        QVERIFY(texto.contains(u"Página %1 de 3"_s.arg(page)));
        QCOMPARE(texto.contains(u"Totales de la temporada"_s), page == 3);
        // A pair's row: its cage, its number, the male's identity.
        const QRegularExpression fila(u"^\\s*(\\d+)\\s+(\\d+)\\s+ÑA'12\\|M(\\d+)\\|2022"_s,
                                      QRegularExpression::MultilineOption);
        for (auto it = fila.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QCOMPARE(m.captured(1).toInt(), 100 + m.captured(2).toInt());
            QCOMPARE(m.captured(3), m.captured(2));
            filas << m.captured(2);
        }
    }
    QStringList todas;
    for (int n = 1; n <= 50; ++n)
        todas << QString::number(n);
    QCOMPARE(filas, todas);

    const Temporada::Suma s = temporada(u"2024"_s).suma();
    QCOMPARE(s.parejas, 50);
    const QString totales = u"Totales de la temporada 50 parejas %1 %2 %3 %4 %5 %6"_s.arg(s.puestas)
                                .arg(s.cuentas.huevos)
                                .arg(s.cuentas.hueros)
                                .arg(s.cuentas.nacidos)
                                .arg(s.cuentas.bajas)
                                .arg(s.cuentas.pajaros);
    QVERIFY2(unaLinea(PdfText::text(hoja, 3)).contains(totales), qPrintable(PdfText::text(hoja, 3)));

    const QString jaulas = salida(u"jaulas-2024.pdf"_s);
    run = datos(QStringList{u"pdf"_s, u"jaulas"_s, data_->dir()} + sesion + QStringList{u"-o"_s, jaulas});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfText::pages(jaulas), 13);
    const QString ultima = unaLinea(PdfText::text(jaulas, 13));
    QVERIFY2(ultima.contains(u"149 49 2024"_s) && ultima.contains(u"150 50 2024"_s), qPrintable(ultima));
}

void tst_pdf::errores_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown bird") << QStringList{u"pedigri"_s, u"--pajaro"_s, u"99999"_s}
                                  << u"ningún pájaro tiene el Id_pajaro 99999"_s;
    QTest::newRow("empty season, cards")
        << QStringList{u"jaulas"_s, u"--aviario"_s, kAviario, u"--criador"_s, kCriador, u"--anyo"_s, u"1990"_s}
        << u"la temporada 1990 del criador ÑA'12 en el aviario L'Àguila no tiene parejas"_s;
    QTest::newRow("empty season, sheet")
        << QStringList{u"temporada"_s, u"--aviario"_s, u"Otro"_s, u"--criador"_s, kCriador, u"--anyo"_s, u"2024"_s}
        << u"no tiene parejas"_s;
}

// A refused document leaves no file, and an existing one as it was.
void tst_pdf::errores()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const QString nuevo = salida(u"nuevo.pdf"_s);
    const QString existente = salida(u"existente.pdf"_s);
    {
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    for (const QString& file : {nuevo, existente}) {
        QStringList all{u"pdf"_s, args.first(), data_->dir()};
        all << args.mid(1) << u"-o"_s << file;
        const Run run = datos(all);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
    QVERIFY(!QFile::exists(nuevo));
    QFile f(existente);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("antes"));
    QCOMPARE(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden).filter(u"nuevo"_s), QStringList());
}

void tst_pdf::noEscribeEncimaDeLosDatos_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("link"); // when set, file is made a link to it first
    QTest::newRow("parejas.mdb") << u"parejas.mdb"_s << QString();
    QTest::newRow("another way to it") << u"../%1/criadores.mdb"_s.arg(QFileInfo(data_->dir()).fileName()) << QString();
    QTest::newRow("its journal") << u"parejas.mdb-wal"_s << QString();
    QTest::newRow("its rollback journal") << u"parejas.mdb-journal"_s << QString();
    QTest::newRow("a link to it") << out_.filePath(u"enlace.pdf"_s) << data_->path(Schema::parejasFile);
}

// A PDF named like a data file of the folder, or a link to one, would
// replace that file while it is open: refused as a wrong command line,
// the file left as it was.
void tst_pdf::noEscribeEncimaDeLosDatos()
{
    QFETCH(QString, file);
    QFETCH(QString, link);
    const QString path = QDir(data_->dir()).filePath(file);
    if (!link.isEmpty()) {
        QFile::remove(path);
        QVERIFY(QFile::link(link, path));
    }
    const QString target = link.isEmpty() ? path : link;
    const QFileInfo before(target);
    const Run run = datos({u"pdf"_s, u"pedigri"_s, data_->dir(), u"--pajaro"_s, QString::number(ids_["pajaro"]),
                           u"-o"_s, path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"archivo de datos de Torvel98"_s), qPrintable(run.err));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    const QFileInfo after(target);
    QCOMPARE(after.exists(), before.exists());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());
    if (!link.isEmpty())
        QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QDir(data_->dir()).entryList({u"*.mdb"_s}, QDir::Files), (QStringList{u"criadores.mdb"_s,
                                                                                   u"parejas.mdb"_s,
                                                                                   u"variedad.mdb"_s}));
}

void tst_pdf::noSustituyeLoQueNoEsUnArchivo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("a device") << u"device"_s << u"no es un archivo sino un dispositivo"_s;
    QTest::newRow("a pipe") << u"fifo"_s << u"no es un archivo sino una tubería (FIFO)"_s;
    QTest::newRow("a folder") << u"folder"_s << u"no es un archivo sino una carpeta"_s;
}

// A device (one like /dev/full, made in the test's own folder), a pipe or a
// folder given as -o is refused: nothing is written into it nor renamed
// over it, and nothing says "Escrito".
void tst_pdf::noSustituyeLoQueNoEsUnArchivo()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"salida"_s);
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"device"_s) {
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("making a device node needs root");
    } else if (kind == u"fifo"_s) {
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    } else {
        QVERIFY(QDir().mkdir(path));
    }
    struct stat before;
    QVERIFY(::lstat(native.constData(), &before) == 0);
    const Run run = datos({u"pdf"_s, u"pedigri"_s, data_->dir(), u"--pajaro"_s, QString::number(ids_["pajaro"]),
                           u"-o"_s, path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(why), qPrintable(run.err));
    QVERIFY2(!run.out.contains(u"Escrito"_s), qPrintable(run.out));
    struct stat after;
    QVERIFY(::lstat(native.constData(), &after) == 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{u"salida"_s});
}

// A disk that fills while the PDF is written: a failure of the data (exit
// 3) told as such, no "Escrito", the former file whole and nothing left.
void tst_pdf::discoLleno()
{
    QTemporaryDir dir;
    SmallDisk disk(dir.path(), 16);
    if (!disk.isMounted())
        QSKIP(qPrintable(u"cannot mount a small file system here: "_s + disk.why()));
    const QString path = dir.filePath(u"pedigri.pdf"_s);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    const Run run = datos({u"pdf"_s, u"pedigri"_s, data_->dir(), u"--pajaro"_s, QString::number(ids_["pajaro"]),
                           u"-o"_s, path});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(u"no queda espacio en el disco"_s), qPrintable(run.err));
    QVERIFY2(!run.out.contains(u"Escrito"_s), qPrintable(run.out));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("antes"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"pedigri.pdf"_s});
}

QTEST_GUILESS_MAIN(tst_pdf)
#include "tst_pdf.moc"
