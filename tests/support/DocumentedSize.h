#pragma once

#include <QString>

class QWidget;

namespace torvel::test {

// A text as long as a field without a length of its own can hold in
// practice, with no blank to break it at: the worst a label can be given.
QString longText(QChar c, int length = 400);

// Checks the width of a window or dialog of the suite, shown with the
// longest texts its data can hold: its documented width (in twips), or what
// an empty one of its class needs when the fonts need more
// (`neededWhenEmpty`, its minimumSizeHint() before any data), and never
// beyond the screen. Every label lies inside the window, and the lines an
// inbreeding band shows fit its width.
void checkDocumentedWidth(QWidget* window, int documentedTwips, int neededWhenEmpty);

} // namespace torvel::test
