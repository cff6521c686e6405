#pragma once

#include "domain/Cifras.h"
#include "domain/Pareja.h"
#include "domain/Puestas.h"
#include "domain/Sesion.h"
#include "domain/TablaEstadistica.h"

#include <QList>
#include <QString>
#include <optional>

namespace torvel {

class SeasonSource;

// How a breeder's pairs did: this season pair by pair with its totals, the
// same grouped by variety, the layings by month, and every season of the
// breeder in the aviary side by side. Clutches count as in the register's
// totals: only the dated ones, whichever of the seven they are.
class Estadisticas {
public:
    // Whose variety groups the pairs: the male's, the female's, or the
    // couple's (both together).
    enum class Segun { Macho, Hembra, Pareja };

    struct FilaPareja {
        std::optional<qint64> jaula;
        std::optional<qint64> pareja;
        QString anillaMacho;
        QString variedadMacho;
        QString anillaHembra;
        QString variedadHembra;
        Cifras cifras;
        Puestas::Calificacion calificacion;
    };
    // A variety, or a season.
    struct Grupo {
        QString nombre;
        Cifras cifras;
    };
    struct Mes {
        int anyo = 0;
        int mes = 0; // 1 to 12
        int puestas = 0;
        int huevos = 0;
    };

    Sesion sesion;
    QList<FilaPareja> parejas; // in the register's order
    Cifras temporada;          // this season's pairs added up
    QList<Mes> meses;          // months with layings, in order
    Mes sinFecha;              // dated clutches whose date reads as no date
    QList<Grupo> anyos;        // every season stored, in year order

    // This season from its pairs; the seasons side by side are left empty.
    static Estadisticas deTemporada(const Sesion& sesion, const QList<Pareja>& parejas);
    // Every season of a breeder in an aviary, from the source's bulk read.
    static QList<Grupo> deTemporadas(const QString& criador, const QString& aviario, SeasonSource& fuente);
    // Both. Throws what the source throws.
    static Estadisticas leer(const Sesion& sesion, SeasonSource& fuente);

    QList<Grupo> porVariedad(Segun segun) const;

    TablaEstadistica tablaDeParejas() const;
    TablaEstadistica tablaPorVariedad(Segun segun) const;
    TablaEstadistica tablaDeAnyos() const;
    TablaEstadistica tablaDeMeses() const;

    // The name of a month ("marzo") and of the variety grouping ("del macho").
    static QString nombreDeMes(int mes);
    static QString nombreDeSegun(Segun segun);
    // What a pair without a variety is grouped under.
    static QString sinVariedad();
};

} // namespace torvel
