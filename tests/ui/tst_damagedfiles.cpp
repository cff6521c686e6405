// A window's load over data files that are damaged, foreign or out of
// reach, through FormBinding and RecordSource as every window binds its
// sources; and saving where nothing can be written.
#include "store/DataError.h"
#include "store/Schema.h"
#include "support/DamagedFiles.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "ui/FormBinding.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QScopeGuard>

#include <sys/stat.h>

using namespace torvel;
using namespace torvel::test;

namespace {

// init sets this as the display name before each test, and every message from the window is
// expected under it.
const QString kProgram = QStringLiteral("PAJAROS de prueba");

// A window over the three files, bound in their order as PAREJAS binds
// them, its messages in PAJAROS' form: "Error inesperado: " + number, a blank, description.
struct Window {
    QWidget widget;
    RecordSource* aviarios = new RecordSource(&widget);
    RecordSource* variedades = new RecordSource(&widget);
    RecordSource* pajaros = new RecordSource(&widget);
    // These widgets get no parent here; the layout built in the constructor reparents them to
    // widget, which then owns and deletes them.
    QLineEdit* nombre = new QLineEdit;
    QLineEdit* variedad = new QLineEdit;
    QLineEdit* criador = new QLineEdit;
    QLineEdit* anilla = new QLineEdit;
    RecordNavigator* navigator = new RecordNavigator;

    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        for (QWidget* w : std::initializer_list<QWidget*>{nombre, variedad, criador, anilla, navigator})
            layout->addWidget(w);
        aviarios->bind(nombre, QStringLiteral("Nombre"));
        variedades->bind(variedad, QStringLiteral("Variedad"));
        pajaros->bind(criador, QStringLiteral("Criador"));
        pajaros->bind(anilla, QStringLiteral("Anilla"));
        // The navigator's arrows drive pajaros, so the save test can trigger a save with a click
        // as well as from code.
        pajaros->setNavigator(navigator);
    }

    // Returns true only when run() reports Bound; each then() follows the step added just before
    // it.
    bool load()
    {
        FormBinding binding(&widget, FormBinding::MessageStyle::NumberDescription, true);
        binding.step(aviarios, Schema::criadoresFile, QStringLiteral("aviarios"));
        binding.then([this] { aviarios->moveLast(); });
        binding.step(variedades, Schema::variedadFile, QStringLiteral("Variedades"));
        binding.step(pajaros, Schema::parejasFile, QStringLiteral("pajaros"));
        binding.then([this] { pajaros->moveLast(); });
        return binding.run() == FormBinding::Outcome::Bound;
    }
};

// For example, number 3 and description "x" give "Error inesperado: 3 x".
QString pajarosMessage(int number, const QString& description)
{
    return QStringLiteral("Error inesperado: ") + QString::number(number) + QLatin1Char(' ') + description;
}

// Each file gets one record to show; the birds are A-1 with ring "1" and B-2 with ring "2", so
// moveLast leaves B-2 current.
void fill(TestData& data)
{
    data.insert(Schema::criadoresFile, QStringLiteral("Aviarios"), {{QStringLiteral("Nombre"), QStringLiteral("Central")}});
    data.insert(Schema::variedadFile, QStringLiteral("Variedades"), {{QStringLiteral("Variedad"), QStringLiteral("Agata")}});
    data.addBird(QStringLiteral("A-1"), QStringLiteral("1"), QStringLiteral("2024"), -1);
    data.addBird(QStringLiteral("B-2"), QStringLiteral("2"), QStringLiteral("2024"), 0);
}

} // namespace

class tst_DamagedFiles : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::setApplicationDisplayName(kProgram); }
    void load_data();
    void load();
    void saveWhereNothingCanBeWritten_data();
    void saveWhereNothingCanBeWritten();
};

void tst_DamagedFiles::load_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("file");
    // Adds one row for each kind of damage and each data file, so every damage is tried on every
    // file.
    for (const DamagedFile& damaged : damagedFiles())
        for (const QString& file : Schema::fileNames())
            QTest::addRow("%s, %s", qPrintable(damaged.name), qPrintable(file)) << damaged.name << file;
}

