#include "Dibujos.h"
#include "frmPajaros.h"
#include "ui/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    torvel::prepareApplication(app, QStringLiteral("Pájaros"), QStringLiteral("2.0.42"), torvel::Dibujos::programa());

    torvel::frmPajaros ventana;
    // A cancelled or failed load ends the program before the window shows.
    if (!ventana.cargar())
        return 0;
    ventana.show();
    return app.exec();
}
