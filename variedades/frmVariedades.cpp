/*
 * Builds the window that keeps variety names. The constructor fills a Setup with the form's
 * layout, captions, menu and tooltips, and a Keeper with the key field, messages and referencing
 * queries, then passes both to build in a single call.
 */
#include "frmVariedades.h"

#include "store/Schema.h"

namespace torvel {

frmVariedades::frmVariedades(QWidget* parent) : KeeperWindow(QStringLiteral("frmVariedades"), parent)
{
    setWindowTitle(QStringLiteral("Variedades"));

    Setup setup;
    setup.captionPrefix = QStringLiteral("Variedades: ");
    setup.file = Schema::variedadFile;
    setup.recordSource = QStringLiteral("Variedades");
    setup.pages = {QStringLiteral("&Variedad")};
    // A single box, labelled Variedad:, tied to the Variedad field.
    setup.boxes = {{QStringLiteral("Variedad:"), QStringLiteral("Variedad"), 0}};
    setup.recordMenu = QStringLiteral("mnuVariedad");
    setup.recordMenuCaption = QStringLiteral("&Variedad");
    setup.addCaption = QStringLiteral("&Añadir variedad");
    setup.toolTipNew = QStringLiteral("Añade una variedad nueva");
    setup.toolTipDelete = QStringLiteral("Borra la variedad de la base");
    setup.toolTipSearch = QStringLiteral("Buscar una variedad por su nombre");
    setup.widthTwips = 6030;
    setup.heightTwips = 2600;

    Keeper keeper;
    keeper.program = Sibling::Variedades;
    keeper.keyField = QStringLiteral("Variedad");
    keeper.emptyKeyMessage = QStringLiteral("Falta el nombre de la variedad; no se ha guardado.");
    // In these messages %1 marks where the variety name goes.
    keeper.duplicateMessage = QStringLiteral("Ya hay una variedad «%1»; no se ha guardado.");
    keeper.subject = QStringLiteral("La variedad «%1»");
    keeper.searchCaption = QStringLiteral("Buscar variedad");
    keeper.searchLabel = QStringLiteral("&Variedad:");
    keeper.notFoundMessage = QStringLiteral("No hay ninguna variedad que empiece por «%1».");
    keeper.emptyTableMessage = QStringLiteral("Todavía no hay ninguna variedad: se ha añadido una nueva. Escriba su "
                                              "nombre y pulse «Actualizar» para guardarla.");
    // Each reference pairs a query, where %1 stands for the variety, with the singular and plural
    // nouns for the rows it finds; the parejas query checks both the male and female variety
    // columns.
    keeper.references = {
        {QStringLiteral("SELECT pajaros.* FROM pajaros WHERE (pajaros.Variedad = %1)"), QStringLiteral("pájaro"),
         QStringLiteral("pájaros")},
        {QStringLiteral("SELECT parejas.* FROM parejas WHERE (parejas.Macho_variedad = %1) "
                        "OR (parejas.Hembra_variedad = %1)"),
         QStringLiteral("pareja"), QStringLiteral("parejas")},
    };
    // Called last, once setup and keeper are fully filled.
    build(setup, keeper);
}

} // namespace torvel
