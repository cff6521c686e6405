/*
 * Dialog that asks for a pair number, a male's ring, a female's ring or a young's ring, and turns
 * them into one search criterion. Aceptar checks only that a non-blank pair number is an integer
 * before accepting the dialog. pedir then builds the criterion with BusquedaParejas::criterio and
 * treats an empty criterion the same as a cancel. Enter in any box moves along the tab order
 * instead of closing the dialog.
 */
#include "frmBuscarParejas.h"

#include "BusquedaParejas.h"
#include "Programa.h"
#include "ui/General.h"
#include "ui/KeyRules.h"
#include "ui/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

frmBuscarParejas::frmBuscarParejas(QWidget* parent)
    : SuiteDialog(QStringLiteral("frmBuscarParejas"), QStringLiteral("Buscar parejas"), parent)
{
    auto* Label2 = new QLabel(QStringLiteral("Introduzca los datos de la pareja:"), this);
    const QString etiquetas[] = {QStringLiteral("Pareja nº:"), QStringLiteral("Anilla del macho:"),
                                 QStringLiteral("Anilla de la hembra:"), QStringLiteral("Anilla de una cría:")};
    auto* filas = new QGridLayout;
    QList<QWidget*> orden;
    // Four label and box rows; each box is named txtBuscar_0 to txtBuscar_3 in the order of
    // txtBuscar.
    for (int i = 0; i < 4; ++i) {
        auto* etiqueta = new QLabel(etiquetas[i], this);
        txtBuscar[i] = new QLineEdit(this);
        txtBuscar[i]->setObjectName(QStringLiteral("txtBuscar_%1").arg(i));
        etiqueta->setBuddy(txtBuscar[i]);
        General::selectAllOnFocus(txtBuscar[i]);
        filas->addWidget(etiqueta, i, 0);
        filas->addWidget(txtBuscar[i], i, 1);
        orden << txtBuscar[i];
    }

    QPushButton* aceptar = addButton(QStringLiteral("Command1_0"), QStringLiteral("&Aceptar"));
    QPushButton* cancelar = addButton(QStringLiteral("Command1_1"), QStringLiteral("&Cancelar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(cancelar, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    auto* botones = new QHBoxLayout;
    botones->addWidget(aceptar);
    botones->addStretch();
    botones->addWidget(cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(filas);
    layout->addStretch();
    layout->addLayout(botones);

    // Enter walks down the boxes to Aceptar, without pressing it.
    orden << aceptar << cancelar;
    // Tab order: the four boxes, then Aceptar, then Cancelar; Enter in a box follows the same
    // order.
    General::setTabIndexes(orden);
    for (QLineEdit* box : txtBuscar)
        keys().enterFollowsTabIndex(box, KeyRules::EnterKey::Discard);
    setStartFocus(txtBuscar[0]);
    setSizeTwips(4200, 2600);
}

std::optional<QString> frmBuscarParejas::pedir(QWidget* parent)
{
    frmBuscarParejas dialogo(parent);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    // The criterion is read while the accepted dialog still exists; if nothing was filled in, the
    // criterion is empty and the caller gets nothing, as on Cancelar.
    const QString criterio = dialogo.criterio();
    if (criterio.isEmpty())
        return std::nullopt;
    return criterio;
}

QString frmBuscarParejas::criterio() const
{
    // All four texts are passed as typed; BusquedaParejas decides how they combine and which of
    // them are used.
    return BusquedaParejas::criterio(txtBuscar[0]->text(), txtBuscar[1]->text(), txtBuscar[2]->text(),
                                     txtBuscar[3]->text());
}

void frmBuscarParejas::Command1_Click(int index)
{
    // Index 1 is Cancelar; index 0 is Aceptar.
    if (index == 1) {
        reject();
        return;
    }
    const QString pareja = txtBuscar[0]->text();
    // A blank or all-space pair number skips the check. "12" is accepted; a text that esEntero
    // rejects brings up a warning and puts focus back in the box, and the dialog stays open.
    if (!pareja.trimmed().isEmpty() && !BusquedaParejas::esEntero(pareja)) {
        Prompts::message(this, QStringLiteral("El número de pareja debe ser un número entero."),
                         Programa::titulo(), Prompts::Icon::Warning);
        txtBuscar[0]->setFocus();
        return;
    }
    // The ring boxes are not checked before accepting.
    accept();
}

} // namespace torvel
