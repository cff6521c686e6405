#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace torvel {

// Form and text helpers shared by the windows.
namespace General {

// Window sizes are given in twips: 15 twips are one pixel at 96 dpi.
constexpr int twips(int value)
{
    return value / 15;
}

// Centres the form on the screen it is on (a form larger than the screen
// gets negative edges).
void CentrarFormulario(QWidget* form);

// The control that Enter moves to: among the form's text boxes and buttons,
// the one whose tab index is one more than the active control's; the active
// control itself when none is. Tab indexes are given by setTabIndexes.
QWidget* SiguienteControl(QWidget* form);

// A box of parent that the user does not see, to bind a field the form
// reads or writes without showing it.
QLineEdit* hiddenBox(QWidget* parent, const QString& objectName);

// Gives the controls of a form their tab indexes 0, 1, 2, ... in list order
// (labels and other controls may stand in the list and keep their index).
// Also sets the Qt focus chain in that order for the controls that take focus.
void setTabIndexes(const QList<QWidget*>& controls);
int tabIndex(const QWidget* control); // -1 when none was given

// The box selects its whole text whenever it gets the focus, by the
// keyboard or by a click.
void selectAllOnFocus(QLineEdit* box);
// A notes box selects its whole text when it gets the focus; a click into
// it places the cursor where it was clicked.
void selectAllOnFocus(QPlainTextEdit* box);
// The box selects nothing when it gets the focus, also by Tab or Enter
// (where a line box would select its whole text by itself): the cursor
// stays where it was.
void selectNothingOnFocus(QLineEdit* box);

// Finds, one after another, the characters of a set in a text. The position
// reached is remembered between calls for the whole program; restart sets
// it back to the beginning. Returns the 1-based position, or 0 at the end.
int BuscarSeparador(const QString& set, const QString& text, bool restart);

} // namespace General
} // namespace torvel
