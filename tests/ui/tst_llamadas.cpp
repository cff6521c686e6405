#include "support/ScriptedPrompts.h"
#include "ui/Llamadas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace torvel;

namespace {

void writeFile(const QString& path, const QByteArray& content, bool executable = false)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(content);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// A script that writes its arguments, each ended by a NUL byte, to out. It
// writes a side file first and renames it, so the file is whole once seen.
QByteArray recorder(const QString& out)
{
    return "#!/bin/sh\n"
           "f='" + out.toUtf8() + ".part'\n"
           ": > \"$f\"\n"
           "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$f\"; done\n"
           "mv \"$f\" '" + out.toUtf8() + "'\n";
}

QStringList recorded(const QString& out)
{
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<nothing recorded>")};
    QStringList args;
    for (const QByteArray& a : f.readAll().split('\0'))
        args << QString::fromUtf8(a);
    args.removeLast(); // after the last NUL
    return args;
}

using Launcher = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Launcher)

class tst_Llamadas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void launchers_data();
    void launchers();
    void missingSiblingDoesNothing();

    void handlerGetsTheAddressAsOneArgument_data();
    void handlerGetsTheAddressAsOneArgument();
    void mailHandler();
    void defaultsInOrder();
    void noHandlerTellsTheUser_data();
    void noHandlerTellsTheUser();
    void missingHandlerProgramIsIgnored();

private:
    // Points every XDG folder into a fresh temporary folder.
    void freshDesktop();
    void setDefault(const QString& dir, const QString& mimeType, const QString& ids);
    QString addDesktopFile(const QString& id, const QByteArray& exec);

    std::unique_ptr<QTemporaryDir> tmp_;
    QString config_, data_;
};

void tst_Llamadas::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pájaros"));
    QCOMPARE(Llamadas::programDirectory(), QCoreApplication::applicationDirPath());
}

void tst_Llamadas::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    freshDesktop();
}

void tst_Llamadas::cleanup()
{
    Llamadas::setProgramDirectory(QString());
}

