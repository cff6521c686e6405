#include "ui/BusyPointer.h"

#include <QApplication>

namespace torvel::BusyPointer {

void wait()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void normal()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace torvel::BusyPointer
