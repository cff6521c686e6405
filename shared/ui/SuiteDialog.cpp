#include "ui/SuiteDialog.h"

#include "ui/General.h"
#include "ui/RecordSource.h"

#include <QPushButton>

namespace torvel {

SuiteDialog::SuiteDialog(const QString& objectName, const QString& caption, QWidget* parent, Border border)
    : QDialog(parent), keys_(new KeyRules(this)), border_(border)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border == Border::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
}

QPushButton* SuiteDialog::addButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

RecordSource* SuiteDialog::addSource(const QString& objectName, bool readOnly)
{
    return makeWindowSource(this, objectName, readOnly);
}

void SuiteDialog::setSizeTwips(int width, int height)
{
    // What the layout needs, not what the controls would like: the
    // documented size unless the fonts need more.
    const QSize size = minimumSizeHint().expandedTo(QSize(General::twips(width), General::twips(height)));
    if (border_ == Border::Fixed)
        setFixedSize(size);
    else
        resize(size);
}

void SuiteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (centred_)
        General::CentrarFormulario(this);
    if (startFocus_)
        startFocus_->setFocus(Qt::OtherFocusReason);
}

} // namespace torvel
