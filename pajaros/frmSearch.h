#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace torvel {

// The bird search: breeder, ring and year turned into a criteria text in
// searchString. One instance lives as long as the register; its window is
// loaded on first use, hidden by both buttons and unloaded by the register
// after a search or by the close box. Unloading keeps searchString; every
// load empties the fields and searchString.
class frmSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    // Loads the window when it is not loaded, then shows it modal until a
    // button hides it or the close box unloads it.
    void mostrar();
    // Closes the window; searchString stays as it is.
    void descargar();
    bool cargado() const { return cargado_; }

    QString searchString;

    QLabel* Label2;
    std::array<QLabel*, 3> Label1{};
    std::array<QLineEdit*, 3> text1{};
    QPushButton* Command1Cancelar; // Command1(1)
    QPushButton* Command1Aceptar;  // Command1(0)
    QStatusBar* StatusBar1;
    QLabel* StatusBar1Text; // the status bar's simple text

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void text1_Change();
    void Command1_Click(int index);

    bool cargado_ = false;
};

} // namespace torvel
