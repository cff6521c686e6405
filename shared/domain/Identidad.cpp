/*
 * Tests and writes a bird's identity: vacia looks past blanks, texto takes the breeder|ring|year
 * form from Consanguinidad, and legible joins the trimmed parts with " · ", a blank part shown as
 * "—".
 */
#include "domain/Identidad.h"

#include "domain/Consanguinidad.h"

#include <QStringList>

namespace torvel {

bool Identidad::vacia() const
{
    return criador.trimmed().isEmpty() && anilla.trimmed().isEmpty() && anyo.trimmed().isEmpty();
}

QString Identidad::texto() const
{
    return Consanguinidad::identityText(criador, anilla, anyo);
}

QString Identidad::legible() const
{
    if (vacia())
        return {};
    QStringList partes;
    for (const QString* parte : {&criador, &anilla, &anyo}) {
        const QString t = parte->trimmed();
        partes << (t.isEmpty() ? QStringLiteral("—") : t);
    }
    return partes.join(QStringLiteral(" · "));
}

} // namespace torvel
