#include "support/ScriptedPrompts.h"
#include "ui/Llamadas.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace torvel;

namespace {

bool saveFile(const QString& path, const QByteArray& content, bool executable = false)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

void writeFile(const QString& path, const QByteArray& content, bool executable = false)
{
    QVERIFY2(saveFile(path, content, executable), qPrintable(path));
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

// The desktop every test of this run sees, in a temporary folder. GIO reads
// the XDG folders once per process and keeps its list of desktop entries
// until a folder changes on disk, so the folders are laid out before the
// application starts and the tests only rewrite what the two handlers'
// entries hold, which GIO reads anew at every look-up:
// - the user's mimeapps.list makes navegador.desktop the http handler (after
//   an entry that is nowhere, which is passed over);
// - the system's one (XDG_DATA_DIRS) makes correo.desktop the mailto handler;
// - both entries are in the user's applications folder (XDG_DATA_HOME).
bool layDesktop(const QString& root)
{
    QDir().mkpath(root + "/xdg");
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (root + "/xdg").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", (root + "/share").toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    bool ok = saveFile(root + "/config/mimeapps.list",
                       "[Added Associations]\nx-scheme-handler/http=nada.desktop;\n\n"
                       "[Default Applications]\nx-scheme-handler/http=falta.desktop;navegador.desktop;\n");
    ok = ok && saveFile(root + "/share/applications/mimeapps.list",
                        "[Default Applications]\nx-scheme-handler/mailto=correo.desktop;\n");
    for (const char* id : {"navegador.desktop", "correo.desktop"})
        ok = ok && saveFile(root + "/data/applications/" + id,
                            "[Desktop Entry]\nType=Application\nName=Rec\nExec=/bin/true %u\n");
    return ok;
}

using Launcher = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Launcher)

class tst_Llamadas : public QObject {
    Q_OBJECT
public:
    explicit tst_Llamadas(const QString& desktop) : desktop_(desktop) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void launchers_data();
    void launchers();
    void missingSiblingDoesNothing();

    void handlerGetsTheAddressAsOneArgument_data();
    void handlerGetsTheAddressAsOneArgument();
    void mailHandler_data();
    void mailHandler();
    void addressStartingWithDashIsRefused_data();
    void addressStartingWithDashIsRefused();
    void noHandlerTellsTheUser_data();
    void noHandlerTellsTheUser();
    void handlerThatCannotStartTellsTheUser_data();
    void handlerThatCannotStartTellsTheUser();

private:
    // Rewrites the entry of the http or the mailto handler.
    void setEntry(bool mail, const QByteArray& content);
    void setExec(bool mail, const QByteArray& exec);
    // A recording script in a folder with a blank in its name (so the
    // program must stay one argument too); what it records goes to out_.
    QString addRecorder();
    void open(bool mail, const QString& address);

    QString desktop_;
    std::unique_ptr<QTemporaryDir> tmp_;
    QString out_;
    QByteArray savedPath_;
};

void tst_Llamadas::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pájaros"));
    QCOMPARE(Llamadas::programDirectory(), QCoreApplication::applicationDirPath());
    savedPath_ = qgetenv("PATH");
}

void tst_Llamadas::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    out_ = tmp_->filePath("args");
}

void tst_Llamadas::cleanup()
{
    Llamadas::setProgramDirectory(QString());
    qputenv("PATH", savedPath_);
}

void tst_Llamadas::setEntry(bool mail, const QByteArray& content)
{
    writeFile(desktop_ + "/data/applications/" + (mail ? "correo" : "navegador") + ".desktop",
              content);
}

void tst_Llamadas::setExec(bool mail, const QByteArray& exec)
{
    setEntry(mail, "[Desktop Entry]\nType=Application\nName=Rec\nExec=" + exec + "\n\n"
                   "[Desktop Action nueva]\nExec=/bin/false\n");
}

QString tst_Llamadas::addRecorder()
{
    const QString rec = tmp_->filePath("mi navegador/rec");
    writeFile(rec, recorder(out_), true);
    return rec;
}

