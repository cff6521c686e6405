/*
 * Fills parejas with pairs, each a single row that holds both parents and up to seven clutches.
 * The values vary in breeder, aviary and year, and some are irregular.
 */
#include "support/SeasonsFixture.h"

#include "store/Schema.h"
#include "support/TestData.h"

#include <QVariantMap>

namespace torvel::test {

namespace {

struct Clutch {
    int n; // 1 to 7
    QString fecha, huevos, hueros, bajas, anillas;
};

// Writes one row: cage and pair number both take numero, and both parents take the pair's breeder
// and the year 1996.
void pair(TestData& data, const QString& criador, const QString& aviario, const QString& anyo, int numero,
          const QString& macho, const QString& variedadMacho, const QString& hembra, const QString& variedadHembra,
          const QList<Clutch>& clutches)
{
    QVariantMap fields{{"Criador", criador},         {"Aviario", aviario},
                       {"Anyo", anyo},               {"Jaula", numero},
                       {"Pareja", numero},           {"Macho_criador", criador},
                       {"Macho_anilla", macho},      {"Macho_anyo", "1996"},
                       {"Macho_variedad", variedadMacho},
                       {"Hembra_criador", criador},  {"Hembra_anilla", hembra},
                       {"Hembra_anyo", "1996"},      {"Hembra_variedad", variedadHembra}};
    // Clutch n fills the five columns ending in n, so {3, ...} sets Fecha_puesta3 through
    // Anillas_puesta3 and leaves any clutch not listed unset.
    for (const Clutch& c : clutches) {
        const QString k = QString::number(c.n);
        fields.insert("Fecha_puesta" + k, c.fecha);
        fields.insert("Huevos_puesta" + k, c.huevos);
        fields.insert("Hueros_puesta" + k, c.hueros);
        fields.insert("Bajas_puesta" + k, c.bajas);
        fields.insert("Anillas_puesta" + k, c.anillas);
    }
    data.insert(Schema::parejasFile, "parejas", fields);
}

} // namespace

void fillSeasons(TestData& data)
{
    const QString ab = kStatsBreeder;
    const QString central = kStatsAviary;
    pair(data, ab, central, "1999", 1, "M1", "Verde", "H1", "Amarillo",
         {{1, "01/03/1999", "5", "1", "1", "A|B|C"}, {2, "15/04/1999", "4", "0", "0", "D|E|F|G"}});
    // Irregular values: a variety in lower case with a trailing blank, a clutch with as many
    // hueros as huevos, and a second clutch with no date.
    pair(data, ab, central, "1999", 2, "M2", "verde ", "H2", "Blanco",
         {{1, "10/03/1999", "4", "4", "0", ""}, {2, "", "9", "0", "0", "X|Y"}});
    // The date is two blanks.
    pair(data, ab, central, "1999", 3, "M3", "Amarillo", "H3", "Amarillo", {{1, "  ", "6", "0", "0", ""}});
    // An empty variety, a date that is not a date, and clutch 3 without a clutch 2.
    pair(data, ab, central, "1999", 4, "M4", "", "H4", "Amarillo",
         {{1, "primavera", "3", "0", "0", "J|K|L"}, {3, "05/04/1999", "2", "0", "1", "N"}});

    pair(data, ab, central, "1998", 1, "M5", "Verde", "H5", "Blanco", {{1, "20/03/1998", "6", "2", "0", "A|B|C|D"}});
    // A clutch with a date but empty counts.
    pair(data, ab, central, "1998", 2, "M6", "Verde", "H6", "Blanco", {{1, "02/04/1998", "", "", "", ""}});

    // A pair with no clutches at all.
    pair(data, "ab12", "CENTRAL", "1997", 1, "M7", "Verde", "H7", "Verde", {});

    // The same year in another aviary, then under another breeder.
    pair(data, ab, "Norte", "1999", 1, "M8", "Verde", "H8", "Verde", {{1, "01/03/1999", "10", "0", "0", ""}});
    pair(data, "ZZ99", central, "1999", 1, "M9", "Verde", "H9", "Verde", {{1, "01/03/1999", "10", "0", "0", ""}});
}

} // namespace torvel::test
