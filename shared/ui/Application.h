#pragma once

#include <QString>

class QApplication;
class QIcon;

namespace torvel {

// What every program of the suite does first: its title (the title of its
// messages and of its About box), its version ("2.0.42"), its icon, and Qt's own texts (the file dialog, the boxes'
// context menus) in Spanish like the rest of the program, whatever the
// desktop's language.
void prepareApplication(QApplication& app, const QString& title, const QString& version, const QIcon& icon);

} // namespace torvel
