#include "DibujosParejas.h"
#include "Programa.h"
#include "frmInitSesion.h"
#include "ui/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    torvel::prepareApplication(app, torvel::Programa::titulo(), torvel::Programa::version(),
                               torvel::DibujosParejas::programa());

    // The session start is the first window; the pairs register it opens is
    // the last, and PAREJAS ends when it closes. A cancelled or failed load
    // ends PAREJAS before anything shows.
    torvel::frmInitSesion inicio;
    if (!inicio.cargar())
        return 0;
    inicio.show();
    return app.exec();
}
