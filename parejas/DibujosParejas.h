#pragma once

#include <QIcon>

namespace torvel {

// The pictures of PAREJAS's own toolbar buttons, drawn in code; the buttons
// every register has come from Icons.
namespace DibujosParejas {

QIcon tria();    // the male and female signs side by side
QIcon anillas(); // two leg rings

} // namespace DibujosParejas
} // namespace torvel
