#pragma once

#include "FiltroPajaros.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace torvel {

class frmPajaros;

// The birds filter: breeder, year and variety prefix, in any combination.
// "&Aceptar" makes the filter's statement the record source of the
// register's birds and its description the register's filtro; the dialog
// keeps nothing between openings.
class frmPajarosFiltro : public QDialog {
    Q_OBJECT
public:
    frmPajarosFiltro(frmPajaros& registro, QWidget* parent = nullptr);

    // The criteria as the boxes hold them.
    CriteriosFiltro criterios() const;

    std::array<QCheckBox*, 3> chkFilter{};
    std::array<QLineEdit*, 3> Text1{};
    QPushButton* Command1Aceptar;  // Command1(0)
    QPushButton* Command1Cancelar; // Command1(1)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void chkFilter_Click(int index);
    void Command1_Click(int index);
    void aplicar();

    frmPajaros& registro_;
    bool centrado_ = false;
};

} // namespace torvel
