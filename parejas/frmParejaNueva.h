#pragma once

#include "ui/SuiteDialog.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace torvel {

// Where a new pair goes: its cage and pair number, as typed.
struct Ubicacion {
    QString jaula;
    QString pareja;
};

// "Nueva. Ubicación": asks for the cage and the pair number of a new pair,
// proposing the next ones. Aceptar hands them back; the close box declines.
class frmParejaNueva : public SuiteDialog {
    Q_OBJECT
public:
    frmParejaNueva(const QString& jaula, const QString& pareja, QWidget* parent = nullptr);

    // Shows the dialog modally; the placement typed, or nothing when it
    // was closed without Aceptar.
    static std::optional<Ubicacion> pedir(QWidget* parent, const QString& jaula, const QString& pareja);

    Ubicacion ubicacion() const;

private:
    QLineEdit* txtjaula;
    QLineEdit* txtpareja;
    QPushButton* Command1;
};

} // namespace torvel
