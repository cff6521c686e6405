#pragma once

#include "FiltroPajaros.h"
#include "ui/SuiteDialog.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace torvel {

// The birds filter: breeder, year and variety prefix, in any combination.
// "&Aceptar" hands the criteria back to the register, which applies them;
// the dialog keeps nothing between openings.
class frmPajarosFiltro : public SuiteDialog {
    Q_OBJECT
public:
    explicit frmPajarosFiltro(QWidget* parent = nullptr);

    // The criteria as the boxes hold them.
    CriteriosFiltro criterios() const;

private:
    void chkFilter_Click(int index);

    std::array<QCheckBox*, 3> chkFilter{};
    std::array<QLineEdit*, 3> Text1{};
};

} // namespace torvel
