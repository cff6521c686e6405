#include "ui/Llamadas.h"

#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace torvel::Llamadas {

namespace {

QString g_programDirectory;

void lanzar(const QString& name)
{
    // A missing executable simply fails to start: nothing is shown.
    QProcess::startDetached(programDirectory() + QLatin1Char('/') + name, {});
}

// --- XDG locations -----------------------------------------------------

QString envOr(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

QStringList envList(const char* name, const QString& fallback)
{
    return envOr(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString configHome()
{
    return envOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}

QStringList applicationDirs()
{
    QStringList dirs{envOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))
                     + QStringLiteral("/applications")};
    for (const QString& d : envList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        dirs << d + QStringLiteral("/applications");
    return dirs;
}

// The folders that may hold a mimeapps.list, most important first.
QStringList mimeappsDirs()
{
    QStringList dirs{configHome()};
    dirs << envList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    dirs << applicationDirs();
    return dirs;
}

// The names a mimeapps.list may have in one folder: the desktop's own first.
QStringList mimeappsNames()
{
    QStringList names;
    for (const QString& desktop : envList("XDG_CURRENT_DESKTOP", QString()))
        names << desktop.toLower() + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    return names;
}

// --- Desktop-entry files ---------------------------------------------

// The value of key in [section] of a desktop-entry style file.
QString entryValue(const QString& path, const QString& section, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

QString desktopFile(const QString& id)
{
    for (const QString& dir : applicationDirs()) {
        const QString path = dir + QLatin1Char('/') + id;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// The desktop file of the default handler of a MIME type: the first one
// named in the defaults of the mimeapps.list files that exists.
QString defaultDesktopFile(const QString& mimeType)
{
    for (const QString& dir : mimeappsDirs()) {
        for (const QString& name : mimeappsNames()) {
            const QString list = entryValue(dir + QLatin1Char('/') + name,
                                            QStringLiteral("Default Applications"), mimeType);
            for (const QString& id : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString path = desktopFile(id.trimmed());
                if (!path.isEmpty())
                    return path;
            }
        }
    }
    // No default chosen anywhere: the first installed handler the desktop's
    // cache knows of.
    for (const QString& dir : applicationDirs()) {
        const QString list = entryValue(dir + QStringLiteral("/mimeinfo.cache"),
                                        QStringLiteral("MIME Cache"), mimeType);
        for (const QString& id : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString path = desktopFile(id.trimmed());
            if (!path.isEmpty())
                return path;
        }
    }
    return QString();
}

// The general escapes of a desktop-entry string value (\s \n \t \r \\).
QString unescapeValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(++i);
        switch (n.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += n; break;
        }
    }
    return out;
}

// Splits an Exec command into its arguments: blanks separate them, double
// quotes group, and inside quotes a backslash takes the next character
// literally. Each argument also says where its first field code (%u, %F,
// ...) stands, if it holds one; "%%" is a plain percent sign.
struct Argument {
    QString text;
    qsizetype fieldCode = -1; // length of the text before the first code
};

QList<Argument> splitExec(const QString& exec)
{
    QList<Argument> args;
    Argument current;
    bool inArg = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArg) {
                args << current;
                current = Argument();
                inArg = false;
            }
            continue;
        }
        inArg = true;
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            current.text += exec.at(++i);
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec.at(++i);
            if (code == QLatin1Char('%'))
                current.text += QLatin1Char('%');
            else if (current.fieldCode < 0)
                current.fieldCode = current.text.size();
        } else {
            current.text += c;
        }
    }
    if (inArg)
        args << current;
    return args;
}

void abrir(const QString& scheme, const QString& address, const QString& missing)
{
    QStringList command = defaultHandler(scheme);
    if (command.isEmpty()) {
        Prompts::message(nullptr, missing, QGuiApplication::applicationDisplayName());
        return;
    }
    const QString program = command.takeFirst();
    command << address;
    QProcess::startDetached(program, command);
}

} // namespace

QString programDirectory()
{
    return g_programDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : g_programDirectory;
}

void setProgramDirectory(const QString& dir)
{
    g_programDirectory = dir;
}

void LanzarParejas() { lanzar(QStringLiteral("parejas")); }
void LanzarCriadores() { lanzar(QStringLiteral("criadores")); }
void LanzarAviarios() { lanzar(QStringLiteral("aviarios")); }
void LanzarVariedades() { lanzar(QStringLiteral("variedades")); }
void LanzarPajaros() { lanzar(QStringLiteral("pajaros")); }

QStringList defaultHandler(const QString& scheme)
{
    const QString path = defaultDesktopFile(QStringLiteral("x-scheme-handler/") + scheme);
    if (path.isEmpty())
        return {};
    const QString exec = unescapeValue(entryValue(path, QStringLiteral("Desktop Entry"),
                                                  QStringLiteral("Exec")));
    // What stands before the first field code is kept, also within its own
    // argument: a wrapper such as sh -c "browser %u" then gets the address
    // as one more argument ($0), never as the text of its command.
    QStringList command;
    for (const Argument& a : splitExec(exec)) {
        if (a.fieldCode < 0) {
            command << a.text;
            continue;
        }
        if (a.fieldCode > 0)
            command << a.text.left(a.fieldCode);
        break;
    }
    if (command.isEmpty())
        return {};
    // A bare program name is looked up on PATH here, so what starts is
    // exactly the file that was found.
    if (!command.constFirst().contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(command.constFirst());
        if (!found.isEmpty())
            command.first() = found;
    }
    return command;
}

void AbrirNavegador(const QString& address)
{
    abrir(QStringLiteral("http"), address, QStringLiteral("Error en acceso al Navegador de Internet"));
}

void EnviarCorreo(const QString& address)
{
    abrir(QStringLiteral("mailto"), address,
          QStringLiteral("Error en acceso a correo electrónico de internet"));
}

} // namespace torvel::Llamadas
