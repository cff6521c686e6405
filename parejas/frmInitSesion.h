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
// dialog, Cancelar (or the close box) closes it and PAREJAS ends. A new
// user's lists are empty: the dialog says where aviaries and breeders are
// kept, offers to start AVIARIOS and CRIADORES, and reads its lists again
// when the user comes back to it while one is empty.
class frmInitSesion : public SuiteDialog {
    Q_OBJECT
public:
    explicit frmInitSesion(QWidget* parent = nullptr);
    ~frmInitSesion() override;

    // The load: the year, the centring and the two lists. False when the
    // binding was cancelled or failed: PAREJAS ends.
    bool cargar();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Which lists have nothing to choose from.
    struct Vacias {
        bool aviarios = false;
        bool criadores = false;
        bool alguna() const { return aviarios || criadores; }
    };
    // The empty lists. With `releer`, while a list is empty both are read
    // again first: the user may have added aviaries or breeders meanwhile,
    // in AVIARIOS and CRIADORES.
    Vacias listasVacias(bool releer);
    // Says where the missing aviaries and breeders are kept and offers to
    // start the programs that keep them.
    void ofrecerProgramas(const Vacias& vacias);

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
