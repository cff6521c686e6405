#pragma once

#include "ui/FormParts.h"
#include "ui/KeyRules.h"

#include <QDialog>

class QPushButton;

namespace torvel {

// The base of the suite's own modal dialogs (filters, search, placement,
// rings, the pair-forming assistant): no button is the default or the
// cancel button, Enter follows the dialog's chain and presses a focused
// button, Esc does nothing unless the dialog says it closes it, and the
// dialog is centred on the screen the first time it shows, with the focus
// on the control it names. A dialog hands its result back to the window
// that opened it; it changes nothing there itself. Its keys, sources and
// size are the form's parts (FormParts); closing it closes its sources.
class SuiteDialog : public QDialog, protected FormParts {
    Q_OBJECT
public:
    using Border = FormParts::Border;

    SuiteDialog(const QString& objectName, const QString& caption, QWidget* parent = nullptr,
                Border border = Border::Fixed);

protected:
    // A push button that is never a default button.
    QPushButton* addButton(const QString& objectName, const QString& caption);
    // The control that has the focus when the dialog shows.
    void setStartFocus(QWidget* control) { startFocus_ = control; }
    // Whether the dialog is centred when it first shows (else the system
    // places it).
    void setCentred(bool centred) { centred_ = centred; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* startFocus_ = nullptr;
    bool centred_ = true;
    bool shown_ = false;
};

} // namespace torvel
