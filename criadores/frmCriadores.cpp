/*
 * Sets up the breeders window. The constructor first fills a Setup with the window's captions,
 * tooltips, size, the Criadores source in the breeders file and its three boxes. It then fills a
 * Keeper with the rules for saving, searching and deleting, keyed on Licencia. Both are handed to
 * build(), so build() has to come last, after every field of both is set.
 */
#include "frmCriadores.h"

#include "store/Schema.h"

namespace torvel {

frmCriadores::frmCriadores(QWidget* parent) : KeeperWindow(QStringLiteral("frmCriadores"), parent)
{
    setWindowTitle(QStringLiteral("Criadores"));

    Setup setup;
    setup.captionPrefix = QStringLiteral("Criadores: ");
    setup.file = Schema::criadoresFile;
    setup.recordSource = QStringLiteral("Criadores");
    setup.pages = {QStringLiteral("&Criador")};
    // Each box pairs the label shown on the form with the field of Criadores it is bound to.
    setup.boxes = {
        {QStringLiteral("Licencia:"), QStringLiteral("Licencia"), 0},
        {QStringLiteral("Nombre:"), QStringLiteral("Nombre"), 0},
        {QStringLiteral("Apellidos:"), QStringLiteral("Apellidos"), 0},
    };
    setup.recordMenu = QStringLiteral("mnuCriador");
    setup.recordMenuCaption = QStringLiteral("&Criador");
    setup.addCaption = QStringLiteral("&Añadir criador");
    setup.toolTipNew = QStringLiteral("Añade un criador nuevo");
    setup.toolTipDelete = QStringLiteral("Borra el criador de la base");
    setup.toolTipSearch = QStringLiteral("Buscar un criador por su licencia");
    setup.widthTwips = 6030;
    setup.heightTwips = 3300;

    Keeper keeper;
    keeper.program = Sibling::Criadores;
    keeper.keyField = QStringLiteral("Licencia");
    keeper.emptyKeyMessage = QStringLiteral("Falta la licencia del criador; no se ha guardado.");
    keeper.duplicateMessage = QStringLiteral("Ya hay un criador con la licencia «%1»; no se ha guardado.");
    keeper.subject = QStringLiteral("El criador «%1»");
    keeper.searchCaption = QStringLiteral("Buscar criador");
    keeper.searchLabel = QStringLiteral("&Licencia:");
    keeper.notFoundMessage = QStringLiteral("No hay ningún criador cuya licencia empiece por «%1».");
    keeper.emptyTableMessage = QStringLiteral("Todavía no hay ningún criador: se ha añadido uno nuevo. Escriba su "
                                              "licencia, su nombre y sus apellidos y pulse «Actualizar» para "
                                              "guardarlo.");
    // Each reference is a query with %1 standing for the breeder, plus the singular and plural
    // noun for its rows. The pairs query uses %1 three times, so it matches the breeder as owner,
    // as the male's breeder and as the female's breeder.
    keeper.references = {
        {QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.Criador = %1)"), QStringLiteral("pájaro"),
         QStringLiteral("pájaros")},
        {QStringLiteral("SELECT parejas.* FROM parejas WHERE (parejas.Criador = %1) OR (parejas.Macho_criador = %1) "
                        "OR (parejas.Hembra_criador = %1)"),
         QStringLiteral("pareja"), QStringLiteral("parejas")},
    };
    // Called after both structures are complete.
    build(setup, keeper);
}

} // namespace torvel
