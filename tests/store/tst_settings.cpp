#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;

// Each case gets its own XDG_CONFIG_HOME; the one set before the application
// object exists must already be the one used.
class tst_Settings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaultIsDatosBesideTheProgram();
    void defaultWhereTheProgramsCannotHoldData_data();
    void defaultWhereTheProgramsCannotHoldData();
    void roundTrip_data();
    void roundTrip();
    void storedInGeneralOfTorvel98Ini();
    void readsWhatAnotherProgramWrote();
    void followsTheConfigFolder();

private:
    std::unique_ptr<QTemporaryDir> config_;
    QString iniPath() const { return config_->path() + "/Torvel98/Torvel98.ini"; }
};

void tst_Settings::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
}

void tst_Settings::defaultIsDatosBesideTheProgram()
{
    const QString expected = QCoreApplication::applicationDirPath() + "/datos";
    QCOMPARE(Settings::defaultDataDirectory(), expected);
    QCOMPARE(Settings::dataDirectory(), expected);
    QVERIFY(!QFile::exists(iniPath())); // reading writes nothing
}

void tst_Settings::defaultWhereTheProgramsCannotHoldData_data()
{
    QTest::addColumn<QString>("programs");   // below a temporary folder
    QTest::addColumn<bool>("datosThere");
    QTest::addColumn<bool>("dataHomeSet");   // XDG_DATA_HOME, else HOME/.local/share
    QTest::addColumn<QString>("expected");

    QTest::newRow("a folder that takes files") << "bin" << false << true << "bin/datos";
    QTest::newRow("datos there already") << "bin" << true << true << "bin/datos";
    QTest::newRow("a folder that cannot take files") << "none/bin" << false << true
                                                     << "data/Torvel98/datos";
    QTest::newRow("the same, without XDG_DATA_HOME") << "none/bin" << false << false
                                                     << "home/.local/share/Torvel98/datos";
}

void tst_Settings::defaultWhereTheProgramsCannotHoldData()
{
    QFETCH(QString, programs);
    QFETCH(bool, datosThere);
    QFETCH(bool, dataHomeSet);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("bin"));
    if (datosThere)
        QVERIFY(QDir(root.path()).mkpath("bin/datos"));
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", (root.path() + "/home").toUtf8());
    if (dataHomeSet)
        qputenv("XDG_DATA_HOME", (root.path() + "/data").toUtf8());
    else
        qunsetenv("XDG_DATA_HOME");
    Settings::setProgramDirectory(root.path() + "/" + programs);

    const QString found = Settings::defaultDataDirectory();
    const QString read = Settings::dataDirectory();
    Settings::setProgramDirectory(QString());
    qputenv("HOME", savedHome);
    qputenv("XDG_DATA_HOME", savedDataHome);

    QCOMPARE(found, root.path() + "/" + expected);
    QCOMPARE(read, found);
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(QFile::exists(found), datosThere); // nothing is made by looking
    QCOMPARE(Settings::isDataDirectorySet(), false);
}

void tst_Settings::roundTrip_data()
{
    QTest::addColumn<QString>("dir");
    QTest::newRow("plain") << "/home/criador/datos";
    QTest::newRow("trailing separator") << "/media/usb/";
    QTest::newRow("blanks, accents, odd signs") << "/home/José Núñez/Pájaros; 'copia' =1 #2 \"x\"\\y/";
    QTest::newRow("doubled separator kept") << "/a//b";
}

void tst_Settings::roundTrip()
{
    QFETCH(QString, dir);
    Settings::setDataDirectory(dir);
    QCOMPARE(Settings::dataDirectory(), dir);
}

void tst_Settings::storedInGeneralOfTorvel98Ini()
{
    Settings::setDataDirectory("/srv/torvel/datos");
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(ini.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{"[General]", "DirData=/srv/torvel/datos"}));
}

// Another program of the suite stores a new folder while this one runs.
void tst_Settings::readsWhatAnotherProgramWrote()
{
    Settings::setDataDirectory("/uno");
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    ini.write("[General]\nDirData=/otra/carpeta\n");
    ini.close();
    QCOMPARE(Settings::dataDirectory(), "/otra/carpeta");
}

void tst_Settings::followsTheConfigFolder()
{
    Settings::setDataDirectory("/primero");
    QTemporaryDir other;
    qputenv("XDG_CONFIG_HOME", other.path().toUtf8());
    QCOMPARE(Settings::dataDirectory(), Settings::defaultDataDirectory());
    Settings::setDataDirectory("/segundo");
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    QCOMPARE(Settings::dataDirectory(), "/primero");
}

int main(int argc, char** argv)
{
    // Set before the application object exists, as a test of a whole program does.
    QTemporaryDir startup;
    qputenv("XDG_CONFIG_HOME", startup.path().toUtf8());
    QCoreApplication app(argc, argv);
    torvel::Settings::setDataDirectory("/arranque");
    if (!QFile::exists(startup.path() + "/Torvel98/Torvel98.ini")) {
        qCritical("the setting did not go to XDG_CONFIG_HOME");
        return 1;
    }
    tst_Settings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