void tst_Llamadas::open(bool mail, const QString& address)
{
    if (mail)
        Llamadas::EnviarCorreo(address);
    else
        Llamadas::AbrirNavegador(address);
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
    QTest::addColumn<QByteArray>("exec");   // "@REC@" stands for the recording script
    QTest::addColumn<QString>("address");   // @CANARY@ for a file nothing may create
    QTest::addColumn<QStringList>("argv");  // what the script gets; @ADDR@ for the address

    QTest::newRow("%u") << QByteArray(R"("@REC@" %u)") << "http://www.aviario.es"
                        << QStringList{"@ADDR@"};
    QTest::newRow("%u inside an argument")
        << QByteArray(R"("@REC@" --url=%u --tras)") << "http://a.es/x y; touch @CANARY@"
        << QStringList{"--url=@ADDR@", "--tras"};
    QTest::newRow("%U between options, no scheme")
        << QByteArray(R"("@REC@" --new-window %U --tras)") << "www.pajaros.es"
        << QStringList{"--new-window", "@ADDR@", "--tras"};
    QTest::newRow("quotes and escapes of the entry")
        << QByteArray(R"("@REC@" "--perfil=a \\"b\\"" "c\\\\d" "\\$HOME" %u)") << "http://a.es"
        << QStringList{"--perfil=a \"b\"", "c\\d", "$HOME", "@ADDR@"};
    QTest::newRow("other field codes and a literal percent")
        << QByteArray(R"("@REC@" 100%% --icono=%i --nombre=%c %u)") << "http://a.es/%41"
        << QStringList{"100%", "--icono=", "--nombre=Rec", "@ADDR@"};
    QTest::newRow("shell wrapper: the address is a parameter of the shell")
        << QByteArray(R"(/bin/sh -c "exec \\"\\$0\\" --desde-sh \\"\\$1\\"" "@REC@" %u)")
        << "x; touch @CANARY@ $(touch @CANARY@)" << QStringList{"--desde-sh", "@ADDR@"};
    QTest::newRow("shell characters")
        << QByteArray(R"("@REC@" %u)") << "x; touch @CANARY@ && echo 'a' \"b\" | cat > @CANARY@"
        << QStringList{"@ADDR@"};
    QTest::newRow("command substitution")
        << QByteArray(R"("@REC@" %u)") << "$(touch @CANARY@)`touch @CANARY@`"
        << QStringList{"@ADDR@"};
    QTest::newRow("accents and blanks") << QByteArray(R"("@REC@" %u)") << "  http://año.es/ñ á  "
                                        << QStringList{"@ADDR@"};
    QTest::newRow("empty address") << QByteArray(R"("@REC@" %u)") << "" << QStringList{""};
    // An entry without a field code takes no address: the program starts alone.
    QTest::newRow("no field code") << QByteArray(R"("@REC@" --sola)") << "http://a.es"
                                   << QStringList{"--sola"};
}

void tst_Llamadas::handlerGetsTheAddressAsOneArgument()
{
    QFETCH(QByteArray, exec);
    QFETCH(QString, address);
    QFETCH(QStringList, argv);

    const QString canary = tmp_->filePath("canary");
    exec.replace("@REC@", addRecorder().toUtf8());
    address.replace("@CANARY@", canary);
    for (QString& a : argv)
        a.replace("@ADDR@", address);
    setExec(false, exec);

    test::ScriptedPrompts prompts; // any message fails the test
    Llamadas::AbrirNavegador(address);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out_), 10000);
    QCOMPARE(recorded(out_), argv);
    QVERIFY(!QFile::exists(canary));
}

void tst_Llamadas::mailHandler_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("mailto URL") << QStringLiteral("mailto:criador@aviario.es?subject=Pájaros; $(id)");
    QTest::newRow("bare address, no scheme added") << QStringLiteral("criador@aviario.es");
}

void tst_Llamadas::mailHandler()
{
    QFETCH(QString, address);
    setExec(true, "\"" + addRecorder().toUtf8() + "\" -compose %u");
    test::ScriptedPrompts prompts;
    Llamadas::EnviarCorreo(address);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out_), 10000);
    QCOMPARE(recorded(out_), (QStringList{"-compose", address}));
}

void tst_Llamadas::addressStartingWithDashIsRefused_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    const QString web = QStringLiteral("Una dirección de internet no puede empezar por un guion («-»).");
    const QString mail =
        QStringLiteral("Una dirección de correo electrónico no puede empezar por un guion («-»).");
    QTest::newRow("browser option") << false << "--gpu-launcher=touch @CANARY@" << web;
    QTest::newRow("a dash alone") << false << "-" << web;
    QTest::newRow("blanks before the option") << false << " \t--help" << web;
    QTest::newRow("mail program option") << true << "-compose=touch @CANARY@" << mail;
}

