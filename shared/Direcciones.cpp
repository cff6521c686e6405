#include "Direcciones.h"

#include "domain/UserText.h"

#include <QRegularExpression>
#include <QUrl>

namespace torvel::Direcciones {

namespace {

// One label of a host name: letters (any script) and digits, with hyphens
// inside but not at either end.
bool etiquetaValida(const QString& etiqueta)
{
    // For example, "a", "a-b" and "ñandú2" match; "-ab" and "ab-" do not.
    static const QRegularExpression forma(
        QStringLiteral("^[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?$"));
    return forma.match(etiqueta).hasMatch();
}

bool hostValido(const QString& host)
{
    if (host.isEmpty())
        return false;
    // Empty labels fail, so "aviario.es." (trailing dot) and "a..b" are refused.
    const QStringList etiquetas = host.split(QLatin1Char('.'));
    for (const QString& etiqueta : etiquetas)
        if (!etiquetaValida(etiqueta))
            return false;
    return true;
}

// Format characters such as zero-width ones count as blanks too, so an invisible character hidden
// inside an address is refused.
bool tieneBlancos(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    return false;
}

} // namespace

std::optional<QString> web(const QString& escrita)
{
    const QString texto = escrita.trimmed();
    // Trimming first means only blanks inside the text cause a refusal.
    if (texto.isEmpty() || tieneBlancos(texto))
        return std::nullopt;
    // A scheme is what stands before "://", or before ":" when what follows
    // is no port number ("mailto:x", "javascript:x", "file:/etc").
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"));
    static const QRegularExpression puerto(QStringLiteral("^\\d+(?:[/?#].*)?$"));
    QString direccion;
    const QRegularExpressionMatch m = esquema.match(texto);
    if (m.hasMatch() && (m.captured(2).startsWith(QLatin1String("//")) || !puerto.match(m.captured(2)).hasMatch())) {
        const QString nombre = m.captured(1).toLower();
        if ((nombre != QLatin1String("http") && nombre != QLatin1String("https"))
            || !m.captured(2).startsWith(QLatin1String("//")))
            return std::nullopt;
        direccion = texto;
    } else {
        direccion = QStringLiteral("http://") + texto;
        // The host is the text before the first ":", "/", "?" or "#". For example, "localhost/x"
        // gives "localhost", which has no dot and is refused.
        const QString host = texto.section(QRegularExpression(QStringLiteral("[:/?#]")), 0, 0);
        if (!host.contains(QLatin1Char('.')))
            return std::nullopt;
    }
    const QUrl url(direccion, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty())
        return std::nullopt;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    if (!hostValido(url.host()))
        return std::nullopt;
    // The result is the encoded form, which can differ from the typed text.
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> correo(const QString& escrita)
{
    QString texto = escrita.trimmed();
    // Seven characters is the length of "mailto:", matched in any case. A fresh lowercase prefix
    // is added on return.
    if (texto.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        texto = texto.mid(7);
    // The part before "@": letters, digits and . _ + ' -, not beginning
    // with "." or "-"; after it a host.
    static const QRegularExpression forma(QStringLiteral("^([\\p{L}\\p{N}_+'][\\p{L}\\p{N}._+'-]*)@([^@]+)$"));
    // `[^@]+` allows a single "@". A "?", "," or second address ends up in the host part or breaks
    // the pattern, so it is refused.
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch() || !hostValido(m.captured(2)))
        return std::nullopt;
    return QStringLiteral("mailto:") + texto;
}

QString avisoWeb(const QString& escrita)
{
    return QStringLiteral("«") + UserText::excerpt(escrita.trimmed(), 0)
         + QStringLiteral("» no es una dirección de internet que se pueda abrir. Escriba una dirección que empiece "
                          "por http:// o https://, o el nombre del sitio, como www.aviario.es.");
}

QString avisoCorreo(const QString& escrita)
{
    return QStringLiteral("«") + UserText::excerpt(escrita.trimmed(), 0)
         + QStringLiteral("» no es una dirección de correo electrónico que se pueda usar. Escriba solo la "
                          "dirección, como nombre@aviario.es.");
}

} // namespace torvel::Direcciones
