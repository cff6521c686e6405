#pragma once

#include "ui/SuiteDialog.h"

#include <optional>

class QLineEdit;

namespace torvel {

// Asks for the beginning of a value to look for: one box (txtBuscar) and
// "&Aceptar" / "&Cancelar". Enter in the box accepts, Esc cancels.
class FindDialog : public SuiteDialog {
    Q_OBJECT
public:
    FindDialog(const QString& caption, const QString& label, const QString& text, QWidget* parent = nullptr);

    // Shows the dialog modal; the text typed, or nothing when cancelled.
    std::optional<QString> preguntar();

private:
    QLineEdit* txtBuscar;
};

} // namespace torvel
