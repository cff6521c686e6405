#pragma once

#include "domain/Pajaro.h"
#include "domain/Pareja.h"

#include <QStringList>
#include <functional>

namespace torvel {

// What the check of the records reads: every bird and every pair, each in
// one pass, and the keys of the keepers (breeders' licences, varieties).
// Implementations throw what their store throws.
class CheckSource {
public:
    virtual ~CheckSource() = default;

    // How many birds and pairs there are, for the progress of a long check.
    virtual qint64 cuantosPajaros() = 0;
    virtual qint64 cuantasParejas() = 0;

    // Every bird of pajaros, in increasing Id_pajaro (its notes may be left
    // out: the check does not read them).
    virtual void forEachBird(const std::function<void(const Pajaro&)>& bird) = 0;
    // Every pair of parejas, in increasing row key (Pareja::clave).
    virtual void forEachPair(const std::function<void(const Pareja&)>& pair) = 0;
    // Every licence of Criadores and every variety of Variedades, as stored.
    virtual QStringList licencias() = 0;
    virtual QStringList variedades() = 0;

    // What is read between begin and end is one snapshot of the birds and
    // the pairs, whatever other programs save meanwhile.
    virtual void beginReading() = 0;
    virtual void endReading() noexcept = 0;
};

} // namespace torvel
