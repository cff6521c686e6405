#pragma once

#include <QString>

class QApplication;
class QIcon;

namespace torvel {

// What every program of the suite does first: its title (the title of its
// messages), its icon, and Qt's own texts (the file dialog, the boxes'
// context menus) in Spanish like the rest of the program, whatever the
// desktop's language.
void prepareApplication(QApplication& app, const QString& title, const QIcon& icon);

} // namespace torvel
