// Writes the icon of each program named on the command line as PNG files
// for the desktop's icon theme: <folder>/<size>x<size>/torvel98-<program>.png.
// Run while building; the pictures are the ones the programs draw for
// their own windows.

#include "ui/Icons.h"

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Painting an image needs no display.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: torvel-icons CARPETA PROGRAMA...\n");
        return 2;
    }
    const QMap<QString, torvel::Sibling> programs{
        {QStringLiteral("parejas"), torvel::Sibling::Parejas},
        {QStringLiteral("pajaros"), torvel::Sibling::Pajaros},
        {QStringLiteral("aviarios"), torvel::Sibling::Aviarios},
        {QStringLiteral("criadores"), torvel::Sibling::Criadores},
        {QStringLiteral("variedades"), torvel::Sibling::Variedades},
    };
    const QDir folder(args.first());
    for (const QString& name : args.mid(1)) {
        if (!programs.contains(name)) {
            std::fprintf(stderr, "torvel-icons: programa desconocido: %s\n", qPrintable(name));
            return 2;
        }
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString sub = QStringLiteral("%1x%1").arg(size);
            const QString path = folder.filePath(sub + QStringLiteral("/torvel98-") + name + QStringLiteral(".png"));
            if (!folder.mkpath(sub) || !torvel::Icons::programImage(programs.value(name), size).save(path, "PNG")) {
                std::fprintf(stderr, "torvel-icons: no se puede escribir %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
