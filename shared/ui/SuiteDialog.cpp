/*
 * Sets up the suite's dialogs: name and caption, push buttons that are never default so Enter does
 * not press an unfocused one, centring and start focus done on the first show only, and the form's
 * sources closed before the dialog's own close handling.
 */
#include "ui/SuiteDialog.h"

#include "ui/General.h"

#include <QPushButton>

namespace torvel {

SuiteDialog::SuiteDialog(const QString& objectName, const QString& caption, QWidget* parent, Border border)
    : QDialog(parent), FormParts(this, Kind::Dialog, border)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

QPushButton* SuiteDialog::addButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void SuiteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // shown_ stops a later show from recentring the dialog or moving the focus back.
    if (shown_)
        return;
    shown_ = true;
    if (centred_)
        General::CentrarFormulario(this);
    if (startFocus_)
        startFocus_->setFocus(Qt::OtherFocusReason);
}

void SuiteDialog::closeEvent(QCloseEvent* event)
{
    closeSources();
    QDialog::closeEvent(event);
}

} // namespace torvel
