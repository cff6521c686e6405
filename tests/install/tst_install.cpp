// The suite as a user installs it: `cmake --install` of this build into a
// temporary prefix (with a blank in its path) puts every program the build
// made and torvel-datos in its bin folder, and gives each program a desktop
// entry that desktop-file-validate accepts and an icon in the theme.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kProgramas{"parejas", "pajaros", "aviarios", "criadores", "variedades"};

// The value of a key in [Desktop Entry], as the file has it.
QString valor(const QString& entrada, const QString& clave)
{
    // The first line anywhere in the file that begins with the key and "=" gives the value, so a
    // missing key yields an empty string.
    QFile f(entrada);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("<no se puede leer>");
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& linea : lineas)
        if (linea.startsWith(clave + QLatin1Char('=')))
            return linea.mid(clave.size() + 1);
    return QString();
}

// A code of -1 marks a program that did not finish in time or did not exit normally.
struct Salida {
    int codigo = -1;
    QString texto;
};

Salida ejecutar(const QString& programa, const QStringList& argumentos)
{
    // Standard output and error are read as one text, so a failure message shows whatever the
    // program printed on either.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // Waits at most 240000 ms (four minutes) before giving up on the program.
    if (!p.waitForFinished(240000))
        return {-1, QStringLiteral("no ha terminado: ") + programa};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

class tst_Install : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void programasYHerramienta();
    void entradasDeEscritorio_data();
    void entradasDeEscritorio();

private:
    QString build_;
    QStringList construidos_; // the programs this build made
    QTemporaryDir raiz_;
    QString prefijo_;
};

void tst_Install::initTestCase()
{
    const QString bin = qEnvironmentVariable("TORVEL_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "TORVEL_BIN_DIR no está definido (lo pone ctest)");
    // The build directory is the parent of the bin folder: "/x/build/bin" gives "/x/build", the
    // directory that cmake --install is given.
    build_ = QFileInfo(bin).absolutePath();
    // Only the listed programs found executable in the bin folder are checked, so a build that
    // made just some of them is tested on those alone.
    for (const QString& p : kProgramas)
        if (QFileInfo(bin + QLatin1Char('/') + p).isExecutable())
            construidos_ << p;
    QVERIFY2(!construidos_.isEmpty(), qPrintable("no hay programas en " + bin));

    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    QVERIFY2(!cmake.isEmpty(), "no se encuentra cmake");
    QVERIFY(raiz_.isValid());
    // The blank in "Torvel 98" makes every installed path, and the Exec line of each entry, carry
    // a space.
    prefijo_ = raiz_.path() + QStringLiteral("/Torvel 98");
    const Salida instalar = ejecutar(cmake, {"--install", build_, "--prefix", prefijo_});
    QVERIFY2(instalar.codigo == 0, qPrintable(instalar.texto));
}

void tst_Install::programasYHerramienta()
{
    // torvel-datos must be installed whichever programs the build made.
    for (const QString& p : construidos_ + QStringList{"torvel-datos"}) {
        const QFileInfo instalado(prefijo_ + "/bin/" + p);
        QVERIFY2(instalado.isFile() && instalado.isExecutable(), qPrintable(instalado.filePath()));
    }
    // The installed tool works from there: it makes a data directory.
    const QString datos = raiz_.path() + "/datos";
    const Salida crear = ejecutar(prefijo_ + "/bin/torvel-datos", {"crear", datos});
    QVERIFY2(crear.codigo == 0, qPrintable(crear.texto));
    for (const char* archivo : {"criadores.mdb", "variedad.mdb", "parejas.mdb"})
        QVERIFY2(QFile::exists(datos + "/" + archivo), archivo);
}

void tst_Install::entradasDeEscritorio_data()
{
    QTest::addColumn<QString>("programa");
    // Qt Test runs initTestCase before this data function, so construidos_ is already filled and
    // there is one row per built program.
    for (const QString& p : std::as_const(construidos_))
        QTest::newRow(qPrintable(p)) << p;
}

void tst_Install::entradasDeEscritorio()
{
    QFETCH(QString, programa);
    const QString entrada = prefijo_ + "/share/applications/torvel98-" + programa + ".desktop";
    QVERIFY2(QFile::exists(entrada), qPrintable(entrada));

    const QString validador = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validador.isEmpty(), "falta desktop-file-validate (paquete desktop-file-utils, scripts/setup)");
    const Salida validar = ejecutar(validador, {entrada});
    QVERIFY2(validar.codigo == 0, qPrintable(validar.texto));
    // desktop-file-validate can exit with 0 and still print warnings, so its output is searched as
    // well.
    QVERIFY2(!validar.texto.contains(QLatin1String("warning")), qPrintable(validar.texto));

    QVERIFY(valor(entrada, "Name").startsWith(QLatin1String("Torvel98 ")));
    QVERIFY(!valor(entrada, "Comment").isEmpty());
    // The expected value is the absolute installed path in double quotes, because the prefix holds
    // a blank.
    QCOMPARE(valor(entrada, "Exec"), "\"" + prefijo_ + "/bin/" + programa + "\"");
    QCOMPARE(valor(entrada, "Terminal"), QStringLiteral("false"));
    QVERIFY(valor(entrada, "Categories").split(QLatin1Char(';')).contains(QLatin1String("Office")));
    const QString icono = valor(entrada, "Icon");
    QCOMPARE(icono, "torvel98-" + programa);

    // Each icon is looked up in the hicolor theme at 16, 48 and 256 pixels square.
    for (int lado : {16, 48, 256}) {
        const QString png = prefijo_ + QStringLiteral("/share/icons/hicolor/%1x%1/apps/").arg(lado) + icono + ".png";
        const QImage imagen(png);
        QVERIFY2(!imagen.isNull(), qPrintable(png));
        QCOMPARE(imagen.size(), QSize(lado, lado));
        // A picture on a transparent ground.
        int pintados = 0;
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                pintados += imagen.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        // More than a fifth of the pixels must be painted: at 48, more than 460 of 2304. The next
        // check needs at least one fully transparent pixel.
        QVERIFY(pintados > lado * lado / 5);
        QVERIFY(pintados < lado * lado);
    }
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
