/*
 * Starts the Variedades program, running frmVariedades with its name, version and sibling tag.
 */
#include "frmVariedades.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    return torvel::runProgram<torvel::frmVariedades>(argc, argv, QStringLiteral("Variedades"),
                                                     QStringLiteral("2.0.0"), torvel::Sibling::Variedades);
}
