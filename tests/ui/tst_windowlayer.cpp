// The window layer every window is built on: menus and toolbar from a
// command table, command states, the keyboard rules, the dialog base, the
// option group, binding through user properties, and the busy pointer.

#include "store/DataError.h"
#include "store/Schema.h"
#include "support/Gui.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"
#include "support/Window.h"
#include "ui/KeyRules.h"
#include "ui/OptionGroup.h"
#include "ui/RecordNavigator.h"
#include "ui/RecordSource.h"
#include "ui/RegisterWindow.h"
#include "ui/SuiteDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace torvel;
using namespace torvel::test;

namespace {

// Tests the window layer through three small windows. Ventana binds five controls of different
// kinds to a bird source. It builds its menus and toolbar from one Command list, extended by
// gestionMenu and ayudaMenu, and passed once to setCommands. BoxFirst makes its box before its
// source and installs a save check. Dialogo sets keyboard rules, a start focus and a size. Each
// test builds a fresh window, often over a TestData file of birds. It drives the window by
// commands, keys or focus changes, then reads back enabled states, texts or stored rows.
const QString kParejas = Schema::parejasFile;
constexpr int kCondicion = 7;

// A register of birds with a small command table: the smallest window the
// layer makes.
class Ventana : public RegisterWindow {
public:
    // Without data the source is never opened, which the menu, state and condition tests use. With
    // data it opens pajaros only after the command table is set.
    explicit Ventana(const TestData* data = nullptr) : RegisterWindow(QStringLiteral("Ventana"))
    {
        fuente = addSource(QStringLiteral("fuente"));
        auto* centro = new QWidget(this);
        auto* layout = new QVBoxLayout(centro);
        layout->addWidget(criador = new QLineEdit);
        criador->setObjectName(QStringLiteral("criador"));
        layout->addWidget(anilla = new QLineEdit);
        anilla->setObjectName(QStringLiteral("anilla"));
        layout->addWidget(fijo = new QLineEdit);
        // Locked by the window itself. noTypingWithoutARecord expects it to stay read-only
        // whatever record or new row is shown.
        fijo->setReadOnly(true);
        layout->addWidget(notas = new QPlainTextEdit);
        layout->addWidget(etiqueta = new QLabel);
        layout->addWidget(navegador = new RecordNavigator);
        layout->addWidget(boton = new QPushButton(QStringLiteral("Botón")));
        // Keeps the button from becoming an automatic default, so the keys test can check that
        // only an Enter on the focused button presses it.
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, [this] { ++pulsado; });
        setCentralWidget(centro);
        // The source drives this navigator. commandStates expects its next button to follow the
        // enabled state of the navigator command.
        fuente->setNavigator(navegador);
        fuente->bind(criador, QStringLiteral("Criador"));
        fuente->bind(anilla, QStringLiteral("Anilla"));
        fuente->bind(fijo, QStringLiteral("Anyo"));
        fuente->bind(notas, QStringLiteral("Observaciones"));
        // A label bound like a box. bindingThroughUserProperties checks that it shows the field,
        // and that updateControls drops a change made to it.
        fuente->bind(etiqueta, QStringLiteral("Variedad"));

