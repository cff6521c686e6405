// The documents on paper of a club's data on a server: torvel-datos pdf
// with --servidor writes the same pages as on the files brought down.
#include "store/Schema.h"
#include "support/PdfText.h"
#include "support/TestData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run datos(const QStringList& args)
{
    QProcess process;
    process.start(qEnvironmentVariable("TORVEL_BIN_DIR") + "/torvel-datos", args);
    Run run;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = "torvel-datos did not finish: " + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class tst_Documentos : public QObject {
    Q_OBJECT

private slots:
    void losMismosDocumentosQueEnLosArchivos_data();
    void losMismosDocumentosQueEnLosArchivos();
};

void tst_Documentos::losMismosDocumentosQueEnLosArchivos_data()
{
    QTest::addColumn<QStringList>("documento");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("paginas");
    QTest::newRow("pedigri") << QStringList{"pedigri", "--pajaro", "{hijo}"} << "Criador Ñ'1" << 1;
    QTest::newRow("jaulas") << QStringList{"jaulas", "--aviario", "Álamo", "--criador", "Ñ'1", "--anyo", "2024"}
                            << "JAULA PAREJA TEMPORADA" << 1;
    QTest::newRow("temporada") << QStringList{"temporada", "--aviario", "Álamo", "--criador", "Ñ'1", "--anyo", "2024"}
                               << "Totales de la temporada" << 1;
}

void tst_Documentos::losMismosDocumentosQueEnLosArchivos()
{
    QFETCH(QStringList, documento);
    QFETCH(QString, texto);
    QFETCH(int, paginas);
    if (!TestData::serverTests())
        QSKIP("no test server (TORVEL_TEST_SERVER)");

    TestData data;
    QVERIFY(data.onServer());
    const qint64 padre = data.addBird("Ñ'1", "P", "2020", -1, 0, 0, "Ágata");
    const qint64 madre = data.addBird("Ñ'1", "M", "2020", 0, 0, 0, "Isabela");
    const qint64 hijo = data.addBird("Ñ'1", "H", "2023", -1, padre, madre, "Ágata", "Línea de concurso");
    data.insert(Schema::parejasFile, "parejas",
                {{"Criador", "Ñ'1"}, {"Aviario", "Álamo"}, {"Anyo", "2024"}, {"Jaula", 7}, {"Pareja", 3},
                 {"Macho_criador", "Ñ'1"}, {"Macho_anilla", "P"}, {"Macho_anyo", "2020"},
                 {"Hembra_criador", "Ñ'1"}, {"Hembra_anilla", "M"}, {"Hembra_anyo", "2020"},
                 {"Fecha_puesta1", "03/03/2024"}, {"Huevos_puesta1", "4"}, {"Hueros_puesta1", "1"}});
    documento.replaceInStrings("{hijo}", QString::number(hijo));

    QTemporaryDir work;
    const QString archivos = work.filePath("datos");
    Run run = datos({"bajar", data.server(), archivos});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString enServidor = work.filePath("servidor.pdf");
    const QString enArchivos = work.filePath("archivos.pdf");
    run = datos(QStringList{"pdf", documento.first(), "--servidor", data.server()} + documento.mid(1)
                + QStringList{"-o", enServidor});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = datos(QStringList{"pdf", documento.first(), archivos} + documento.mid(1) + QStringList{"-o", enArchivos});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    QCOMPARE(PdfText::pages(enServidor), paginas);
    const QString servidor = PdfText::text(enServidor);
    QVERIFY2(servidor.simplified().contains(texto), qPrintable(servidor));
    QCOMPARE(servidor, PdfText::text(enArchivos));
}

QTEST_GUILESS_MAIN(tst_Documentos)
#include "tst_documentos.moc"
