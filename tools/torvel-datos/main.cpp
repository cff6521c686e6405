// torvel-datos: creates, fills and reads the data directories of the suite.

#include "Commands.h"
#include "Pdf.h"

#include "domain/UserText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace torvel::datos;
using torvel::UserText::visible;

namespace {

// The command line as split by parse(): the first word, the bare words after it in order, and the
// last value given for each option.
struct Arguments {
    QString command;
    QStringList positional;
    QHash<QString, QString> options; // without the leading "--"
};

// "--name value" or "--name=value", and "-o FILE" (option "o"); every
// option takes a value.
std::optional<Arguments> parse(const QStringList& args, QString& error)
{
    Arguments parsed;
    // With no words at all there is no result and error stays empty, so main prints only the
    // usage.
    if (args.isEmpty())
        return std::nullopt;
    parsed.command = args.first();
    // Example: pdf pedigri DIR --pajaro 7 -o a.pdf gives command pdf, positional [pedigri, DIR]
    // and options {pajaro: 7, o: a.pdf}. A repeated option keeps its last value, because
    // QHash::insert replaces the earlier one.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == u"-o"_s) {
            if (i + 1 >= args.size()) {
                error = u"falta el nombre del archivo de -o"_s;
                return std::nullopt;
            }
            parsed.options.insert(u"o"_s, args.at(++i));
            continue;
        }
        // Any other word, including one with a single dash, is positional; -o is the only short
        // option.
        if (!arg.startsWith(u"--"_s)) {
            parsed.positional << arg;
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        // The split is at the first '=', so --criterio=a=b has the value a=b. Without '=', the
        // next word becomes the value even when it starts with --.
        if (const auto eq = name.indexOf(u'='); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        } else if (i + 1 < args.size()) {
            value = args.at(++i);
        } else {
            error = u"falta el valor de --%1"_s.arg(visible(name));
            return std::nullopt;
        }
        parsed.options.insert(name, value);
    }
    return parsed;
}

bool expect(const Arguments& args, int positional, const QStringList& options, QString& error)
{
    // The number of bare words must match exactly. Options are only checked against the allowed
    // names here; whether a needed one is present is left to required() or to the command.
    if (args.positional.size() != positional) {
        error = u"%1 espera %2 argumento(s) y ha recibido %3"_s.arg(args.command, QString::number(positional),
                                                                    QString::number(args.positional.size()));
        return false;
    }
    // QHash order is unspecified, so when several options are unknown, the one named in the error
    // can vary.
    for (auto it = args.options.cbegin(); it != args.options.cend(); ++it) {
        if (!options.contains(it.key())) {
            error = u"%1 no admite la opción --%2"_s.arg(args.command, visible(it.key()));
            return false;
        }
    }
    return true;
}

bool count(const Arguments& args, const QString& option, int& value, QString& error)
{
    // An absent option leaves value at its default. toInt also fails on numbers outside int range.
    // Zero passes.
    if (!args.options.contains(option))
        return true;
    bool ok = false;
    const int n = args.options.value(option).toInt(&ok);
    if (!ok || n < 0) {
        error = u"--%1 espera un número entero no negativo, no '%2'"_s.arg(option, visible(args.options.value(option)));
        return false;
    }
    value = n;
    return true;
}

bool birdId(const Arguments& args, const QString& option, qint64& value, QString& error)
{
    bool ok = false;
    // An absent option reads as an empty string, which fails to convert, so it gets the same
    // message as a bad value. Zero and negative ids are refused.
    value = args.options.value(option).toLongLong(&ok);
    if (!ok || value <= 0) {
        error = u"--%1 espera un Id_pajaro (un número entero positivo), no '%2'"_s.arg(option, visible(args.options.value(option)));
        return false;
    }
    return true;
}

bool required(const Arguments& args, const QStringList& options, QString& error)
{
    for (const QString& option : options) {
        // An option given with an empty value counts as missing. The message names the command and
        // its first bare word, which for pdf is the document.
        if (!args.options.contains(option) || args.options.value(option).isEmpty()) {
            error = u"%1 %2 necesita %3"_s.arg(args.command, args.positional.value(0),
                                               option == u"o"_s ? u"-o ARCHIVO"_s : u"--"_s + option);
            return false;
        }
    }
    return true;
}

