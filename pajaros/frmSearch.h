#pragma once

#include "ui/SuiteDialog.h"

#include <array>

class QLineEdit;

namespace torvel {

class StatusText;

// The bird search: breeder, ring and year turned into a criteria text in
// searchString. One instance lives as long as the register; its window is
// loaded on first use, hidden by both buttons and unloaded by the register
// after a search or by the close box. Unloading keeps searchString; every
// load empties the fields and searchString.
class frmSearch : public SuiteDialog {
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void text1_Change();
    void Command1_Click(int index);

    std::array<QLineEdit*, 3> text1{};
    StatusText* StatusBar1;
    bool cargado_ = false;
};

} // namespace torvel
