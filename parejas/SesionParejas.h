#pragma once

#include <QString>

namespace torvel {

// The texts of a season's register: its statement, its captions, and the
// criteria of the breeder and variety look-ups. Every typed value is set
// between quotes through the shared quoting, so a value holding an
// apostrophe is matched as it stands.
namespace SesionParejas {

// The season's pairs, ordered by pair number.
QString sentencia(const QString& criador, const QString& aviario, const QString& anyo);
// "PAREJAS Central, AB12:1999"
QString titulo(const QString& aviario, const QString& criador, const QString& anyo);
// The version label: "Parejas  v2.0.36".
QString textoVersion();

// The look-ups while typing: the first breeder whose licence, or the first
// variety whose name, begins with what was typed, letter case ignored.
// What was typed is matched literally: "*", "?", "#" and "[" stand for
// themselves.
QString criterioCriador(const QString& tecleado);
QString criterioVariedad(const QString& tecleado);

// A typed text for inside a quoted "like" pattern: apostrophes doubled and
// the pattern's special characters set between brackets ("[*]").
QString patronLiteral(const QString& texto);

} // namespace SesionParejas
} // namespace torvel
