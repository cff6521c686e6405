/*
 * Names a finding's gravity in Spanish: "error" for Error, "aviso" otherwise.
 */
#include "domain/Hallazgo.h"

namespace torvel {

QString Hallazgo::texto(Gravedad gravedad)
{
    return gravedad == Gravedad::Error ? QStringLiteral("error") : QStringLiteral("aviso");
}

} // namespace torvel
