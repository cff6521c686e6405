#pragma once

#include "ui/SuiteDialog.h"

#include <QStringList>
#include <array>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace torvel {

class StatusText;

// "Anillas de la descendencia.": the rings of the young of one clutch. It
// knows how many rings the clutch needs, shows those entered in reverse
// order (the newest on top), adds and removes rings, says in its status bar
// how many are missing or too many, and on Aceptar hands back the clutch's
// rings in the register's order: those added first, then the ones the
// clutch had.
class frmAnillas : public SuiteDialog {
    Q_OBJECT
public:
    // nAnillas: the young alive of the clutch; anillas: its rings as the
    // register lists them.
    frmAnillas(int nAnillas, const QStringList& anillas, QWidget* parent = nullptr);

    // Shows the dialog modally; the clutch's new rings on Aceptar, nothing
    // on Cancelar or the close box.
    static std::optional<QStringList> pedir(QWidget* parent, int nAnillas, const QStringList& anillas);

    // The rings for the register: the dialog's list from its last row to its first.
    QStringList anillas() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EstadoAnillas();
    void cmdAdd_Click(int index);

    int nAnillas;
    QLineEdit* Text1;
    QListWidget* List1;
    std::array<QPushButton*, 2> cmdAdd{};
    std::array<QPushButton*, 2> cmdAction{};
    StatusText* StatusBar1;
};

} // namespace torvel