        // Entries name their parent menu by key, so mnuActions and mnuGo nest inside mnuAves.
        // Items carry a shortcut and a handler. offWhilePending marks the entries turned off in
        // the Pending state.
        QList<Command> tabla{
            Command::menu(QStringLiteral("mnuArchivo"), QStringLiteral("&Archivo")),
            Command::item(QStringLiteral("mnuClose"), QStringLiteral("&Cerrar"), QStringLiteral("mnuArchivo"),
                          Qt::CTRL | Qt::Key_F4, [this] { close(); }),
            Command::menu(QStringLiteral("mnuAves"), QStringLiteral("&Aves")),
            Command::menu(QStringLiteral("mnuActions"), QStringLiteral("&Acciones"), QStringLiteral("mnuAves")),
            Command::item(QStringLiteral("mnuAdd"), QStringLiteral("&Añadir"), QStringLiteral("mnuActions"),
                          Qt::CTRL | Qt::Key_K, [this] { ordenes << "añadir"; })
                .offWhilePending(),
            Command::separator(QStringLiteral("mnuAves")),
            Command::menu(QStringLiteral("mnuGo"), QStringLiteral("&Ir al"), QStringLiteral("mnuAves")),
            Command::item(QStringLiteral("mnuFirst"), QStringLiteral("&Primero"), QStringLiteral("mnuGo"),
                          Qt::CTRL | Qt::Key_A, [this] { fuente->moveFirst(); }),
            Command::item(QStringLiteral("mnuFalla"), QStringLiteral("&Falla"), QStringLiteral("mnuGo"), {},
                          [this] { fuente->moveNext(); fuente->moveNext(); fuente->moveNext(); }),
        };
        // The appended menus supply the &Gestión and Ay&uda titles that follow the table's own
        // menus on the menu bar.
        tabla += gestionMenu({{Sibling::Aviarios, QStringLiteral("mnuAviarios"), QStringLiteral("&Aviarios")}});
        tabla += ayudaMenu(this, {{HelpEntry::General, QStringLiteral("mnuhelpgen"), QStringLiteral("General")},
                                  {HelpEntry::About, QStringLiteral("mnuAboutit"), QStringLiteral("&Acerca de ...")}});
        // Toolbar entries. Pegajoso goes off only in FirstOwnState. Pinzas also needs condition
        // kCondicion to hold. The navigator entry puts the source under the command states but
        // adds no toolbar action, so the bar shows four entries.
        tabla += {
            Command::button(QStringLiteral("Nuevo"), QIcon(), QStringLiteral("Nuevo pájaro"),
                            [this] { ordenes << "nuevo"; })
                .offWhilePending(),
            Command::buttonSeparator(),
            Command::button(QStringLiteral("Pegajoso"), QIcon(), QString()).off({FirstOwnState}),
            Command::button(QStringLiteral("Pinzas"), QIcon(), QString()).offWhilePending().onlyWhen(kCondicion),
            Command::navigator(fuente).offWhilePending(),
        };
        // Called once, after the whole table, including the appended menus, is assembled.
        setCommands(tabla);

        if (data) {
            fuente->setDatabaseName(data->path(kParejas));
            fuente->setRecordSource(QStringLiteral("pajaros"));
            fuente->refresh();
        }
    }

    using RegisterWindow::keys;
    using RegisterWindow::setCommandState;
    using RegisterWindow::setCondition;

    RecordSource* fuente;
    QLineEdit* criador;
    QLineEdit* anilla;
    QLineEdit* fijo;
    QPlainTextEdit* notas;
    QLabel* etiqueta;
    RecordNavigator* navegador;
    QPushButton* boton;
    // Records which handlers ran, in order. Handlers without a line here leave it unchanged.
    QStringList ordenes;
    int pulsado = 0;
};

// A window whose box is made before its source, with a save check that
// holds what it reads: destroyed without being closed, it still saves.
class BoxFirst : public RegisterWindow {
public:
    BoxFirst(const TestData& data, const QString& refused) : RegisterWindow(QStringLiteral("BoxFirst"))
    {
        // Made before addSource, so the box comes ahead of the source among the window's children.
        // The destroy test checks that the edit is still saved.
        anilla = new QLineEdit(this);
        fuente = addSource(QStringLiteral("fuente"));
        fuente->bind(anilla, QStringLiteral("Anilla"));
        // Throwing DataError refuses the save, so the row keeps its old ring. Otherwise the Anilla
        // change is rewritten in upper case before it is stored. refused is captured by value
        // because the check outlives the constructor.
        fuente->setSaveCheck([refused](const RecordSource&, RecordSource::PendingEdit& edit) {
            if (edit.changed.value(QStringLiteral("Anilla")) == refused)
                throw DataError(DataError::Other, QStringLiteral("rechazada"));
            edit.changed.insert(QStringLiteral("Anilla"), edit.changed.value(QStringLiteral("Anilla")).toUpper());
        });
        fuente->setDatabaseName(data.path(kParejas));
        fuente->setRecordSource(QStringLiteral("pajaros"));
        fuente->refresh();
    }
    RecordSource* fuente;
    QLineEdit* anilla;
};

class Dialogo : public SuiteDialog {
public:
    explicit Dialogo(KeyRules::Escape escape = KeyRules::Escape::Ignore)
        : SuiteDialog(QStringLiteral("Dialogo"), QStringLiteral("Diálogo de prueba"))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(caja = new QLineEdit);
        // Made by addButton. dialogBase expects it to be neither default nor autoDefault, so Enter
        // in caja moves to it rather than pressing it.
        layout->addWidget(aceptar = addButton(QStringLiteral("aceptar"), QStringLiteral("&Aceptar")));
        connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
        keys().setEscape(escape);
        keys().enterMovesTo(caja, aceptar);
        setStartFocus(caja);
        // dialogBase only checks that the dialog is horizontally centred and at least 200 pixels
        // wide.
        setSizeTwips(3000, 1500);
    }
    QLineEdit* caja;
    QPushButton* aceptar;
};

