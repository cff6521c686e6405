#include "Settings.h"
#include "store/DataError.h"
#include "store/DataLocation.h"
#include "store/Schema.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/FormBinding.h"
#include "ui/RecordSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sqlite3.h>

using namespace torvel;
using torvel::test::ScriptedPrompts;
using torvel::test::TestData;

namespace {

const QString kCriadores = Schema::criadoresFile;
const QString kVariedad = Schema::variedadFile;
const QString kParejas = Schema::parejasFile;
const QString kTitle = QStringLiteral("Aviarios de prueba"); // the window's caption
const QString kProgram = QStringLiteral("AVIARIOS");         // the title of its messages

QString missingTitle(const QString& file)
{
    return QStringLiteral("Imposible encontrar la ubicación del archivo ") + file;
}

// The offer of a first start, for the data directory dir.
QString firstStartQuestion(const QString& dir)
{
    return QStringLiteral("No se encuentran los archivos de datos de Torvel98 (criadores.mdb, variedad.mdb, "
                          "parejas.mdb).\n\n¿Desea crear una carpeta de datos nueva, vacía, en\n%1?\n\n"
                          "Pulse «No» para buscar usted mismo dónde están los archivos.")
        .arg(dir);
}

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// A window with its sources and a log of the operations run at load.
struct Form {
    QWidget window;
    RecordSource* first = new RecordSource(&window);
    RecordSource* second = new RecordSource(&window);
    QStringList log;

    Form() { window.setWindowTitle(kTitle); }
};

} // namespace

class tst_FormBinding : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void relocationAcceptsTheNameInAnyCase();
    void firstStart_data();
    void firstStart();
    void relocationRefusesOtherNames_data();
    void relocationRefusesOtherNames();
    void emptyTableRecovery();
    void emptyTableWithoutRecoveryFails();
    void unexpectedErrors_data();
    void unexpectedErrors();

private:
    QString startDir_;
};

// The relocation changes the process's folder; every test starts from the same.
void tst_FormBinding::init()
{
    startDir_ = QDir::currentPath();
    QGuiApplication::setApplicationDisplayName(kProgram);
}

void tst_FormBinding::cleanup()
{
    QDir::setCurrent(startDir_);
}

// No setting and no "datos" folder beside the program: after the offer of a
// new data directory, turned down, the dialog asks for the first file;
// CRIADORES.MDB is taken for criadores.mdb, its folder is
// stored with its separator, and the next load builds its path from it and
// finds the file in its capitals.
void tst_FormBinding::relocationAcceptsTheNameInAnyCase()
{
    TestData data;
    data.insert(kCriadores, QStringLiteral("Aviarios"), {{QStringLiteral("Nombre"), QStringLiteral("item 0 0")}});
    QTemporaryDir chosenDir;
    const QString chosen = chosenDir.path() + QStringLiteral("/CRIADORES.MDB");
    QVERIFY(QFile::copy(data.path(kCriadores), chosen)); // only the capitals stand in the folder

    QTemporaryDir freshConfig; // a user without the setting
    qputenv("XDG_CONFIG_HOME", freshConfig.path().toUtf8());
    QCOMPARE(Settings::dataDirectory(), Settings::defaultDataDirectory());
    QVERIFY(!QFileInfo::exists(Settings::defaultDataDirectory()));

    Form form;
    ScriptedPrompts prompts;
    prompts.expectMessage(firstStartQuestion(Settings::defaultDataDirectory()), Prompts::Answer::No);
    prompts.expectOpenFile(missingTitle(kCriadores), chosen);
    FormBinding binding(&form.window, FormBinding::MessageStyle::Description, false);
    binding.step(form.first, kCriadores, QStringLiteral("Aviarios"));
    binding.then([&] { form.log << form.first->text(QStringLiteral("Nombre")); });
    binding.step(form.second, kCriadores, QStringLiteral("Criadores"));
    binding.finally([&] { form.log << QStringLiteral("finally"); });

    QCOMPARE(binding.run(), FormBinding::Outcome::Bound);
    QVERIFY(prompts.allShown());
    const Prompts::FileRequest request = prompts.fileRequests().value(0);
    QCOMPARE(request.filter, QStringLiteral("(*.mdb)|*.mdb"));
    QCOMPARE(request.proposedName, kCriadores);
    QCOMPARE(request.initialDir, startDir_);
    QCOMPARE(form.first->databaseName(), chosen);
    QCOMPARE(form.log, (QStringList{"item 0 0", "finally"}));
    QCOMPARE(Settings::dataDirectory(), chosenDir.path() + QLatin1Char('/'));
    QCOMPARE(binding.location()->directory(), chosenDir.path() + QLatin1Char('/'));
    // The later steps of the same load use the new folder.
    QCOMPARE(form.second->databaseName(), chosenDir.path() + QStringLiteral("//") + kCriadores);
    QVERIFY(form.second->isOpen());
    QCOMPARE(canonical(QDir::currentPath()), canonical(chosenDir.path()));

    // The next start of any program: no dialog, the doubled separator.
    Form next;
    FormBinding again(&next.window, FormBinding::MessageStyle::Description, false);
    again.step(next.first, kCriadores, QStringLiteral("Aviarios"));
    QCOMPARE(again.run(), FormBinding::Outcome::Bound);
    QCOMPARE(next.first->databaseName(), chosenDir.path() + QStringLiteral("//") + kCriadores);
    QCOMPARE(next.first->text(QStringLiteral("Nombre")), QStringLiteral("item 0 0"));
}

