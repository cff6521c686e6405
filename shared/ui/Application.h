#pragma once

#include "ui/Command.h"
#include "ui/Icons.h"
#include "ui/TerminationWatch.h"

#include <QApplication>
#include <QDate>
#include <QString>

class QIcon;

namespace torvel {

// What every program of the suite does first: its title (the title of its
// messages and of its About box), its version ("2.0.42"), its icon, and Qt's own texts (the file dialog, the boxes'
// context menus) in Spanish like the rest of the program, whatever the
// desktop's language.
void prepareApplication(QApplication& app, const QString& title, const QString& version, const QIcon& icon);

// What every program does as it ends: when it saved into a directory of
// data files, the copy of the day there (DataCopies::afterSaves). A copy
// that fails is told on standard error; the program ends all the same.
void copyDataAtClose(const QDate& today);

// A program made of one window that opens at start and whose closing ends
// it: the window loads (a load that is cancelled or fails ends the program
// before the window shows), shows, and the program runs until it closes,
// or until the system asks it to end, which closes it the same way; then
// it copies the data it saved into.
template <typename Window>
int runProgram(int argc, char* argv[], const QString& title, const QString& version, Sibling program)
{
    QApplication app(argc, argv);
    prepareApplication(app, title, version, Icons::program(program));
    const TerminationWatch termination;
    Window window;
    if (!window.cargar())
        return 0;
    window.show();
    const int code = app.exec();
    copyDataAtClose(QDate::currentDate());
    return code;
}

} // namespace torvel
