#pragma once

#include "domain/Pareja.h"
#include "domain/Sesion.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <functional>

namespace torvel {

// A pair's year and clutches as stored, in UTF-8; the bytes are valid only
// while the call that hands them over runs.
struct ParejaUtf8 {
    QByteArrayView anyo;
    Puestas::PuestasUtf8 puestas;
};

// Where the pairs of parejas are read from.
class SeasonSource {
public:
    virtual ~SeasonSource() = default;

    // The pairs of a season, in the order of the register: by pair number,
    // then as they were stored.
    virtual QList<Pareja> parejas(const Sesion& sesion) = 0;
    // The years with pairs of a breeder in an aviary (compared letter case
    // ignored), each as stored, in text order.
    virtual QStringList anyos(const QString& criador, const QString& aviario) = 0;
    // The aviaries with pairs of a breeder (compared letter case ignored),
    // each as stored, in text order.
    virtual QStringList aviarios(const QString& criador) = 0;
    // The year and the clutches of every pair of a breeder in an aviary
    // (compared letter case ignored), every season, handed to `cada` one
    // pair at a time in no given order: what adds many seasons up reads no
    // more than that.
    virtual void puestasDeTemporadas(const QString& criador, const QString& aviario,
                                     const std::function<void(const ParejaUtf8&)>& cada) = 0;
};

} // namespace torvel
