/*
 * Builds and runs the session-start dialog. Two record sources feed the aviary and breeder combos,
 * and a line edit holds the year. cargar sets the current year and binds both sources through a
 * FormBinding; when a list is empty, it offers to start the program that keeps it. Each time the
 * dialog is activated again, listasVacias(true) re-reads the lists while one is empty. Aceptar
 * re-checks the lists, takes each combo's value, opens a frmParejas for that aviary, breeder and
 * year, and then closes the dialog whether or not that window loaded.
 */
#include "frmInitSesion.h"

#include "frmParejas.h"
#include "ui/BoundCombo.h"
#include "ui/FormBinding.h"
#include "ui/General.h"
#include "ui/Llamadas.h"
#include "ui/Prompts.h"
#include "ui/RecordSource.h"
#include "ui/Steps.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

frmInitSesion::frmInitSesion(QWidget* parent)
    : SuiteDialog(QStringLiteral("frmInitSesion"), QStringLiteral("Parejas. Inicio de sesión."), parent)
{
    // Data1 feeds the aviary combo and Data2 the breeder combo; neither is opened here, only
    // registered, since cargar binds them to their tables.
    Data1 = addSource(QStringLiteral("Data1"));
    Data2 = addSource(QStringLiteral("Data2"));

    Label1 = new QLabel(QStringLiteral("Aviario"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBCombo1 = new BoundCombo(this);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    DBCombo1->setMinimumWidth(General::twips(3015));
    Label2 = new QLabel(QStringLiteral("Criador:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBCombo2 = new BoundCombo(this);
    DBCombo2->setObjectName(QStringLiteral("DBCombo2"));
    DBCombo2->setMinimumWidth(General::twips(1215));
    Label3 = new QLabel(QStringLiteral("Año:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedWidth(qMax(General::twips(975), Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000"))));
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command2 = addButton(QStringLiteral("Command2"), QStringLiteral("&Cancelar"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // The aviary combo lists the Nombre field and the breeder combo the Licencia field; valor
    // later reads the bound text these yield.
    DBCombo1->setListSource(Data1, QStringLiteral("Nombre"));
    DBCombo2->setListSource(Data2, QStringLiteral("Licencia"));

    auto* filas = new QGridLayout;
    filas->addWidget(Label1, 0, 0);
    filas->addWidget(DBCombo1, 0, 1, 1, 3);
    filas->addWidget(Label2, 1, 0);
    filas->addWidget(DBCombo2, 1, 1);
    filas->addWidget(Label3, 1, 2, Qt::AlignRight);
    filas->addWidget(Text1, 1, 3);
    filas->setColumnStretch(1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addStretch();
    botones->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filas);
    layout->addStretch();
    layout->addLayout(botones);

    General::selectAllOnFocus(Text1);
    General::setTabIndexes({DBCombo1, DBCombo2, Text1, Command1, Command2});
    // Enter steps from aviary to breeder to year to Aceptar, in the same order as the tab indexes
    // set just above.
    keys().enterMovesTo(DBCombo1, DBCombo2);
    keys().enterMovesTo(DBCombo2, Text1);
    keys().enterMovesTo(Text1, Command1);
    setStartFocus(DBCombo1);

    // The breeder's licence is shown in capitals once the focus leaves it.
    focoLicencia = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        // The breeder combo counts as focused when the focus is on it or on any widget inside it,
        // so moving between its own parts is not a leaving.
        const auto dentro = [this](QWidget* w) { return w && (w == DBCombo2 || DBCombo2->isAncestorOf(w)); };
        // Only a move from inside the combo to outside it fires; every other focus change in the
        // application is ignored.
        if (dentro(antes) && !dentro(ahora))
            DBCombo2_LostFocus();
    });

    setSizeTwips(4155, 2160);
}

frmInitSesion::~frmInitSesion()
{
    // Without this, the focus moving as the dialog is hidden during destruction would reach
    // DBCombo2_LostFocus after this class's part of the object is already gone.
    disconnect(focoLicencia);
}

bool frmInitSesion::cargar()
{
    // The year is padded with leading zeros to four characters; rightJustified never cuts a longer
    // number.
    Text1->setText(QString::number(QDate::currentDate().year()).rightJustified(4, QLatin1Char('0')));
    FormBinding binding(this, FormBinding::MessageStyle::Description, false);
    binding.step(Data1, QStringLiteral("criadores.mdb"), QStringLiteral("aviarios"));
    binding.step(Data2, QStringLiteral("criadores.mdb"), QStringLiteral("criadores"));
    // Any outcome other than Bound returns before the empty-list offer, so no program is proposed
    // over a failed load.
    if (binding.load(FormBinding::Failure::EndsForm) != FormBinding::Outcome::Bound)
        return false;
    // There is no re-read here, because the sources were just loaded.
    ofrecerProgramas(listasVacias(false));
    return true;
}

frmInitSesion::Vacias frmInitSesion::listasVacias(bool releer)
{
    // A source that is not open counts as not empty, so a list that failed to open never triggers
    // the offer.
    const auto vacia = [](const RecordSource* lista) { return lista->isOpen() && lista->recordCount() == 0; };
    Vacias vacias{vacia(Data1), vacia(Data2)};
    // Without releer, or with both lists already holding records, the first reading stands and
    // nothing is refreshed.
    if (!releer || !vacias.alguna())
        return vacias;
    // Both lists, so that the other one shows what was added to it too.
    for (RecordSource* lista : {Data1, Data2})
        runIgnoringErrors({[lista] {
            if (lista->isOpen())
                lista->refresh();
        }});
    // The lists are counted again after the refresh, so a list filled meanwhile no longer counts
    // as empty.
    return Vacias{vacia(Data1), vacia(Data2)};
}

void frmInitSesion::ofrecerProgramas(const Vacias& vacias)
{
    if (!vacias.alguna())
        return;
    QString texto;
    // The text names only the programs whose lists are empty; since alguna() holds, the last
    // branch means the breeders alone are empty.
    if (vacias.aviarios && vacias.criadores)
        texto = QStringLiteral("Todavía no hay aviarios ni criadores. Los aviarios se guardan con el programa "
                               "AVIARIOS y los criadores con el programa CRIADORES (los dos se abren también desde "
                               "el menú «Gestión» de cada programa).\n\n¿Desea abrir AVIARIOS y CRIADORES para "
                               "añadirlos?");
    else if (vacias.aviarios)
        texto = QStringLiteral("Todavía no hay aviarios. Los aviarios se guardan con el programa AVIARIOS (se abre "
                               "también desde el menú «Gestión» de cada programa).\n\n¿Desea abrir AVIARIOS para "
                               "añadirlos?");
    else
        texto = QStringLiteral("Todavía no hay criadores. Los criadores se guardan con el programa CRIADORES (se "
                               "abre también desde el menú «Gestión» de cada programa).\n\n¿Desea abrir CRIADORES "
                               "para añadirlos?");
    texto += QStringLiteral("\nCuando los haya guardado, vuelva a esta ventana: sus listas se leerán de nuevo.");
    // Any answer but Yes leaves the dialog as it is, with no program started.
    if (Prompts::message(this, texto, QStringLiteral("Parejas, inicio de sesión"), Prompts::Icon::Question,
                         Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    // Each program is started only for its own empty list; both start when both lists are empty.
    if (vacias.aviarios)
        Llamadas::LanzarAviarios();
    if (vacias.criadores)
        Llamadas::LanzarCriadores();
}

// Back from the programs that keep them, the lists are read again while
// one is empty.
void frmInitSesion::changeEvent(QEvent* event)
{
    SuiteDialog::changeEvent(event);
    // The lists are re-read only on an activation while visible: deactivations, and activations
    // before the dialog is shown, do nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        listasVacias(true);
}

void frmInitSesion::DBCombo2_LostFocus()
{
    const QString texto = DBCombo2->text();
    // The text is set only when the case changes, so a licence already in capitals is left
    // untouched.
    if (texto != texto.toUpper())
        DBCombo2->setText(texto.toUpper());
}

QString frmInitSesion::valor(const BoundCombo* combo)
{
    const QString listado = combo->boundText();
    return listado.isEmpty() ? combo->text() : listado;
}

void frmInitSesion::Command1_Click()
{
    // The lists are re-read first, so the offer below, if it is shown, reflects lists filled since
    // the dialog opened.
    const Vacias vacias = listasVacias(true);
    const QString criador = valor(DBCombo2);
    const QString aviario = valor(DBCombo1);
    const QString anyo = Text1->text();
    // Any of the three values left empty stops here; the offer follows the notice, so a user with
    // empty lists is told where to add them.
    if (criador.isEmpty() || aviario.isEmpty() || anyo.isEmpty()) {
        Prompts::message(this, QStringLiteral("Debe introducir los datos del aviario y del criador"),
                         QStringLiteral("Parejas, inicio de sesión"), Prompts::Icon::Information);
        ofrecerProgramas(vacias);
        DBCombo1->setFocus();
        return;
    }

    // The register has no parent: WA_DeleteOnClose frees it when it is closed, and a failed load
    // deletes it just below.
    auto* registro = new frmParejas;
    registro->setAttribute(Qt::WA_DeleteOnClose);
    registro->opencriador = criador;
    registro->openAviario = aviario;
    registro->openanyo = anyo;
    // The session values must be set before cargar, which builds the window title and the record
    // query from them.
    if (registro->cargar())
        registro->show();
    else
        delete registro; // a load that was cancelled or failed ends PAREJAS
    // The dialog closes in both cases, so it never stays open behind the register.
    close();
}

} // namespace torvel
