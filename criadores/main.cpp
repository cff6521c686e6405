/*
 * Entry point of the breeders program, handing runProgram the frmCriadores window type, its name,
 * its version and Sibling::Criadores.
 */
#include "frmCriadores.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    return torvel::runProgram<torvel::frmCriadores>(argc, argv, QStringLiteral("Criadores"), QStringLiteral("2.0.0"),
                                                    torvel::Sibling::Criadores);
}
