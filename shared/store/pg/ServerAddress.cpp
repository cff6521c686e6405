#include "store/pg/ServerAddress.h"

#include "domain/UserText.h"

#include <QStringList>
#include <libpq-fe.h>

namespace torvel {

ServerAddress::ServerAddress(const QString& text) : text_(text.trimmed().toUtf8())
{
    if (text_.isEmpty()) {
        problem_ = QStringLiteral("No se ha indicado el servidor de datos.");
        return;
    }
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text_.constData(), &error);
    if (!options) {
        // libpq's message may quote the text, password and all: not shown.
        PQfreemem(error);
        problem_ = QStringLiteral("La configuración Servidor= no es una cadena de conexión de PostgreSQL válida.");
        shown_ = QStringLiteral("(configuración no válida)");
        return;
    }
    QStringList parts;
    bool password = false;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        const QString keyword = QString::fromUtf8(o->keyword);
        if (keyword == QLatin1String("password") || keyword == QLatin1String("sslpassword")) {
            password = true;
            continue;
        }
        static const QStringList named{QStringLiteral("service"), QStringLiteral("host"), QStringLiteral("hostaddr"),
                                       QStringLiteral("port"), QStringLiteral("dbname"), QStringLiteral("user"),
                                       QStringLiteral("sslmode")};
        if (named.contains(keyword))
            parts << keyword + QLatin1Char('=') + UserText::visible(QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    shown_ = parts.isEmpty() ? QStringLiteral("(servidor por omisión)") : parts.join(QLatin1Char(' '));
    if (password)
        problem_ = QStringLiteral("La configuración Servidor= no debe llevar la contraseña: guárdela en el archivo de "
                                  "contraseñas de PostgreSQL (~/.pgpass) o en el de servicios (~/.pg_service.conf).");
}

} // namespace torvel
