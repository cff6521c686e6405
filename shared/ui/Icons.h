#pragma once

#include "ui/Command.h"

#include <QIcon>
#include <QImage>
#include <functional>

class QPainter;

namespace torvel {

// The pictures the programs share, drawn in code: the toolbar buttons of
// the registers and the icon of each program of the suite (its windows,
// its About box and its desktop entry).
namespace Icons {

// Draws on a transparent square of 32 logical units, at the sizes a
// toolbar, a title bar and a menu ask for.
QIcon draw(const std::function<void(QPainter&)>& paint);

// Toolbar: a sheet with a pencil, a waste bin, stacked boxes, a card-index
// drawer, a green question mark, a globe and an envelope.
QIcon newRecord();
QIcon deleteRecord();
QIcon refresh();
QIcon search();
QIcon help();
QIcon web();
QIcon mail();

// The icon of a program: PAREJAS a pair of birds, PAJAROS a bird on a
// perch, AVIARIOS an aviary, CRIADORES a breeder's card, VARIEDADES
// feathers of three colours.
QIcon program(Sibling which);
// The same picture as an image of size × size pixels.
QImage programImage(Sibling which, int size);

} // namespace Icons
} // namespace torvel
