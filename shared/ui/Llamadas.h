#pragma once

#include <QString>
#include <QStringList>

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
// mailto. The handler's command up to its first field code is kept and the
// address is added as one more argument, unchanged; it never goes through a
// shell. Without a handler the user is told so.
void AbrirNavegador(const QString& address);
void EnviarCorreo(const QString& address);

// The command (program and arguments) of the default handler of a URL
// scheme ("http", "mailto"), without its field codes; empty when none.
QStringList defaultHandler(const QString& scheme);

} // namespace Llamadas
} // namespace torvel
