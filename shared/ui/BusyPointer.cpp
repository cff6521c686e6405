/*
 * Shows the wait cursor through Qt's override-cursor stack, with a nesting count so that only the
 * outermost Scope sets and clears it.
 */
#include "ui/BusyPointer.h"

#include <QApplication>

namespace torvel::BusyPointer {

namespace {
int depth = 0;
}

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

Scope::Scope()
{
    if (depth++ == 0)
        wait();
}

Scope::~Scope()
{
    if (--depth == 0)
        normal();
}

} // namespace torvel::BusyPointer
