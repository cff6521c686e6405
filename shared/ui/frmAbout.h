#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace torvel {

// The About box of every program: "Torvel98: " title, "Versión " version.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const QString& title, const QString& version, QWidget* parent = nullptr);

    // Shows the About box of the running program, modal.
    static void mostrar(QWidget* parent, const QString& title, const QString& version);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
};

} // namespace torvel
