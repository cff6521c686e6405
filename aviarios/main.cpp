/*
 * Starts the AVIARIOS program through runProgram, with frmAviarios as its window and
 * Sibling::Aviarios as itself.
 */
#include "frmAviarios.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    return torvel::runProgram<torvel::frmAviarios>(argc, argv, QStringLiteral("AVIARIOS"), QStringLiteral("2.0.47"),
                                                   torvel::Sibling::Aviarios);
}