void tst_Llamadas::addressStartingWithDashIsRefused()
{
    QFETCH(bool, mail);
    QFETCH(QString, address);
    QFETCH(QString, message);
    const QString canary = tmp_->filePath("canary");
    address.replace("@CANARY@", canary);
    setExec(mail, "\"" + addRecorder().toUtf8() + "\" %u");

    test::ScriptedPrompts prompts;
    prompts.expectMessage(message, Prompts::Answer::Ok, QStringLiteral("Pájaros"),
                          Prompts::Icon::Warning);
    open(mail, address);
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().size(), 1);

    // The handler works; the refused address never reached it.
    open(mail, QStringLiteral("tras"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out_), 10000);
    QCOMPARE(recorded(out_), QStringList{"tras"});
    QVERIFY(!QFile::exists(canary));
}

void tst_Llamadas::noHandlerTellsTheUser_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QByteArray>("entry"); // @MISSING@ for a program that is nowhere
    QTest::addColumn<QString>("message");
    const QString web = QStringLiteral("Error en acceso al Navegador de Internet");
    const QString mail = QStringLiteral("Error en acceso a correo electrónico de internet");
    const QByteArray missingProgram("[Desktop Entry]\nType=Application\nName=Rec\nExec=@MISSING@ %u\n");
    QTest::newRow("browser: its program is not installed") << false << missingProgram << web;
    QTest::newRow("browser: its TryExec is not installed")
        << false << QByteArray("[Desktop Entry]\nType=Application\nName=Rec\nTryExec=@MISSING@\n"
                               "Exec=/bin/true %u\n")
        << web;
    QTest::newRow("browser: not a desktop entry") << false << QByteArray("esto no es\x01\n") << web;
    QTest::newRow("mail: its program is not installed") << true << missingProgram << mail;
    QTest::newRow("mail: not an application")
        << true << QByteArray("[Desktop Entry]\nType=Link\nName=Rec\nURL=http://a.es\n") << mail;
}

void tst_Llamadas::noHandlerTellsTheUser()
{
    QFETCH(bool, mail);
    QFETCH(QByteArray, entry);
    QFETCH(QString, message);
    setEntry(mail, entry.replace("@MISSING@", tmp_->filePath("no-existe").toUtf8()));

    test::ScriptedPrompts prompts;
    prompts.expectMessage(message, Prompts::Answer::Ok, QStringLiteral("Pájaros"));
    open(mail, mail ? QStringLiteral("a@b.es") : QStringLiteral("http://a.es"));
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.messages().constFirst().buttons, Prompts::Buttons::Ok);
}

void tst_Llamadas::handlerThatCannotStartTellsTheUser_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QByteArray>("entry"); // @REC@ for the recording script
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    // A mail program for a terminal, and no terminal emulator to run it in.
    QTest::newRow("terminal program without a terminal")
        << true
        << QByteArray("[Desktop Entry]\nType=Application\nName=Mutt\nTerminal=true\n"
                      "Exec=\"@REC@\" %u\n")
        << "a@b.es"
        << "No se pudo iniciar el programa de correo electrónico («Mutt»).";
    // The entry breaks the rule that a field code never stands between
    // quotes, and the address closes the quote: the command cannot be read.
    QTest::newRow("field code between quotes")
        << false
        << QByteArray("[Desktop Entry]\nType=Application\nName=Nav\nExec=\"@REC@\" \"%u\"\n")
        << "http://a.es/\"" << "No se pudo iniciar el navegador de internet («Nav»).";
}

void tst_Llamadas::handlerThatCannotStartTellsTheUser()
{
    QFETCH(bool, mail);
    QFETCH(QByteArray, entry);
    QFETCH(QString, address);
    QFETCH(QString, message);
    setEntry(mail, entry.replace("@REC@", addRecorder().toUtf8()));
    // Programs are looked for in an empty folder only (the handler's own
    // has a full path).
    const QString empty = tmp_->filePath("vacio");
    QVERIFY(QDir().mkpath(empty));
    qputenv("PATH", empty.toUtf8());

    test::ScriptedPrompts prompts;
    prompts.expectMessage(message, Prompts::Answer::Ok, QStringLiteral("Pájaros"),
                          Prompts::Icon::Warning);
    open(mail, address);
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.messages().size(), 1);
}

int main(int argc, char** argv)
{
    // Before the application and before GIO reads any XDG folder.
    QTemporaryDir desktop;
    if (!desktop.isValid() || !layDesktop(desktop.path()))
        return 1;
    QApplication app(argc, argv);
    tst_Llamadas test(desktop.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_llamadas.moc"
