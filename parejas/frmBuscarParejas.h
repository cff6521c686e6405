#pragma once

#include "ui/SuiteDialog.h"

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace torvel {

// "Buscar parejas": a pair number, the ring of the male, of the female or
// of one of the young. Aceptar hands back the criterion of what was filled
// in; Cancelar, the close box or nothing filled in hands back nothing.
class frmBuscarParejas : public SuiteDialog {
    Q_OBJECT
public:
    explicit frmBuscarParejas(QWidget* parent = nullptr);

    static std::optional<QString> pedir(QWidget* parent);

    QString criterio() const;

private:
    void Command1_Click(int index);

    // Pair number, male's ring, female's ring, a young's ring.
    std::array<QLineEdit*, 4> txtBuscar{};
};

} // namespace torvel
