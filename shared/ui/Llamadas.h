#pragma once

#include <QString>

namespace torvel {

// Starts the sibling programs of the suite and hands addresses to the
// desktop's browser and mail program.
namespace Llamadas {

// Each starts the sibling executable that stands beside the running
// program, without waiting; a missing executable does nothing.
void LanzarParejas();
void LanzarCriadores();
void LanzarAviarios();
void LanzarVariedades();
void LanzarPajaros();

// The folder the siblings are started from: the running program's own
// unless set here (tests point it at a folder of their own; "" resets).
QString programDirectory();
void setProgramDirectory(const QString& dir);

// Opens the address with the desktop's default handler of http, or of
// mailto (GIO's choice, from the mimeapps.list files and desktop entries of
// the XDG folders). The address is handed over as typed, as one argument
// where the handler's Exec line takes a URL; no shell of ours is involved.
// The user is told when there is no handler, when the handler cannot be
// started, and when the address begins with "-", blanks before it aside
// (which a browser would read as an option), which is refused.
void AbrirNavegador(const QString& address);
void EnviarCorreo(const QString& address);

} // namespace Llamadas
} // namespace torvel
