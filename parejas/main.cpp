#include "frmTria_Parejas.h"
#include "ui/Application.h"

#include <QApplication>
#include <QIcon>

// A stand-in start for PAREJAS while its register is being built: it opens
// the pair-forming assistant on the data directory.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    torvel::prepareApplication(app, QStringLiteral("Parejas"), QStringLiteral("2.0.42"), QIcon());

    torvel::frmTria_Parejas asistente;
    if (asistente.cargar() != torvel::FormBinding::Outcome::Bound)
        return 0;
    asistente.exec();
    return 0;
}
