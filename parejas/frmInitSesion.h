#pragma once

#include "ui/SuiteDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvel {

class BoundCombo;
class RecordSource;

// "Parejas. Inicio de sesión.": the first window of PAREJAS. It lists the
// aviaries and the breeders and proposes the current year; Aceptar opens a
// new pairs register for that aviary, breeder and year and closes the
// dialog, Cancelar (or the close box) closes it and PAREJAS ends.
class frmInitSesion : public SuiteDialog {
    Q_OBJECT
public:
    explicit frmInitSesion(QWidget* parent = nullptr);
    ~frmInitSesion() override;

    // The load: the year, the centring and the two lists. False when the
    // binding was cancelled or failed: PAREJAS ends.
    bool cargar();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void DBCombo2_LostFocus();
    void Command1_Click();
    // What a combo yields: the listed value its text stands for, or the
    // text as typed when it stands for none.
    static QString valor(const BoundCombo* combo);

    RecordSource* Data1;
    RecordSource* Data2;
    QLabel* Label1;
    BoundCombo* DBCombo1;
    QLabel* Label2;
    BoundCombo* DBCombo2;
    QLabel* Label3;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    // The watch on the application's focus, dropped before the dialog is
    // taken apart: hiding it on the way out moves the focus once more.
    QMetaObject::Connection focoLicencia;
};

} // namespace torvel
