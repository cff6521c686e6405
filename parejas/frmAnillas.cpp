/*
 * A dialog for editing a clutch's rings against the number of rings the clutch needs. The
 * constructor fills List1 in reverse, wires the buttons and the Enter key, and ends with
 * EstadoAnillas. EstadoAnillas runs again on every show and after every add or remove, so the
 * Añadir button and the status text always match List1's count against nAnillas. anillas()
 * reverses the list back into the register's order, and pedir runs the dialog modally and reads
 * the rings only when it is accepted.
 */
#include "frmAnillas.h"

#include "domain/Puestas.h"
#include "Programa.h"
#include "ui/General.h"
#include "ui/Prompts.h"
#include "ui/StatusText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace torvel {

frmAnillas::frmAnillas(int necesarias, const QStringList& anillas, QWidget* parent)
    : SuiteDialog(QStringLiteral("frmAnillas"), QStringLiteral("Anillas de la descendencia."), parent,
                  Border::Sizeable),
      nAnillas(necesarias)
{
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Newest first: the register's rows from the last to the first.
    for (auto it = anillas.crbegin(); it != anillas.crend(); ++it)
        List1->addItem(*it);

    // Both list buttons go through cmdAdd_Click, told apart by the index: 0 adds, 1 removes.
    cmdAdd[0] = addButton(QStringLiteral("cmdAdd_0"), QStringLiteral("Añad&ir"));
    cmdAdd[1] = addButton(QStringLiteral("cmdAdd_1"), QStringLiteral("&Eliminar"));
    cmdAction[0] = addButton(QStringLiteral("cmdAction_0"), QStringLiteral("&Aceptar"));
    cmdAction[1] = addButton(QStringLiteral("cmdAction_1"), QStringLiteral("&Cancelar"));
    connect(cmdAdd[0], &QPushButton::clicked, this, [this] { cmdAdd_Click(0); });
    connect(cmdAdd[1], &QPushButton::clicked, this, [this] { cmdAdd_Click(1); });
    // Aceptar closes without checking the count, so the rings may come back with too many or too
    // few.
    connect(cmdAction[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAction[1], &QPushButton::clicked, this, &QDialog::reject);

    auto* barra = new QStatusBar(this);
    barra->setSizeGripEnabled(true);
    StatusBar1 = new StatusText(barra);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    barra->addWidget(StatusBar1, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Text1);
    izquierda->addWidget(cmdAdd[0]);
    izquierda->addWidget(cmdAdd[1]);
    izquierda->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda, 1);
    arriba->addWidget(List1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAction[0]);
    botones->addStretch();
    botones->addWidget(cmdAction[1]);
    auto* layout = new QVBoxLayout(this);
    // The bottom margin is zero because the status bar is the last item in the layout.
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(arriba, 1);
    layout->addLayout(botones);
    layout->addWidget(barra);

    // Enter in the ring box adds the ring while rings are missing, and is
    // swallowed either way.
    keys().onEnter(Text1, [this] {
        if (cmdAdd[0]->isEnabled())
            cmdAdd_Click(0);
        return true;
    });
    General::setTabIndexes({Text1, cmdAdd[0], cmdAdd[1], List1, cmdAction[0], cmdAction[1]});
    setStartFocus(Text1);
    setCentred(false);
    setSizeTwips(3870, 2520);
    // Sets the Añadir state and the status text from the initial list before the dialog is first
    // shown.
    EstadoAnillas();
}

std::optional<QStringList> frmAnillas::pedir(QWidget* parent, int nAnillas, const QStringList& anillas)
{
    frmAnillas dialogo(nAnillas, anillas, parent);
    // Rejecting or closing the dialog gives nothing; on accept the rings are read while the dialog
    // object still exists.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.anillas();
}

QStringList frmAnillas::anillas() const
{
    QStringList filas;
    // The list is walked from its bottom row to its top. With the register [A, B], the list shows
    // B, A; adding C appends it at the bottom (B, A, C), and anillas() returns C, A, B.
    for (int i = List1->count() - 1; i >= 0; --i)
        filas << List1->item(i)->text();
    return filas;
}

void frmAnillas::showEvent(QShowEvent* event)
{
    SuiteDialog::showEvent(event);
    // Recomputes the count check each time the dialog appears, after the base class has handled
    // the event.
    EstadoAnillas();
}

// How many rings are missing or too many, and whether one more may be added.
void frmAnillas::EstadoAnillas()
{
    const int filas = List1->count();
    // Añadir is disabled first and enabled only when rings are short, so once the count is reached
    // or passed, no ring can be added. Example: with nAnillas = 5 and 3 rows, the text asks for 2
    // more rings.
    cmdAdd[0]->setEnabled(false);
    QString estado;
    if (filas < nAnillas) {
        estado = QStringLiteral("Hay que añadir ") + Puestas::conSigno(nAnillas - filas) + QStringLiteral(" anillas.");
        cmdAdd[0]->setEnabled(true);
    } else if (filas > nAnillas) {
        estado = QStringLiteral("Hay que eliminar ") + Puestas::conSigno(filas - nAnillas)
               + QStringLiteral(" anillas.");
    } else {
        estado = QStringLiteral("Si la información es correcta pulse Aceptar");
    }
    StatusBar1->setText(estado);
}

void frmAnillas::cmdAdd_Click(int index)
{
    if (index == 0) {
        // The text is added as typed, untrimmed; an empty box adds an empty row.
        const QString anilla = Text1->text();
        // Stored, a "|" would split the ring in two when it is read back.
        if (anilla.contains(QLatin1Char('|'))) {
            Prompts::message(this,
                             QStringLiteral("Una anilla no puede llevar el carácter \"|\": separa las anillas "
                                            "de una puesta. Corrija la anilla."),
                             Programa::titulo(), Prompts::Icon::Warning);
            Text1->setFocus();
            return;
        }
        List1->addItem(anilla);
        Text1->clear();
        Text1->setFocus();
    } else {
        // Without a selected row there is nothing to remove.
        QListWidgetItem* fila = List1->currentItem();
        if (!fila || !fila->isSelected())
            return;
        // takeItem only detaches the item from the list, so it has to be deleted here.
        delete List1->takeItem(List1->row(fila));
    }
    // Both list-changing branches end here so the status and Añadir follow the new count; the
    // early returns change nothing.
    EstadoAnillas();
}

} // namespace torvel