void tst_FormBinding::firstStart_data()
{
    QTest::addColumn<QString>("present");  // a data file already in the default directory
    QTest::addColumn<int>("answer");       // to the offer of a new data directory
    QTest::addColumn<bool>("cancel");      // the file dialog that may follow

    QTest::newRow("yes: an empty data directory") << "" << int(Prompts::Answer::Yes) << false;
    QTest::newRow("no: the files are looked for") << "" << int(Prompts::Answer::No) << false;
    QTest::newRow("no, then cancel: nothing made") << "" << int(Prompts::Answer::No) << true;
    QTest::newRow("one file there: no offer, only the dialog") << kVariedad << -1 << false;
}

// A user who starts the suite installed where the programs' folder takes no
// data, and has no data directory yet: the data directory is the user's data
// folder, and a new, empty one is offered there before the files are looked
// for elsewhere.
void tst_FormBinding::firstStart()
{
    QFETCH(QString, present);
    QFETCH(int, answer);
    QFETCH(bool, cancel);

    TestData elsewhere; // the files a user may point at
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    Settings::setProgramDirectory(home.path() + "/no-such-folder/bin");
    const QString userData = home.path() + "/data/Torvel98/datos";
    QCOMPARE(Settings::dataDirectory(), userData);
    if (!present.isEmpty()) {
        QVERIFY(QDir().mkpath(userData));
        QVERIFY(QFile::copy(elsewhere.path(present), userData + "/" + present));
    }

    Form form;
    ScriptedPrompts prompts;
    if (answer >= 0)
        prompts.expectMessage(firstStartQuestion(userData), Prompts::Answer(answer), kProgram,
                              Prompts::Icon::Question);
    if (answer != int(Prompts::Answer::Yes))
        prompts.expectOpenFile(missingTitle(kCriadores), cancel ? QString() : elsewhere.path(kCriadores));
    FormBinding binding(&form.window, FormBinding::MessageStyle::Description, false);
    binding.step(form.first, kCriadores, QStringLiteral("Aviarios"));
    binding.step(form.second, kParejas, QStringLiteral("pajaros"));
    const FormBinding::Outcome outcome = binding.run();
    Settings::setProgramDirectory(QString());

    QVERIFY(prompts.allShown());
    if (answer == int(Prompts::Answer::Yes)) {
        QCOMPARE(outcome, FormBinding::Outcome::Bound);
        for (const QString& file : Schema::fileNames())
            QVERIFY2(QFileInfo::exists(userData + "/" + file), qPrintable(file));
        QVERIFY(Settings::isDataDirectorySet());
        QCOMPARE(Settings::dataDirectory(), userData);
        QCOMPARE(form.first->databaseName(), userData + "/" + kCriadores);
        QCOMPARE(form.second->databaseName(), userData + "/" + kParejas);
        QCOMPARE(form.second->recordset().recordCount(), 0);
    } else if (cancel) {
        QCOMPARE(outcome, FormBinding::Outcome::Cancelled);
        QVERIFY(!Settings::isDataDirectorySet());
        QVERIFY(!QFileInfo::exists(userData));
    } else {
        QCOMPARE(outcome, FormBinding::Outcome::Bound);
        QCOMPARE(Settings::dataDirectory(), elsewhere.dir() + "/");
        QCOMPARE(form.second->databaseName(), elsewhere.dir() + "//" + kParejas);
        QVERIFY(!QFileInfo::exists(userData + "/" + kCriadores));
    }
}