// The documents are drawn with the fonts of a graphical application, on no
// screen: the offscreen platform, unless one is asked for.
std::unique_ptr<QCoreApplication> application(int& argc, char* argv[])
{
    // Decided from the raw argv before any Qt object exists, because QGuiApplication chooses its
    // platform when it is constructed. This happens only when pdf is the very first word; every
    // other command gets a plain QCoreApplication, which loads no platform plugin.
    if (argc > 1 && std::strcmp(argv[1], "pdf") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> application_ = application(argc, argv);
    QCoreApplication& app = *application_;
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString error;
    const std::optional<Arguments> args = parse(app.arguments().mid(1), error);
    // Every misuse exits through here: the reason, when one was set, then the usage text, and
    // BadUse.
    const auto badUse = [&] {
        if (!error.isEmpty())
            err << "torvel-datos: " << error << Qt::endl;
        err << usage();
        return int(BadUse);
    };
    if (!args)
        return badUse();

    const QString& command = args->command;
    const QStringList& p = args->positional;
    // --servidor stands in place of the data directory.
    const bool onServer = args->options.contains(u"servidor"_s);
    // With --servidor there is no DIR word, so every later positional index moves down by one.
    const int dirs = onServer ? 0 : 1;
    // Called only after expect() has checked the word count, so p.at(0) exists when there is no
    // server.
    const auto place = [&] { return onServer ? Place{QString(), args->options.value(u"servidor"_s)} : Place{p.at(0), QString()}; };
    // rest(i) is the i-th word after DIR. Locally, consulta DIR A B gives rest(1)=A and rest(2)=B;
    // on a server, consulta A B gives the same.
    const auto rest = [&](int i) { return p.at(i - 1 + dirs); };
    // A restore or a copy of the day that was stopped half-way is set right
    // before a command reads or copies the data directory.
    const auto settled = [&](const QString& dir) { return onServer ? int(Ok) : finishInterrupted(dir, err); };
    if (command == u"crear"_s) {
        if (!expect(*args, dirs, {u"servidor"_s}, error))
            return badUse();
        return crear(place(), out, err);
    }
    if (command == u"ejemplo"_s) {
        DemoSizes sizes;
        // The sizes keep DemoSizes' defaults unless given. Because || evaluates left to right,
        // count() runs only once expect() has passed.
        if (!expect(*args, dirs, {u"pajaros"_s, u"parejas"_s, u"servidor"_s}, error)
            || !count(*args, u"pajaros"_s, sizes.pajaros, error) || !count(*args, u"parejas"_s, sizes.parejas, error))
            return badUse();
        return ejemplo(place(), sizes, out, err);
    }
    if (command == u"consulta"_s) {
        if (!expect(*args, 2 + dirs, {u"criterio"_s, u"servidor"_s}, error))
            return badUse();
        std::optional<QString> criterion;
        // The optional keeps an absent --criterio apart from an empty one.
        if (args->options.contains(u"criterio"_s))
            criterion = args->options.value(u"criterio"_s);
        // The if (const int failed = ...) pattern continues only on a zero result. A server's Ok
        // therefore continues, and any non-zero code from finishInterrupted ends the command with
        // that code.
        if (const int failed = settled(p.value(0)))
            return failed;
        return consulta(place(), rest(1), rest(2), criterion, out, err);
    }
    if (command == u"info"_s) {
        if (!expect(*args, dirs, {u"servidor"_s}, error))
            return badUse();
        if (const int failed = settled(p.value(0)))
            return failed;
        return info(place(), out, err);
    }
    if (command == u"consanguinidad"_s) {
        if (!expect(*args, dirs, {u"macho"_s, u"hembra"_s, u"servidor"_s}, error))
            return badUse();
        std::optional<PairIds> pair;
        // Both ids or neither; with neither, pair stays empty. The ids are checked before the
        // directory is settled, so a bad id never touches the data.
        if (args->options.contains(u"macho"_s) || args->options.contains(u"hembra"_s)) {
            if (!args->options.contains(u"macho"_s) || !args->options.contains(u"hembra"_s)) {
                error = u"--macho y --hembra van juntas"_s;
                return badUse();
            }
            pair = PairIds{};
            if (!birdId(*args, u"macho"_s, pair->male, error) || !birdId(*args, u"hembra"_s, pair->female, error))
                return badUse();
        }
        if (const int failed = settled(p.value(0)))
            return failed;
        return consanguinidad(place(), pair, out, err);
    }
    if (command == u"estadisticas"_s) {
        if (!expect(*args, dirs, {u"criador"_s, u"aviario"_s, u"anyo"_s, u"por"_s, u"segun"_s, u"servidor"_s}, error))
            return badUse();
        StatisticsRequest request;
        if (!args->options.contains(u"criador"_s)) {
            error = u"estadisticas necesita --criador"_s;
            return badUse();
        }
        request.criador = args->options.value(u"criador"_s);
        if (args->options.contains(u"aviario"_s))
            request.aviario = args->options.value(u"aviario"_s);
        if (args->options.contains(u"anyo"_s))
            request.anyo = args->options.value(u"anyo"_s);
        const QHash<QString, StatisticsRequest::By> by{{u"pareja"_s, StatisticsRequest::By::Pareja},
                                                       {u"variedad"_s, StatisticsRequest::By::Variedad},
                                                       {u"temporada"_s, StatisticsRequest::By::Temporada}};
        const QHash<QString, StatisticsRequest::Variety> variety{{u"macho"_s, StatisticsRequest::Variety::Macho},
                                                                 {u"hembra"_s, StatisticsRequest::Variety::Hembra},
                                                                 {u"pareja"_s, StatisticsRequest::Variety::Pareja}};
        // Both options default to pareja. The two hashes map the Spanish words onto the request's
        // enums, and any other word is refused before the data is touched.
        const QString por = args->options.value(u"por"_s, u"pareja"_s);
        const QString segun = args->options.value(u"segun"_s, u"pareja"_s);
        if (!by.contains(por)) {
            error = u"--por espera pareja, variedad o temporada, no '%1'"_s.arg(visible(por));
            return badUse();
        }
        if (!variety.contains(segun)) {
            error = u"--segun espera macho, hembra o pareja, no '%1'"_s.arg(visible(segun));
            return badUse();
        }
        request.by = by.value(por);
        request.variety = variety.value(segun);
        if (const int failed = settled(p.value(0)))
            return failed;
        return estadisticas(place(), request, out, err);
    }
    if (command == u"comprobar"_s) {
        if (!expect(*args, dirs, {u"servidor"_s}, error))
            return badUse();
        if (const int failed = settled(p.value(0)))
            return failed;
        return comprobar(place(), out, err);
    }
    if (command == u"copia"_s) {
        // DIR [DESTINO]; on a server the destination is required.
        const int wanted = onServer ? 1 : std::clamp(int(p.size()), 1, 2);
        if (!expect(*args, wanted, {u"servidor"_s}, error))
            return badUse();
        std::optional<QString> destination;
        if (p.size() > dirs)
            destination = rest(1);
        if (const int failed = settled(p.value(0)))
            return failed;
        return copia(place(), destination, out, err);
    }
    if (command == u"restaurar"_s) {
        if (onServer) {
            error = u"restaurar trabaja sobre una carpeta de datos; las copias de un servidor las hace y las "
                    "restaura el propio servidor"_s;
            return badUse();
        }
        if (!expect(*args, 2, {}, error))
            return badUse();
        if (const int failed = finishInterrupted(p.at(0), err))
            return failed;
        return restaurar(p.at(0), p.at(1), out, err);
    }
    if (command == u"pdf"_s) {
        // Empty when no document was named, which the final message tells apart from an unknown
        // document.
        const QString document = p.value(0);
        // Here DIR is the second word, and it is settled before the document's options are
        // checked. On a server settled() gives Ok whatever the word.
        if (p.size() > 1)
            if (const int failed = settled(p.at(1)))
                return failed;
        // DIR follows the document.
        const auto inPlace = [&] {
            // Unlike place(), this takes DIR from p.at(1), after the document word. It is called
            // only once expect() has confirmed that word exists.
            return onServer ? Place{QString(), args->options.value(u"servidor"_s)} : Place{p.at(1), QString()};
        };
        if (document == u"pedigri"_s) {
            qint64 id = 0;
            // -o and --pajaro must both be present and non-empty, and then the id must be a
            // positive integer.
            if (!expect(*args, 1 + dirs, {u"pajaro"_s, u"o"_s, u"servidor"_s}, error)
                || !required(*args, {u"pajaro"_s, u"o"_s}, error) || !birdId(*args, u"pajaro"_s, id, error))
                return badUse();
            return pdfPedigri(inPlace(), id, args->options.value(u"o"_s), out, err);
        }
        if (document == u"jaulas"_s || document == u"temporada"_s) {
            const QStringList season{u"aviario"_s, u"criador"_s, u"anyo"_s};
            if (!expect(*args, 1 + dirs, season + QStringList{u"o"_s, u"servidor"_s}, error)
                || !required(*args, season + QStringList{u"o"_s}, error))
                return badUse();
            // Sesion takes criador, aviario, anyo in that order, which differs from the order of
            // the season list above.
            const torvel::Sesion sesion{args->options.value(u"criador"_s), args->options.value(u"aviario"_s),
                                        args->options.value(u"anyo"_s)};
            const QString file = args->options.value(u"o"_s);
            return document == u"jaulas"_s ? pdfJaulas(inPlace(), sesion, file, out, err)
                                           : pdfTemporada(inPlace(), sesion, file, out, err);
        }
        error = document.isEmpty() ? u"pdf espera un documento: pedigri, jaulas o temporada"_s
                                   : u"documento desconocido '%1': pedigri, jaulas o temporada"_s.arg(visible(document));
        return badUse();
    }
    if (command == u"subir"_s) {
        if (!expect(*args, 2, {}, error))
            return badUse();
        // DIR is settled before subir reads it; bajar, below, settles neither of its words.
        if (const int failed = finishInterrupted(p.at(0), err))
            return failed;
        return subir(p.at(0), p.at(1), out, err);
    }
    if (command == u"bajar"_s) {
        if (!expect(*args, 2, {}, error))
            return badUse();
        return bajar(p.at(0), p.at(1), out, err);
    }
    // Prints the usage on out and succeeds. A leading -h or --help lands in command because
    // parse() never treats the first word as an option.
    if (command == u"ayuda"_s || command == u"--help"_s || command == u"-h"_s) {
        out << usage();
        return Ok;
    }
    error = u"orden desconocida '%1'"_s.arg(visible(command));
    return badUse();
}
