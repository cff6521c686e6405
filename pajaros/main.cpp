#include "Dibujos.h"
#include "frmPajaros.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pájaros"));
    QApplication::setWindowIcon(torvel::Dibujos::programa());
    // Qt's own texts (the file dialog, the boxes' context menus) in Spanish
    // like the rest of the program, whatever the desktop's language.
    QTranslator qtEspanol;
    if (qtEspanol.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtEspanol);

    torvel::frmPajaros ventana;
    // A cancelled or failed load ends the program before the window shows.
    if (!ventana.cargar())
        return 0;
    ventana.show();
    return app.exec();
}