// A file of another name stores nothing and brings the dialog back: a copy
// whose name only ends with the expected one, or another file of the suite.
void tst_FormBinding::relocationRefusesOtherNames_data()
{
    QTest::addColumn<QString>("missing");   // the file taken away from the data directory
    QTest::addColumn<QString>("wrongName"); // the file chosen first
    QTest::addColumn<bool>("thenCancel");

    QTest::newRow("copia_criadores.mdb, then the right one") << kCriadores << "copia_criadores.mdb" << false;
    QTest::newRow("copia_criadores.mdb, then cancel") << kCriadores << "copia_criadores.mdb" << true;
    QTest::newRow("parejas.mdb for variedad.mdb, then the right one") << kVariedad << kParejas << false;
    QTest::newRow("parejas.mdb for variedad.mdb, then cancel") << kVariedad << kParejas << true;
}

void tst_FormBinding::relocationRefusesOtherNames()
{
    QFETCH(QString, missing);
    QFETCH(QString, wrongName);
    QFETCH(bool, thenCancel);

    TestData data;
    QTemporaryDir elsewhere;
    const QString wrong = elsewhere.path() + QLatin1Char('/') + wrongName;
    const QString right = elsewhere.path() + QLatin1Char('/') + missing;
    QVERIFY(QFile::copy(data.path(missing), right));
    if (!QFileInfo::exists(wrong))
        QVERIFY(QFile::copy(data.path(missing), wrong));
    QVERIFY(QFile::remove(data.path(missing)));

    // The step before the missing file binds in the data directory.
    const QString other = missing == kVariedad ? kParejas : kVariedad;
    const QString otherSource = missing == kVariedad ? QStringLiteral("pajaros") : QStringLiteral("Variedades");
    const QString missingSource = missing == kVariedad ? QStringLiteral("Variedades") : QStringLiteral("Aviarios");

    Form form;
    ScriptedPrompts prompts;
    prompts.expectOpenFile(missingTitle(missing), wrong);
    prompts.expectOpenFile(missingTitle(missing), thenCancel ? QString() : right);
    FormBinding binding(&form.window, FormBinding::MessageStyle::NumberDescription, true);
    binding.step(form.first, other, otherSource);
    binding.step(form.second, missing, missingSource);
    binding.finally([&] { form.log << QStringLiteral("finally"); });

    const FormBinding::Outcome outcome = binding.run();
    QVERIFY(prompts.allShown());
    QCOMPARE(prompts.fileRequests().size(), 2);
    QCOMPARE(prompts.fileRequests().at(1).proposedName, missing);
    QCOMPARE(form.first->databaseName(), data.path(other));
    if (thenCancel) {
        QCOMPARE(outcome, FormBinding::Outcome::Cancelled);
        QCOMPARE(Settings::dataDirectory(), data.dir());
        QVERIFY(!form.second->isOpen());
        QVERIFY(form.log.isEmpty());
    } else {
        QCOMPARE(outcome, FormBinding::Outcome::Bound);
        QCOMPARE(Settings::dataDirectory(), elsewhere.path() + QLatin1Char('/'));
        QCOMPARE(form.second->databaseName(), right);
        QVERIFY(form.second->isOpen());
        QCOMPARE(form.log, QStringList{"finally"});
    }
}

// An empty table when the load moves to its last record: one blank record
// is stored, the user is told, and the load goes on after the failed move.
void tst_FormBinding::emptyTableRecovery()
{
    TestData data;
    data.insert(kCriadores, QStringLiteral("Criadores"), {{QStringLiteral("Licencia"), QStringLiteral("item 0 0")}});

    Form form;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Se ha añadido un registro nuevo a la base"), Prompts::Answer::Ok, kProgram);
    FormBinding binding(&form.window, FormBinding::MessageStyle::NumberDashDescription, true);
    binding.step(form.first, kCriadores, QStringLiteral("Aviarios"));
    binding.then([&] { form.first->moveLast(); });
    binding.then([&] { form.log << QStringLiteral("after the move"); });
    binding.step(form.second, kCriadores, QStringLiteral("Criadores"));
    binding.then([&] { form.log << form.second->text(QStringLiteral("Licencia")); });

    QCOMPARE(binding.run(), FormBinding::Outcome::Bound);
    QVERIFY(prompts.allShown());
    QCOMPARE(form.log, (QStringList{"after the move", "item 0 0"}));
    QCOMPARE(form.first->caption(), QStringLiteral("Nuevo"));
    QCOMPARE(form.first->recordset().recordCount(), 1);
    QCOMPARE(form.first->recordset().absolutePosition(), 0);

    const auto rows = data.rows(kCriadores, QStringLiteral("SELECT * FROM Aviarios"));
    QCOMPARE(rows.size(), 1);
    for (auto it = rows.first().cbegin(); it != rows.first().cend(); ++it)
        QVERIFY2(it.value().isNull(), qPrintable(it.key()));
}

