#include "store/pg/ServerAddress.h"

#include "domain/UserText.h"

#include <QStringList>
#include <libpq-fe.h>

namespace torvel {

namespace {

// Whether a value is itself a connection string or a URI: libpq takes a
// dbname of that kind as a whole connection of its own ("host=club
// dbname=torvel", "postgresql://club/torvel"), password and all.
bool isConnection(const QByteArray& value)
{
    return value.contains('=') || value.startsWith("postgresql://") || value.startsWith("postgres://");
}

// What a connection string holds, for the checks and the messages.
struct Reading {
    bool valid = true;
    bool password = false;
    QStringList parts;          // what messages may show of it
    QList<QByteArray> concealed; // values never shown: connections within it
};

// Deep enough for any connection written by hand; a deeper one is refused.
constexpr int maxDepth = 4;

Reading read(const QByteArray& text, int depth)
{
    Reading reading;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.constData(), &error);
    if (!options || depth > maxDepth) {
        // libpq's message may quote the text, password and all: not shown.
        PQfreemem(error);
        PQconninfoFree(options);
        reading.valid = false;
        return reading;
    }
    static const QStringList named{QStringLiteral("service"), QStringLiteral("host"), QStringLiteral("hostaddr"),
                                   QStringLiteral("port"), QStringLiteral("dbname"), QStringLiteral("user"),
                                   QStringLiteral("sslmode")};
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        const QString keyword = QString::fromUtf8(o->keyword);
        if (keyword == QLatin1String("password") || keyword == QLatin1String("sslpassword")) {
            reading.password = true;
            continue;
        }
        const QByteArray value(o->val);
        if (isConnection(value)) {
            // Checked as the connection it is; never shown as typed.
            reading.concealed << value;
            const Reading inner = read(value, depth + 1);
            reading.password = reading.password || inner.password;
            reading.concealed << inner.concealed;
            if (inner.valid) {
                if (named.contains(keyword))
                    reading.parts << keyword + QStringLiteral("=(") + inner.parts.join(QLatin1Char(' '))
                                         + QLatin1Char(')');
            } else if (keyword == QLatin1String("dbname")) {
                reading.valid = false; // libpq would take it for a connection string, and fail
            } else if (named.contains(keyword)) {
                reading.parts << keyword + QStringLiteral("=(no se muestra)");
            }
            continue;
        }
        if (named.contains(keyword))
            reading.parts << keyword + QLatin1Char('=') + UserText::visible(QString::fromUtf8(value));
    }
    PQconninfoFree(options);
    return reading;
}

} // namespace

ServerAddress::ServerAddress(const QString& text) : text_(text.trimmed().toUtf8())
{
    if (text_.isEmpty()) {
        problem_ = QStringLiteral("No se ha indicado el servidor de datos.");
        return;
    }
    const Reading reading = read(text_, 0);
    if (reading.password) {
        // Refused before anything else: a malformed part must not hide it.
        problem_ = QStringLiteral("La configuración Servidor= no debe llevar la contraseña: guárdela en el archivo de "
                                  "contraseñas de PostgreSQL (~/.pgpass) o en el de servicios (~/.pg_service.conf).");
        shown_ = reading.valid && !reading.parts.isEmpty() ? reading.parts.join(QLatin1Char(' '))
                                                           : QStringLiteral("(configuración no válida)");
    } else if (!reading.valid) {
        problem_ = QStringLiteral("La configuración Servidor= no es una cadena de conexión de PostgreSQL válida.");
        shown_ = QStringLiteral("(configuración no válida)");
    } else {
        shown_ = reading.parts.isEmpty() ? QStringLiteral("(servidor por omisión)") : reading.parts.join(QLatin1Char(' '));
    }
    for (const QByteArray& value : reading.concealed)
        concealed_ << QString::fromUtf8(value);
}

QString ServerAddress::concealing(const QString& message) const
{
    QString text = message;
    for (const QString& value : concealed_)
        text.replace(value, QStringLiteral("(no se muestra)"));
    return text;
}

} // namespace torvel
