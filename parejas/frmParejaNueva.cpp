/*
 * Builds the modal placement dialog. Two line edits start from the proposed cage and pair numbers,
 * and the single Aceptar button accepts the dialog. pedir runs the dialog on the stack and, only
 * when it is accepted, reads both boxes through ubicacion; any other ending yields no placement.
 */
#include "frmParejaNueva.h"

#include "ui/General.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

frmParejaNueva::frmParejaNueva(const QString& jaula, const QString& pareja, QWidget* parent)
    : SuiteDialog(QStringLiteral("frmParejaNueva"), QStringLiteral("Nueva. Ubicación"), parent)
{
    // The labels are locals owned by the dialog; only the boxes and the button are kept as
    // members.
    auto* Label1 = new QLabel(QStringLiteral("Jaula nº:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtjaula = new QLineEdit(jaula, this);
    txtjaula->setObjectName(QStringLiteral("txtjaula"));
    auto* Label2 = new QLabel(QStringLiteral("Pareja nº:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtpareja = new QLineEdit(pareja, this);
    txtpareja->setObjectName(QStringLiteral("txtpareja"));
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    // Nothing is checked here: the texts go back as typed, and the caller decides whether they are
    // usable.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* filas = new QGridLayout;
    filas->addWidget(Label1, 0, 0);
    filas->addWidget(txtjaula, 0, 1);
    filas->addWidget(Label2, 1, 0);
    filas->addWidget(txtpareja, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filas);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);

    General::selectAllOnFocus(txtjaula);
    General::selectAllOnFocus(txtpareja);
    General::setTabIndexes({Label1, txtjaula, Label2, txtpareja, Command1});
    keys().enterMovesTo(txtjaula, txtpareja);
    keys().enterMovesTo(txtpareja, Command1);
    setStartFocus(txtjaula);
    setSizeTwips(2160, 1710);
}

std::optional<Ubicacion> frmParejaNueva::pedir(QWidget* parent, const QString& jaula, const QString& pareja)
{
    // The dialog lives on the stack, so pedir reads its boxes before it returns.
    frmParejaNueva dialogo(jaula, pareja, parent);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.ubicacion();
}

Ubicacion frmParejaNueva::ubicacion() const
{
    return {txtjaula->text(), txtpareja->text()};
}

} // namespace torvel