void tst_DamagedFiles::load()
{
    QFETCH(QString, damage);
    QFETCH(QString, file);
    // The damage is looked up by name, because only the name travels through the data table.
    DamagedFile damaged;
    for (const DamagedFile& d : damagedFiles())
        if (d.name == damage)
            damaged = d;
    if (damaged.needsOrdinaryUser && !isOrdinaryUser())
        QSKIP("runs as root, which writes through every permission bit, and cannot become another user here");

    TestData data;
    fill(data);
    QStringList shown;
    // The lambda builds and loads a window and records its boxes before the window is destroyed;
    // checkDamagedLoad gets pajarosMessage to build the expected error text.
    checkDamagedLoad(damaged, file, data, pajarosMessage, [&] {
        Window window;
        const bool bound = window.load();
        shown << window.nombre->text() << window.variedad->text() << window.anilla->text();
        return bound;
    });
    // Only when everything still binds must the aviary, the variety and the last bird's ring
    // appear.
    if (damaged.outcome == DamagedFile::Outcome::Bound)
        QCOMPARE(shown, (QStringList{"Central", "Agata", "2"}));
}

// In a file or folder that cannot be written, a save says which of the two
// it is and keeps what was typed; the record stays where it was, and once
// the text is put back the window moves on.
void tst_DamagedFiles::saveWhereNothingCanBeWritten_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("arrows");
    QTest::newRow("read-only file, a move of the program") << false << false;
    QTest::newRow("read-only file, the navigator's arrow") << false << true;
    QTest::newRow("read-only folder, a move of the program") << true << false;
    QTest::newRow("read-only folder, the navigator's arrow") << true << true;
}

void tst_DamagedFiles::saveWhereNothingCanBeWritten()
{
    QFETCH(bool, folder);
    QFETCH(bool, arrows);
    if (!isOrdinaryUser())
        QSKIP("runs as root, which writes through every permission bit, and cannot become another user here");

    TestData data;
    fill(data);
    const QString path = data.path(Schema::parejasFile);
    const QByteArray target = QFile::encodeName(folder ? data.dir() : path);
    // 0555 leaves the folder readable but not writable, and 0444 makes the file read-only; the
    // guard restores 0755 even when a check fails part way.
    QVERIFY(::chmod(target.constData(), folder ? 0555 : 0444) == 0);
    const auto restore = qScopeGuard([&] { ::chmod(target.constData(), 0755); });
    // Taken before the window opens, so the final comparison shows that nothing in the folder was
    // written or left behind.
    const auto before = folderSnapshot(data.dir());

    auto window = std::make_unique<Window>();
    {
        // This ScriptedPrompts has no expectations: loading from data that cannot be written must
        // show no message.
        ScriptedPrompts none;
        QVERIFY(window->load());
    }
    QCOMPARE(window->anilla->text(), QStringLiteral("2"));
    // Typing into criador makes pajaros dirty, so the next move tries to save and must fail.
    window->criador->setText(QStringLiteral("C-3 tecleado"));
    const QString expected = folder
        ? QStringLiteral("No se puede escribir en la carpeta '%1'; los cambios no se han guardado.").arg(data.dir())
        : QStringLiteral("No se puede escribir en el archivo '%1'; los cambios no se han guardado.").arg(path);

    // Through the navigator's arrow the failure appears as a message under kProgram; a move called
    // from code throws instead, with NotWritable and the same text.
    if (arrows) {
        ScriptedPrompts prompts;
        prompts.expectMessage(expected, Prompts::Answer::Ok, kProgram);
        QTest::mouseClick(window->navigator->firstButton, Qt::LeftButton);
        QVERIFY(prompts.allShown());
    } else {
        try {
            window->pajaros->moveFirst();
            QFAIL("saved");
        } catch (const DataError& e) {
            QCOMPARE(e.number(), int(DataError::NotWritable));
            QCOMPARE(e.description(), expected);
        }
    }
    QCOMPARE(window->criador->text(), QStringLiteral("C-3 tecleado"));
    QCOMPARE(window->anilla->text(), QStringLiteral("2"));
    // The source is still at index 1, the bird B-2 that moveLast loaded.
    QCOMPARE(window->pajaros->recordset().absolutePosition(), 1);
    QVERIFY(window->pajaros->isDirty());

    // Putting back the stored breeder lets moveFirst go on to A-1, whose ring is "1", even though
    // the file cannot be written.
    window->criador->setText(QStringLiteral("B-2"));
    window->pajaros->moveFirst();
    QCOMPARE(window->anilla->text(), QStringLiteral("1"));
    window.reset(); // its sources close
    QCOMPARE(folderSnapshot(data.dir()), before);
}

TORVEL_TEST_MAIN_AS_ORDINARY_USER(QApplication, tst_DamagedFiles)

#include "tst_damagedfiles.moc"
