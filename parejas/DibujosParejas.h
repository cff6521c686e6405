#pragma once

#include <QIcon>

namespace torvel {

// The pictures of PAREJAS, drawn in code: the seven toolbar buttons of the
// register, in their order, and the program's icon.
namespace DibujosParejas {

QIcon nuevo();      // a nest box with a green plus
QIcon eliminar();   // a red cross over a nest box
QIcon actualizar(); // two arrows in a circle
QIcon buscar();     // a magnifying glass
QIcon tria();       // the male and female signs side by side
QIcon anillas();    // two leg rings
QIcon ayuda();      // a question mark in a blue circle
QIcon programa();   // two birds on a perch

} // namespace DibujosParejas
} // namespace torvel
