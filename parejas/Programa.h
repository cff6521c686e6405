#pragma once

#include <QString>

namespace torvel::Programa {

// The title and version of PAREJAS: its messages, its About box and the
// version label of the register.
inline QString titulo()
{
    return QStringLiteral("Parejas");
}

inline QString version()
{
    return QStringLiteral("2.0.36");
}

} // namespace torvel::Programa