// A window that does not recover an empty table fails with its message.
void tst_FormBinding::emptyTableWithoutRecoveryFails()
{
    TestData data;
    QString description;
    try {
        RecordSource probe;
        probe.setDatabaseName(data.path(kCriadores));
        probe.setRecordSource(QStringLiteral("Aviarios"));
        probe.refresh();
        probe.moveLast();
    } catch (const DataError& e) {
        QCOMPARE(e.number(), int(DataError::NoCurrentRecord));
        description = e.description();
    }
    QVERIFY(!description.isEmpty());

    Form form;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Error inesperado: ") + description, Prompts::Answer::Ok, kProgram);
    FormBinding binding(&form.window, FormBinding::MessageStyle::Description, false);
    binding.step(form.first, kCriadores, QStringLiteral("Aviarios"));
    binding.then([&] { form.first->moveLast(); });
    binding.finally([&] { form.log << QStringLiteral("finally"); });

    QCOMPARE(binding.run(), FormBinding::Outcome::Failed);
    QVERIFY(prompts.allShown());
    QVERIFY(form.log.isEmpty());
    QCOMPARE(data.scalar(kCriadores, QStringLiteral("SELECT count(*) FROM Aviarios")).toInt(), 0);
}

// A criadores.mdb that is not the suite's: the message in the window's form,
// failure, and the file left exactly as it was.
void tst_FormBinding::unexpectedErrors_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("form"); // %1 number, %2 description

    QTest::newRow("another program's SQLite file, description")
        << "foreign" << int(FormBinding::MessageStyle::Description) << "Error inesperado: %2";
    QTest::newRow("random bytes, number and description")
        << "random" << int(FormBinding::MessageStyle::NumberDescription) << "Error inesperado: %1 %2";
    QTest::newRow("suite file without the table, number-description")
        << "otherTable" << int(FormBinding::MessageStyle::NumberDashDescription) << "Error inesperado: %1-%2";
}

void tst_FormBinding::unexpectedErrors()
{
    QFETCH(QString, fault);
    QFETCH(int, style);
    QFETCH(QString, form);

    TestData data;
    const QString path = data.path(kCriadores);
    QVERIFY(QFile::remove(path));
    if (fault == "foreign") {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE clientes (nombre TEXT); INSERT INTO clientes VALUES ('item 0 0');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    } else if (fault == "random") {
        QRandomGenerator random(98);
        QByteArray bytes(8192, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        QVERIFY(QFile::copy(data.path(kVariedad), path));
    }
    const QByteArray before = contents(path);

    int number = 0;
    QString description;
    try {
        RecordSource probe;
        probe.setDatabaseName(path);
        probe.setRecordSource(QStringLiteral("Aviarios"));
        probe.refresh();
    } catch (const DataError& e) {
        number = e.number();
        description = e.description();
    }
    QVERIFY(!description.isEmpty());
    QVERIFY(number != DataError::FileNotFound && number != DataError::PathNotValid
            && number != DataError::NoCurrentRecord);

    Form window;
    ScriptedPrompts prompts;
    const QString expected = QString(form).replace(QStringLiteral("%1"), QString::number(number))
                                .replace(QStringLiteral("%2"), description);
    prompts.expectMessage(expected, Prompts::Answer::Ok, kProgram);
    FormBinding binding(&window.window, FormBinding::MessageStyle(style), true);
    binding.step(window.first, kCriadores, QStringLiteral("Aviarios"));
    binding.then([&] { window.first->moveLast(); });
    binding.finally([&] { window.log << QStringLiteral("finally"); });

    QCOMPARE(binding.run(), FormBinding::Outcome::Failed);
    QVERIFY(prompts.allShown());
    QVERIFY(window.log.isEmpty());
    QVERIFY(!window.first->isOpen());
    QVERIFY(contents(path) == before);
}

QTEST_MAIN(tst_FormBinding)
#include "tst_formbinding.moc"
