#pragma once

#include "ui/KeyRules.h"

#include <QDialog>

class QPushButton;

namespace torvel {

class RecordSource;

// The base of the suite's own modal dialogs (filters, search, placement,
// rings, the pair-forming assistant): no button is the default or the
// cancel button, Enter follows the dialog's chain and presses a focused
// button, Esc does nothing unless the dialog says it closes it, and the
// dialog is centred on the screen the first time it shows, with the focus
// on the control it names. A dialog hands its result back to the window
// that opened it; it changes nothing there itself.
class SuiteDialog : public QDialog {
    Q_OBJECT
public:
    enum class Border { Fixed, Sizeable };

    SuiteDialog(const QString& objectName, const QString& caption, QWidget* parent = nullptr,
                Border border = Border::Fixed);

protected:
    // A push button that is never a default button.
    QPushButton* addButton(const QString& objectName, const QString& caption);
    KeyRules& keys() { return *keys_; }
    // A record source of the dialog, like a register window's: the engine's
    // messages of its arrows are not shown; it closes with the dialog.
    RecordSource* addSource(const QString& objectName, bool readOnly = false);
    // The control that has the focus when the dialog shows.
    void setStartFocus(QWidget* control) { startFocus_ = control; }
    // Whether the dialog is centred when it first shows (else the system
    // places it).
    void setCentred(bool centred) { centred_ = centred; }
    // The documented size in twips, or what the fonts need when that is more.
    void setSizeTwips(int width, int height);

    void showEvent(QShowEvent* event) override;

private:
    KeyRules* keys_;
    QWidget* startFocus_ = nullptr;
    Border border_;
    bool centred_ = true;
    bool shown_ = false;
};

} // namespace torvel