void tst_Llamadas::freshDesktop()
{
    const QString root = tmp_->path();
    config_ = root + "/config";
    data_ = root + "/data";
    for (const QString& d : {config_, root + "/xdg", data_ + "/applications", root + "/share/applications"})
        QVERIFY(QDir().mkpath(d));
    qputenv("XDG_CONFIG_HOME", config_.toUtf8());
    qputenv("XDG_CONFIG_DIRS", (root + "/xdg").toUtf8());
    qputenv("XDG_DATA_HOME", data_.toUtf8());
    qputenv("XDG_DATA_DIRS", (root + "/share").toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
}

void tst_Llamadas::setDefault(const QString& dir, const QString& mimeType, const QString& ids)
{
    writeFile(dir + "/mimeapps.list",
              "[Added Associations]\n" + mimeType.toUtf8() + "=nothing.desktop;\n\n"
              "[Default Applications]\n" + mimeType.toUtf8() + "=" + ids.toUtf8() + "\n");
}

QString tst_Llamadas::addDesktopFile(const QString& id, const QByteArray& exec)
{
    const QString path = data_ + "/applications/" + id;
    writeFile(path, "[Desktop Entry]\nType=Application\nName=Rec\nExec=" + exec + "\n\n"
                    "[Desktop Action nueva]\nExec=/bin/false\n");
    return path;
}

void tst_Llamadas::launchers_data()
{
    QTest::addColumn<Launcher>("launch");
    QTest::addColumn<QString>("program");
    QTest::newRow("parejas") << Launcher(Llamadas::LanzarParejas) << "parejas";
    QTest::newRow("criadores") << Launcher(Llamadas::LanzarCriadores) << "criadores";
    QTest::newRow("aviarios") << Launcher(Llamadas::LanzarAviarios) << "aviarios";
    QTest::newRow("variedades") << Launcher(Llamadas::LanzarVariedades) << "variedades";
    QTest::newRow("pajaros") << Launcher(Llamadas::LanzarPajaros) << "pajaros";
}

void tst_Llamadas::launchers()
{
    QFETCH(Launcher, launch);
    QFETCH(QString, program);
    const QString bin = tmp_->filePath("bin");
    for (const char* name : {"parejas", "criadores", "aviarios", "variedades", "pajaros"})
        writeFile(bin + "/" + name, recorder(tmp_->filePath(QString("ran-") + name)), true);
    Llamadas::setProgramDirectory(bin);

    test::ScriptedPrompts prompts;
    launch();
    const QString out = tmp_->filePath("ran-" + program);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QCOMPARE(recorded(out), QStringList());
    QCOMPARE(QDir(tmp_->path()).entryList({"ran-*"}), QStringList{"ran-" + program});
    QVERIFY(prompts.messages().isEmpty());
}

void tst_Llamadas::missingSiblingDoesNothing()
{
    Llamadas::setProgramDirectory(tmp_->filePath("vacio"));
    test::ScriptedPrompts prompts; // any message fails the test
    Llamadas::LanzarCriadores();
    Llamadas::LanzarVariedades();
    QVERIFY(prompts.messages().isEmpty());
}

void tst_Llamadas::handlerGetsTheAddressAsOneArgument_data()
{
    QTest::addColumn<QByteArray>("exec");      // @REC@ stands for the recording script
    QTest::addColumn<QString>("address");      // @CANARY@ for a file nothing may create
    QTest::addColumn<QStringList>("arguments"); // what the handler gets before the address

    QTest::newRow("plain %u") << QByteArray("@REC@ %u") << "http://www.aviario.es" << QStringList();
    QTest::newRow("quoted %u") << QByteArray("@REC@ \"%u\"") << "http://a.es/x y" << QStringList();
    QTest::newRow("options kept, %U")
        << QByteArray("@REC@ --new-window %U") << "www.pajaros.es" << QStringList{"--new-window"};
    QTest::newRow("quoted program and escapes")
        << QByteArray("\"@REC@\" \"--perfil=a \\\"b\\\"\" \"c\\\\\\\\d\" %u") << "http://a.es"
        << QStringList{"--perfil=a \"b\"", "c\\d"};
    QTest::newRow("literal percent") << QByteArray("@REC@ 100%% %u --tras") << "http://a.es"
                                     << QStringList{"100%"};
    QTest::newRow("field code inside an argument")
        << QByteArray("@REC@ --uno --icono=%i %u") << "http://a.es" << QStringList{"--uno", "--icono="};
    QTest::newRow("shell wrapper: the address is only its $0")
        << QByteArray("/bin/sh -c \"'@REC@' \\\"$0\\\" %u\"") << "x; touch @CANARY@" << QStringList();
    QTest::newRow("no field code") << QByteArray("@REC@ --sola") << "http://a.es"
                                   << QStringList{"--sola"};
    QTest::newRow("shell characters")
        << QByteArray("@REC@ %u") << "x; touch @CANARY@ && echo 'a' \"b\" | cat > @CANARY@"
        << QStringList();
    QTest::newRow("command substitution")
        << QByteArray("@REC@ %u") << "$(touch @CANARY@)`touch @CANARY@`" << QStringList();
    QTest::newRow("empty address") << QByteArray("@REC@ %u") << "" << QStringList();
    QTest::newRow("accents and blanks") << QByteArray("@REC@ %u") << "  http://año.es/ñ á  "
                                        << QStringList();
}

void tst_Llamadas::handlerGetsTheAddressAsOneArgument()
{
    QFETCH(QByteArray, exec);
    QFETCH(QString, address);
    QFETCH(QStringList, arguments);

    // A folder with a blank in its name proves that the program is one argument too.
    const QString rec = tmp_->filePath("mi navegador/rec");
    const QString out = tmp_->filePath("args");
    const QString canary = tmp_->filePath("canary");
    writeFile(rec, recorder(out), true);
    exec.replace("@REC@", exec.startsWith('"') ? rec.toUtf8() : QByteArray(rec.toUtf8()).replace(" ", "\\ "));
    address.replace("@CANARY@", canary);
    addDesktopFile("rec.desktop", exec);
    setDefault(config_, "x-scheme-handler/http", "falta.desktop;rec.desktop;");

    test::ScriptedPrompts prompts;
    Llamadas::AbrirNavegador(address);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QCOMPARE(recorded(out), arguments + QStringList{address});
    QVERIFY(!QFile::exists(canary));
}

void tst_Llamadas::mailHandler()
{
    const QString out = tmp_->filePath("args");
    const QString rec = tmp_->filePath("correo");
    writeFile(rec, recorder(out), true);
    addDesktopFile("correo.desktop", rec.toUtf8() + " -compose %u");
    // Only the http default is in the user's list: mailto comes from the system's.
    setDefault(config_, "x-scheme-handler/http", "falta.desktop");
    setDefault(tmp_->filePath("share/applications"), "x-scheme-handler/mailto", "correo.desktop");

    test::ScriptedPrompts prompts;
    const QString address = QStringLiteral("mailto:criador@aviario.es?subject=Pájaros; $(id)");
    Llamadas::EnviarCorreo(address);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QCOMPARE(recorded(out), (QStringList{"-compose", address}));
}

// The user's own choice wins over the system's, and a listed desktop file
// that does not exist is passed over.
void tst_Llamadas::defaultsInOrder()
{
    const QString root = tmp_->path();
    addDesktopFile("usuario.desktop", "/opt/usuario %u");
    addDesktopFile("sistema.desktop", "/opt/sistema %u");
    addDesktopFile("cache.desktop", "/opt/cache %u");
    writeFile(root + "/share/applications/mimeinfo.cache",
              "[MIME Cache]\nx-scheme-handler/http=cache.desktop;\n");
    QCOMPARE(Llamadas::defaultHandler("http"), QStringList{"/opt/cache"});

    setDefault(root + "/share/applications", "x-scheme-handler/http", "sistema.desktop");
    QCOMPARE(Llamadas::defaultHandler("http"), QStringList{"/opt/sistema"});
    setDefault(data_ + "/applications", "x-scheme-handler/http", "falta.desktop;usuario.desktop");
    QCOMPARE(Llamadas::defaultHandler("http"), QStringList{"/opt/usuario"});
    setDefault(root + "/xdg", "x-scheme-handler/http", "sistema.desktop");
    QCOMPARE(Llamadas::defaultHandler("http"), QStringList{"/opt/sistema"});
    setDefault(config_, "x-scheme-handler/http", "usuario.desktop");
    QCOMPARE(Llamadas::defaultHandler("http"), QStringList{"/opt/usuario"});
    // The desktop's own list comes before the plain one.
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    writeFile(config_ + "/xfce-mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=cache.desktop\n");
    QCOMPARE(Llamadas::defaultHandler("http"), QStringList{"/opt/cache"});
    QCOMPARE(Llamadas::defaultHandler("mailto"), QStringList());
}

void tst_Llamadas::noHandlerTellsTheUser_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("message");
    QTest::newRow("browser") << false << "Error en acceso al Navegador de Internet";
    QTest::newRow("mail") << true << "Error en acceso a correo electrónico de internet";
}

void tst_Llamadas::noHandlerTellsTheUser()
{
    QFETCH(bool, mail);
    QFETCH(QString, message);
    // A default naming a desktop file that is nowhere counts as none.
    setDefault(config_, mail ? "x-scheme-handler/mailto" : "x-scheme-handler/http", "falta.desktop");

    test::ScriptedPrompts prompts;
    prompts.expectMessage(message, Prompts::Answer::Ok, QStringLiteral("Pájaros"));
    if (mail)
        Llamadas::EnviarCorreo("a@b.es");
    else
        Llamadas::AbrirNavegador("http://a.es");
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.messages().constFirst().buttons, Prompts::Buttons::Ok);
}

void tst_Llamadas::missingHandlerProgramIsIgnored()
{
    addDesktopFile("roto.desktop", tmp_->filePath("no-existe").toUtf8() + " %u");
    setDefault(config_, "x-scheme-handler/http", "roto.desktop");
    test::ScriptedPrompts prompts; // no message expected
    Llamadas::AbrirNavegador("http://a.es");
    QVERIFY(prompts.messages().isEmpty());
}

QTEST_MAIN(tst_Llamadas)
#include "tst_llamadas.moc"
