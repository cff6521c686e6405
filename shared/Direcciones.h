#pragma once

#include <QString>
#include <optional>

namespace torvel {

// What an aviary's web and mail boxes may open. A shared data file can
// carry any text in them, so only plain addresses go to the desktop's
// handlers, never a local file, a script or options of another program.
namespace Direcciones {

// The web address to open for what the box holds, blanks around it
// dropped: an http or https address with a host, or a bare host (with a
// dot: www.aviario.es, www.aviario.es/precios), which is given "http://".
// Anything else (another scheme, a name with no dot, blanks or a user name
// inside, a host that begins with "-") opens nothing.
std::optional<QString> web(const QString& escrita);

// The mailto: address to open for what the box holds, blanks around it
// dropped: one plain address (nombre@aviario.es), also when it is written
// as "mailto:" and the address; no query (subject, attachments...), no
// second address, nothing that is not part of an address.
std::optional<QString> correo(const QString& escrita);

// What the user is told when the box holds no address to open.
QString avisoWeb(const QString& escrita);
QString avisoCorreo(const QString& escrita);

} // namespace Direcciones
} // namespace torvel
