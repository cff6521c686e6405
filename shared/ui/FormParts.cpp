#include "ui/FormParts.h"

#include "ui/BaseDatos.h"
#include "ui/General.h"
#include "ui/KeyRules.h"
#include "ui/RecordSource.h"

#include <QWidget>

namespace torvel {

FormParts::FormParts(QWidget* form, Kind kind, Border border)
    : form_(form), border_(border), keys_(new KeyRules(form))
{
    Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (kind == Kind::Dialog)
        flags |= Qt::Dialog;
    else
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint
               | (border == Border::Fixed ? Qt::WindowFlags() : Qt::WindowMaximizeButtonHint);
    if (border == Border::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    form_->setWindowFlags(flags);
}

// By now the form's own parts are gone: its key rules stop before hiding it
// moves the focus once more, and each source saves its pending edit
// without a signal (RecordSource's destructor) while the controls bound to
// it are still there.
FormParts::~FormParts()
{
    delete keys_;
    for (const QPointer<RecordSource>& source : std::as_const(sources_))
        delete source.data();
}

RecordSource* FormParts::addSource(const QString& objectName, bool readOnly)
{
    RecordSource* source = makeWindowSource(form_, objectName, readOnly);
    sources_.append(source);
    return source;
}

void FormParts::closeSources()
{
    for (const QPointer<RecordSource>& source : std::as_const(sources_))
        if (source && source->isOpen())
            BaseDatos::runCommand(form_, [&source] { source->close(); });
}

void FormParts::setSizeTwips(int width, int height)
{
    // Boxes that take no more room than they are given still need their
    // minimum; a box's preferred width does not widen the form.
    const QSize size = form_->minimumSizeHint().expandedTo(QSize(General::twips(width), General::twips(height)));
    if (border_ == Border::Fixed)
        form_->setFixedSize(size);
    else
        form_->resize(size);
}

} // namespace torvel
