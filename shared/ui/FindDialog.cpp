/*
 * Builds a modal dialog with one label and one line box, prefilled with the given text, plus
 * Aceptar and Cancelar buttons. preguntar() runs the dialog and returns the text only when it was
 * accepted.
 */
#include "ui/FindDialog.h"

#include "ui/General.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace torvel {

FindDialog::FindDialog(const QString& caption, const QString& label, const QString& text, QWidget* parent)
    : SuiteDialog(QStringLiteral("FindDialog"), caption, parent)
{
    txtBuscar = new QLineEdit(text, this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    // The proposed text is selected on focus, so typing replaces it instead of adding to it.
    General::selectAllOnFocus(txtBuscar);
    auto* etiqueta = new QLabel(label, this);
    // The label's mnemonic moves the focus into the box.
    etiqueta->setBuddy(txtBuscar);

    QPushButton* aceptar = addButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    QPushButton* cancelar = addButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    keys().onEnter(txtBuscar, [this] {
        accept();
        return true;
    });
    keys().setEscape(KeyRules::Escape::Close);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* layout = new QGridLayout(this);
    layout->addWidget(etiqueta, 0, 0);
    layout->addWidget(txtBuscar, 0, 1);
    // The button row spans both columns under the label and the box, with the buttons pushed to
    // the right.
    layout->addLayout(botones, 1, 0, 1, 2);
    setStartFocus(txtBuscar);
    setSizeTwips(4500, 1300);
}

std::optional<QString> FindDialog::preguntar()
{
    // Cancelar, Esc or closing the window all give nullopt; an accepted empty box gives an empty
    // string, not nullopt.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return txtBuscar->text();
}

} // namespace torvel
