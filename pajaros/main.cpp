#include "frmPajaros.h"
#include "ui/Application.h"
#include "ui/Icons.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    torvel::prepareApplication(app, QStringLiteral("Pájaros"), QStringLiteral("2.0.42"),
                               torvel::Icons::program(torvel::Sibling::Pajaros));

    torvel::frmPajaros ventana;
    // A cancelled or failed load ends the program before the window shows.
    if (!ventana.cargar())
        return 0;
    ventana.show();
    return app.exec();
}
