/*
 * Starts PAJAROS with frmPajaros as its window, passing runProgram the title, version and sibling
 * identity.
 */
#include "frmPajaros.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    return torvel::runProgram<torvel::frmPajaros>(argc, argv, QStringLiteral("Pájaros"), QStringLiteral("2.0.42"),
                                                  torvel::Sibling::Pajaros);
}