// Renders actions as their texts, with "|" for each separator, so menu layouts compare as string
// lists.
QStringList titulos(const QList<QAction*>& actions)
{
    QStringList list;
    for (const QAction* a : actions)
        list << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return list;
}

} // namespace

class tst_WindowLayer : public QObject {
    Q_OBJECT

private slots:
    void menusAndToolbarFromTheTable();
    void commandStates_data();
    void commandStates();
    void conditionsApartFromTheState_data();
    void conditionsApartFromTheState();
    void keys();
    void leavingABox();
    void dialogBase_data();
    void dialogBase();
    void optionGroup();
    void bindingThroughUserProperties();
    void noTypingWithoutARecord();
    void busyPointerEndsWithTheChange();
    void sourceOrRestore();
    void closingSavesThePendingEdit();
    void destroyedUnclosedSavesThroughItsCheck_data();
    void destroyedUnclosedSavesThroughItsCheck();
};

void tst_WindowLayer::menusAndToolbarFromTheTable()
{
    Ventana w;
    // Menus appear in table order, followed by the appended management and help menus.
    QCOMPARE(titulos(w.menuBar()->actions()), (QStringList{"&Archivo", "&Aves", "&Gestión", "Ay&uda"}));
    QCOMPARE(titulos(child<QMenu>(&w, "mnuAves")->actions()), (QStringList{"&Acciones", "|", "&Ir al"}));
    QCOMPARE(titulos(w.menu("mnuGo")->actions()), (QStringList{"&Primero", "&Falla"}));
    QCOMPARE(titulos(w.menu("mnuGestion")->actions()), QStringList{"&Aviarios"});
    QCOMPARE(titulos(w.menu("mnuhelp")->actions()), (QStringList{"General", "&Acerca de ..."}));
    QCOMPARE(command(w, "mnuAdd")->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));

    // Toolbar actions keep their key in data(), which this loop compares instead of captions.
    auto* barra = child<QToolBar>(&w, "Toolbar1");
    QStringList claves;
    for (const QAction* a : barra->actions())
        claves << (a->isSeparator() ? QStringLiteral("|") : a->data().toString());
    QCOMPARE(claves, (QStringList{"Nuevo", "|", "Pegajoso", "Pinzas"}));
    QCOMPARE(command(w, "Nuevo")->toolTip(), QStringLiteral("Nuevo pájaro"));

    // Every command runs its handler; one without a handler does nothing.
    QVERIFY(trigger(w, "mnuAdd"));
    QVERIFY(trigger(w, "Nuevo"));
    // Pegajoso has no handler and mnuhelpgen adds nothing to ordenes, so only the two appending
    // handlers show in the list below.
    QVERIFY(trigger(w, "Pegajoso"));
    QVERIFY(trigger(w, "mnuhelpgen"));
    QCOMPARE(w.ordenes, (QStringList{"añadir", "nuevo"}));

    // The About box of the running program.
    QApplication::setApplicationName(QStringLiteral("Prueba"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.7"));
    QString titulo;
    // Answers the modal About box by reading its title and accepting it, so trigger can return.
    auto modal = whenModal<QDialog>([&](QDialog* d) {
        titulo = d->windowTitle();
        d->accept();
    });
    QVERIFY(trigger(w, "mnuAboutit"));
    QVERIFY(modal->done());
    QCOMPARE(titulo, QStringLiteral("Acerca de Prueba"));
}

void tst_WindowLayer::commandStates_data()
{
    QTest::addColumn<QList<int>>("estados");
    QTest::addColumn<QList<bool>>("activos"); // mnuAdd, Nuevo, Pegajoso, navigator, mnuFirst

    // Pending turns off every entry marked offWhilePending. mnuFirst carries no mark and stays on.
    // Browsing turns them back on.
    QTest::newRow("start") << QList<int>{} << QList<bool>{true, true, true, true, true};
    QTest::newRow("pending") << QList<int>{Pending} << QList<bool>{false, false, true, false, true};
    QTest::newRow("pending, then browsing")
        << QList<int>{Pending, Browsing} << QList<bool>{true, true, true, true, true};
    // A state a row does not name leaves it as it is.
    QTest::newRow("pending, then no record")
        << QList<int>{Pending, NoRecord} << QList<bool>{false, false, true, false, true};
    // FirstOwnState turns Pegajoso off. The later Pending and Browsing states do not name it, so
    // it stays off while the others come back.
    QTest::newRow("own state sticks")
        << QList<int>{FirstOwnState, Pending, Browsing} << QList<bool>{true, true, false, true, true};
}

void tst_WindowLayer::commandStates()
{
    QFETCH(QList<int>, estados);
    QFETCH(QList<bool>, activos);
    Ventana w;
    for (int estado : estados)
        w.setCommandState(estado);
    const QList<bool> ahora{command(w, "mnuAdd")->isEnabled(), command(w, "Nuevo")->isEnabled(),
                            command(w, "Pegajoso")->isEnabled(), w.fuente->isEnabled(),
                            command(w, "mnuFirst")->isEnabled()};
    QCOMPARE(ahora, activos);
    // The navigator's own button follows the source's enabled state, as the navigator column
    // expects.
    QCOMPARE(w.navegador->nextButton->isEnabled(), activos.at(3));
    // A trigger may succeed only while mnuAdd is enabled.
    QVERIFY(!trigger(w, "mnuAdd") || activos.at(0));
}

void tst_WindowLayer::conditionsApartFromTheState_data()
{
    // "estado N" sets command state N and "condición 0/1" sets kCondicion. The rows expect estado
    // 1 to give Pending and estado 0 Browsing.
    QTest::addColumn<QStringList>("pasos"); // "estado N" or "condición 0/1"
    QTest::addColumn<bool>("pinzas");
    QTest::addColumn<int>("estado");

    // Pinzas needs both a state that allows it and its condition. Without the condition it is off
    // even while browsing.
    QTest::newRow("no condition yet") << QStringList{} << false << int(Browsing);
    QTest::newRow("condition holds") << QStringList{"condición 1"} << true << int(Browsing);
    QTest::newRow("pending, condition holds")
        << QStringList{"estado 1", "condición 1"} << false << int(Pending);
    QTest::newRow("condition, pending, browsing")
        << QStringList{"condición 1", "estado 1", "estado 0"} << true << int(Browsing);
    QTest::newRow("condition gone") << QStringList{"condición 1", "condición 0"} << false << int(Browsing);
    // A condition coming and going leaves the state as it was.
    QTest::newRow("pending through a condition")
        << QStringList{"estado 1", "condición 1", "condición 0", "condición 1"} << false << int(Pending);
}

void tst_WindowLayer::conditionsApartFromTheState()
{
    QFETCH(QStringList, pasos);
    QFETCH(bool, pinzas);
    QFETCH(int, estado);
    Ventana w;
    for (const QString& paso : pasos) {
        // Takes the second word as the number: "condición 1" gives 1.
        const int valor = paso.section(QLatin1Char(' '), 1).toInt();
        if (paso.startsWith(QLatin1String("estado")))
            w.setCommandState(valor);
        else
            w.setCondition(kCondicion, valor != 0);
    }
    QCOMPARE(command(w, "Pinzas")->isEnabled(), pinzas);
    // The state reported is the last one set, whatever the conditions did in between.
    QCOMPARE(w.commandState(), estado);
    // Nuevo depends on the state alone, not on kCondicion.
    QCOMPARE(command(w, "Nuevo")->isEnabled(), estado != Pending);
}

void tst_WindowLayer::keys()
{
    TestData data;
    for (int i = 1; i <= 3; ++i)
        data.addBird(QStringLiteral("C%1").arg(i), QString::number(i), "2000");
    Ventana w(&data);
    QVERIFY(activate(&w));
    // Discard swallows Enter, so criador emits no returnPressed. PassOn lets anilla emit it as
    // well as moving on.
    w.keys().enterMovesTo(w.criador, w.anilla, KeyRules::EnterKey::Discard);
    w.keys().enterMovesTo(w.anilla, w.boton, KeyRules::EnterKey::PassOn);
    QSignalSpy criadorEnter(w.criador, &QLineEdit::returnPressed);
    QSignalSpy anillaEnter(w.anilla, &QLineEdit::returnPressed);

    w.criador->setFocus();
    QTest::keyClick(w.criador, Qt::Key_Return);
    QTRY_VERIFY(w.anilla->hasFocus());
    QCOMPARE(criadorEnter.count(), 0); // discarded
    // The keypad Enter is handled like Return.
    QTest::keyClick(w.anilla, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(w.boton->hasFocus());
    QCOMPARE(anillaEnter.count(), 1); // passed on to the box
    // Reaching the button by Enter does not click it.
    QCOMPARE(w.pulsado, 0);
    QTest::keyClick(w.boton, Qt::Key_Return); // Enter presses the focused button
    QCOMPARE(w.pulsado, 1);

    // An enabled menu shortcut comes before the box's own key; a disabled one does not.
    w.criador->setFocus();
    // Ctrl+A is mnuFirst's shortcut, so from the last record it shows C1. If anything is selected,
    // it can only be the whole text.
    w.fuente->moveLast();
    QTest::keyClick(w.criador, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.criador->text(), QStringLiteral("C1"));
    QVERIFY(!w.criador->hasSelectedText() || w.criador->selectedText() == w.criador->text());
    // With the command off, Ctrl+A reaches the box and selects all of it.
    command(w, "mnuFirst")->setEnabled(false);
    w.criador->deselect();
    QTest::keyClick(w.criador, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.criador->selectedText(), QStringLiteral("C1")); // the box's select-all

    // Esc does nothing in a window.
    QTest::keyClick(w.criador, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

// Leaving a box runs its rules in the order given: every loss of the focus,
// or only the user's going on to another control of the shown window.
void tst_WindowLayer::leavingABox()
{
    Ventana w;
    QStringList ran;
    // Rules run in the order they are added: the Any rule first, then the ToAnotherControl rule.
    w.keys().onLeave(w.criador, KeyRules::Leaving::Any, [&ran] { ran << "cualquiera"; });
    w.keys().onLeave(w.criador, KeyRules::Leaving::ToAnotherControl, [&ran] { ran << "otro control"; });
    QVERIFY(activate(&w));
    w.criador->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.criador->hasFocus());

    w.anilla->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.anilla->hasFocus());
    QCOMPARE(ran, (QStringList{"cualquiera", "otro control"}));
    // anilla has no rules of its own, so leaving it runs nothing and the count stays at two.
    QTest::keyClick(w.anilla, Qt::Key_X); // another box's rules are its own
    w.anilla->setFocus(Qt::OtherFocusReason);
    QCOMPARE(ran.size(), 2);

    // Another window takes the focus: the box is left for any loss only.
    ran.clear();
    // Activating another window takes the focus from criador. That counts as a loss, but not as
    // going to another control.
    w.criador->setFocus(Qt::MouseFocusReason);
    QWidget otra;
    QVERIFY(activate(&otra));
    QCOMPARE(ran, QStringList{"cualquiera"});
}

void tst_WindowLayer::dialogBase_data()
{
    QTest::addColumn<bool>("escCierra");
    QTest::newRow("Esc ignored") << false;
    QTest::newRow("Esc closes") << true;
}

void tst_WindowLayer::dialogBase()
{
    QFETCH(bool, escCierra);
    Dialogo d(escCierra ? KeyRules::Escape::Close : KeyRules::Escape::Ignore);
    // With no default button, Enter from the box is left to the keyboard rule instead of pressing
    // aceptar.
    QVERIFY(!d.aceptar->isDefault() && !d.aceptar->autoDefault());
    QVERIFY(activate(&d));
    QCOMPARE(d.focusWidget(), d.caja);
    const QRect pantalla = d.screen()->geometry();
    // Centred on the screen within two pixels horizontally.
    QVERIFY(qAbs(d.frameGeometry().center().x() - pantalla.center().x()) <= 2);
    QVERIFY(d.width() >= 200);

    QTest::keyClick(d.caja, Qt::Key_Escape);
    // The Close rule rejects and hides the dialog. The Ignore rule leaves it shown.
    QCOMPARE(d.isVisible(), !escCierra);
    if (escCierra) {
        QCOMPARE(d.result(), int(QDialog::Rejected));
        return;
    }
    // Enter moves on to the button without pressing it; a second Enter presses it.
    QTest::keyClick(d.caja, Qt::Key_Return);
    QTRY_VERIFY(d.aceptar->hasFocus());
    QVERIFY(d.isVisible());
    QTest::keyClick(d.aceptar, Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void tst_WindowLayer::optionGroup()
{
    OptionGroup g;
    // Three options with values "-1", "0" and "10". The first argument is left empty.
    for (const auto& [caption, value] : {std::pair{"Macho", "-1"}, {"Hembra", "0"}, {"Indeter.", "10"}})
        g.addOption(QString(), QString::fromLatin1(caption), QString::fromLatin1(value));
    QSignalSpy cambios(&g, &OptionGroup::valueChanged);
    QSignalSpy elegidas(&g, &OptionGroup::optionChosen);

    // Showing a value checks its option and keeps the value as it is.
    g.setValue(QString());
    // An empty value checks option 1, whose value is "0", while the value itself stays empty.
    QCOMPARE(g.checkedOption(), 1);
    QCOMPARE(g.value(), QString());
    g.setValue(QStringLiteral("10"));
    QCOMPARE(g.checkedOption(), 2);
    g.setValue(QStringLiteral("7"));
    // A value with no option leaves the last check in place and is still stored as given.
    QCOMPARE(g.checkedOption(), 2); // no option: the options stay as they were
    QCOMPARE(g.value(), QStringLiteral("7"));
    // Values set by code never count as a choice.
    QCOMPARE(elegidas.count(), 0);

    // Choosing writes the option's value.
    QTest::mouseClick(g.option(0), Qt::LeftButton);
    QCOMPARE(g.value(), QStringLiteral("-1"));
    QCOMPARE(elegidas.count(), 1);
    g.setValue(QString());
    // optionOf of the empty value gives option 1 again. select writes its value "0".
    g.select(g.optionOf(g.value()));
    QCOMPARE(g.value(), QStringLiteral("0"));
    QCOMPARE(cambios.count(), 5);
}

void tst_WindowLayer::bindingThroughUserProperties()
{
    TestData data;
    data.addBird("C", "1", "2000", 0, 0, 0, "Agata", "notas");
    data.insert(Schema::criadoresFile, "Aviarios", {{"Nombre", "Central"}});
    Ventana w(&data);
    // The label and the plain text edit show their fields through their user properties.
    QCOMPARE(w.etiqueta->text(), QStringLiteral("Agata"));
    QCOMPARE(w.notas->toPlainText(), QStringLiteral("notas"));

    // The field's length limits the box.
    w.notas->setPlainText(QString(300, QLatin1Char('x')));
    // The 300 typed characters are cut to 255, the limit this test expects from the notes field.
    QCOMPARE(w.notas->toPlainText().size(), 255);
    // 32767 is QLineEdit's default maxLength, so no limit is applied.
    QCOMPARE(w.criador->maxLength(), 32767); // no limit given for the breeder
    RecordSource aviarios;
    QLineEdit nombre;
    aviarios.bind(&nombre, QStringLiteral("Nombre"));
    aviarios.setDatabaseName(data.path(Schema::criadoresFile));
    aviarios.setRecordSource(QStringLiteral("aviarios"));
    aviarios.refresh();
    QCOMPARE(nombre.maxLength(), 50);

    // A label shows; it is not an edit.
    w.etiqueta->setText(QStringLiteral("otra"));
    QVERIFY(w.fuente->isDirty());
    w.fuente->updateControls();
    QVERIFY(!w.fuente->isDirty());
}

void tst_WindowLayer::noTypingWithoutARecord()
{
    TestData data;
    data.addBird("C", "1", "2000");
    Ventana w(&data);
    QVERIFY(activate(&w));
    QVERIFY(!w.criador->isReadOnly());

    // Past the last record there is nothing to type into.
    w.fuente->moveNext();
    QVERIFY(w.criador->isReadOnly());
    w.criador->setFocus();
    QTest::keyClicks(w.criador, "perdido");
    QCOMPARE(w.criador->text(), QString());

    w.fuente->moveFirst();
    QVERIFY(!w.criador->isReadOnly());
    QVERIFY(w.fijo->isReadOnly()); // locked by the window, whatever the record
    // A new row is editable again, and the window's own lock on fijo stays.
    w.fuente->addNew();
    QVERIFY(!w.criador->isReadOnly());
    QVERIFY(w.fijo->isReadOnly());
}

void tst_WindowLayer::busyPointerEndsWithTheChange()
{
    TestData data;
    data.addBird("C", "1", "2000");
    Ventana w(&data);
    bool ocupado = false;
    // Samples the override cursor while validate runs, to show the pointer is busy during the
    // move.
    connect(w.fuente, &RecordSource::validate, &w, [&] { ocupado = QApplication::overrideCursor() != nullptr; });

    w.fuente->moveFirst();
    QVERIFY(ocupado);
    QVERIFY(!QApplication::overrideCursor());

    // A command whose moves fail leaves no hourglass, and says why.
    QString porQue;
    try {
        // The second move passes the single bird and throws. The description is kept so the prompt
        // below can expect the same text.
        w.fuente->moveNext();
        w.fuente->moveNext();
    } catch (const DataError& e) {
        porQue = e.description();
    }
    QVERIFY(!porQue.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    w.fuente->moveFirst();
    ScriptedPrompts prompts;
    // mnuFalla makes the same failing moves. The layer is expected to show the error as a message
    // and still remove the busy pointer.
    prompts.expectMessage(porQue);
    ocupado = false;
    QVERIFY(trigger(w, "mnuFalla"));
    QVERIFY(ocupado);
    QVERIFY(prompts.allShown());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_WindowLayer::sourceOrRestore()
{
    TestData data;
    for (int i = 1; i <= 4; ++i)
        data.addBird(i <= 2 ? "A" : "B", QString::number(i), "2000");
    Ventana w(&data);
    // Position 2 is the third record, ring 3.
    w.fuente->move(2);
    QCOMPARE(w.anilla->text(), QStringLiteral("3"));

    try {
        // A statement on a missing field throws, and the earlier source, position and record count
        // come back.
        w.fuente->setSourceOrRestore(QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.NoHay = 'x')"));
        QFAIL("a statement on a missing field was taken");
    } catch (const DataError& e) {
        QVERIFY(!e.description().isEmpty());
    }
    QCOMPARE(w.fuente->recordSource(), QStringLiteral("pajaros"));
    QCOMPARE(w.anilla->text(), QStringLiteral("3"));
    QCOMPARE(w.fuente->recordset().recordCount(), 4);

    // Criterion 'b' matches the two B birds stored in upper case. The bird with ring 3 stays
    // current.
    w.fuente->setSourceOrRestore(QStringLiteral("SELECT PAJAROS.* From pajaros Where (pajaros.Criador= 'b')"));
    QCOMPARE(w.fuente->recordset().recordCount(), 2);
    QCOMPARE(w.anilla->text(), QStringLiteral("3"));
}

void tst_WindowLayer::closingSavesThePendingEdit()
{
    TestData data;
    const qint64 id = data.addBird("C", "1", "2000");
    {
        Ventana w(&data);
        w.anilla->setText(QStringLiteral("editada"));
        // Closing through the command saves the typed ring, closes the source and leaves no busy
        // pointer. The row is read back after the window is gone.
        QVERIFY(trigger(w, "mnuClose"));
        QVERIFY(!w.fuente->isOpen());
        QVERIFY(!QApplication::overrideCursor());
    }
    QCOMPARE(data.scalar(kParejas, "SELECT Anilla FROM pajaros WHERE Id_pajaro = ?", {id}).toString(),
             QStringLiteral("editada"));
}

void tst_WindowLayer::destroyedUnclosedSavesThroughItsCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("amended by the check") << "editada" << "EDITADA";
    // The check refuses "mala", so the row keeps its original ring "1".
    QTest::newRow("refused by the check") << "mala" << "1";
}

// A window destroyed without being closed saves its pending edit through
// its check before any of its controls goes, and raises no Validate to a
// window half taken apart.
void tst_WindowLayer::destroyedUnclosedSavesThroughItsCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestData data;
    const qint64 id = data.addBird("C", "1", "2000");
    int validates = 0;
    // Outlives the window, so the connection still counts any validate raised while the window is
    // torn down.
    QObject testigo;
    {
        BoxFirst w(data, QStringLiteral("mala"));
        connect(w.fuente, &RecordSource::validate, &testigo, [&validates] { ++validates; });
        // The edit is left pending. Leaving the scope destroys the window without closing it.
        w.anilla->setText(typed);
    }
    QCOMPARE(validates, 0);
    QCOMPARE(data.scalar(kParejas, "SELECT Anilla FROM pajaros WHERE Id_pajaro = ?", {id}).toString(), stored);
}

QTEST_MAIN(tst_WindowLayer)
#include "tst_windowlayer.moc"
