#include "Programa.h"
#include "frmInitSesion.h"
#include "ui/Application.h"

// The session start is the first window; the pairs register it opens is the
// last, and PAREJAS ends when it closes.
int main(int argc, char* argv[])
{
    return torvel::runProgram<torvel::frmInitSesion>(argc, argv, torvel::Programa::titulo(),
                                                     torvel::Programa::version(), torvel::Sibling::Parejas);
}
