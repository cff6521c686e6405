/*
 * Walks a bird's ancestry in heap order. ascendencia builds the tree's nodes and fills the id
 * array, looking a place up only after its child was found; arbol turns those nodes into birds per
 * place with repeat counts, and pedigri does a deeper walk reading each bird once through a cache.
 * repetidos counts ids shared between nodes, and numeroInicial reads sex and id texts as the tree
 * needs them.
 */
#include "domain/Genealogia.h"

#include "domain/BirdSource.h"

#include <limits>

namespace torvel {

namespace {

qint32 comoId(qint64 value)
{
    // An id that does not fit 32 bits becomes 0, an unknown parent, and is never looked up.
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return 0;
    return static_cast<qint32>(value);
}

QString clave(int index)
{
    // Index 5 gives "N5"; arbol and repetidos read the index back with mid(1).
    return QStringLiteral("N") + QString::number(index);
}

} // namespace

const std::array<int, Genealogia::Posiciones - 1>& Genealogia::ordenVisita()
{
    // Each index follows its child (i-1)/2: after the father 1 come 3, 7 and 8, his line, before
    // his mother 4.
    static const std::array<int, Posiciones - 1> orden = {1, 3, 7, 8, 4, 9, 10, 2, 5, 11, 12, 6, 13, 14};
    return orden;
}

QList<NodoGenealogia> Genealogia::ascendencia(const AveGenealogia& ave, qint64 id, Ids& ids,
                                              const Buscar& buscar)
{
    ids[0] = comoId(id);
    ids[1] = comoId(ave.asMacho);
    ids[2] = comoId(ave.asHembra);

    QList<NodoGenealogia> nodos;
    nodos.append({clave(0), QString(), texto(ave), imagen(ave.esMacho)});

    std::array<bool, Posiciones> encontrado{};
    encontrado[0] = true;
    for (int i : ordenVisita()) {
        // The child of place i is (i-1)/2: places 9 and 10 are the parents of place 4.
        const int hijo = (i - 1) / 2;
        if (!encontrado[hijo] || ids[i] == 0)
            continue;
        const std::optional<AveGenealogia> antepasado = buscar(ids[i]);
        if (!antepasado)
            continue;
        encontrado[i] = true;
        nodos.append({clave(i), clave(hijo), texto(*antepasado), imagen(antepasado->esMacho)});
        // The great-grandparents do not read their own parents.
        if (i <= 6) {
            ids[2 * i + 1] = comoId(antepasado->asMacho);
            ids[2 * i + 2] = comoId(antepasado->asHembra);
        }
    }
    return nodos;
}

QList<NodoGenealogia> Genealogia::ascendencia(const AveGenealogia& ave, qint64 id, Ids& ids, BirdSource& pajaros)
{
    return ascendencia(ave, id, ids, [&pajaros](qint64 buscado) -> std::optional<AveGenealogia> {
        const std::optional<Pajaro> encontrado = pajaros.pajaro(buscado);
        if (!encontrado)
            return std::nullopt;
        return Genealogia::ave(*encontrado);
    });
}

Genealogia::Arbol Genealogia::arbol(const Pajaro& pajaro, BirdSource& pajaros)
{
    // Keeps each bird found by id so the tree's places are filled without reading them again.
    QHash<qint64, Pajaro> leidos;
    const Buscar buscar = [&](qint64 id) -> std::optional<AveGenealogia> {
        const std::optional<Pajaro> encontrado = pajaros.pajaro(id);
        if (!encontrado)
            return std::nullopt;
        leidos.insert(id, *encontrado);
        return Genealogia::ave(*encontrado);
    };
    Ids ids{};
    const QList<NodoGenealogia> nodos = ascendencia(ave(pajaro), pajaro.id, ids, buscar);
    const QHash<QString, int> repetidos = Genealogia::repetidos(nodos, ids);
    Arbol arbol;
    for (const NodoGenealogia& n : nodos) {
        const int i = n.key.mid(1).toInt();
        // Every node after the root was added after a lookup that stored its bird, so its id is in
        // leidos.
        arbol[i].pajaro = i == 0 ? pajaro : leidos.value(ids[i]);
        // Places the walk never reached keep an empty Antepasado with veces 0.
        arbol[i].veces = repetidos.value(n.key, 1);
    }
    return arbol;
}

QList<Antepasado> Genealogia::pedigri(const Pajaro& pajaro, BirdSource& pajaros, int generaciones)
{
    // Generations are held to 0..10; the default 4 gives (2<<4)-1 = 31 places, 10 gives 2047.
    const int total = posiciones(qBound(0, generaciones, 10));
    QList<Antepasado> lugares(total);
    QHash<qint64, std::optional<Pajaro>> leidos;
    lugares[0].pajaro = pajaro;
    // A parent's place is always after its child's: one pass in heap order
    // sees every child before its parents.
    for (int i = 1; i < total; ++i) {
        const std::optional<Pajaro>& hijo = lugares[(i - 1) / 2].pajaro;
        if (!hijo)
            continue;
        // Odd places are fathers, even ones mothers: place 5 is the father of place 2.
        const qint64 id = i % 2 == 1 ? hijo->asMacho : hijo->asHembra;
        if (id <= 0)
            continue;
        auto leido = leidos.find(id);
        // Misses are cached too, so an id with no bird is read only once.
        if (leido == leidos.end())
            leido = leidos.insert(id, pajaros.pajaro(id));
        lugares[i].pajaro = *leido;
    }
    // A grandfather reached through both parents is counted in both places, so each gets 2.
    QHash<qint64, int> veces;
    for (const Antepasado& a : std::as_const(lugares))
        if (a.pajaro)
            ++veces[a.pajaro->id];
    for (Antepasado& a : lugares)
        a.veces = a.pajaro ? veces.value(a.pajaro->id) : 0;
    return lugares;
}

QHash<QString, int> Genealogia::repetidos(const QList<NodoGenealogia>& nodos, const Ids& ids)
{
    const auto idDe = [&ids](const NodoGenealogia& n) {
        const int i = n.key.mid(1).toInt();
        // A key outside 0..14, such as "N-1", maps to id 0 and is left out of the counts.
        return i >= 0 && i < Posiciones ? ids[i] : 0;
    };
    QHash<qint32, int> veces;
    for (const NodoGenealogia& n : nodos)
        if (idDe(n) != 0)
            ++veces[idDe(n)];
    QHash<QString, int> repetidos;
    for (const NodoGenealogia& n : nodos)
        if (veces.value(idDe(n)) > 1)
            repetidos.insert(n.key, veces.value(idDe(n)));
    return repetidos;
}

std::optional<Descendencia> Genealogia::descendencia(const QString& esMacho, const QString& id)
{
    const qint64 sexo = numeroInicial(esMacho);
    // Sex -1 gives young by the father; any other value but 10 gives young by the mother.
    if (sexo == 10 || id.trimmed().isEmpty())
        return std::nullopt;
    return Descendencia{sexo == -1 ? Progenitor::Padre : Progenitor::Madre, numeroInicial(id)};
}

QList<Pajaro> Genealogia::crias(const Descendencia& descendencia, BirdSource& pajaros)
{
    return pajaros.crias(descendencia.progenitor, descendencia.id);
}

AveGenealogia Genealogia::ave(const Pajaro& pajaro)
{
    // The sex number is written back as decimal text, which numeroInicial reads again in imagen.
    return {pajaro.criador, pajaro.anilla, pajaro.anyo, QString::number(pajaro.esMacho), pajaro.asMacho,
            pajaro.asHembra};
}

QString Genealogia::texto(const AveGenealogia& ave)
{
    return ave.criador + QLatin1Char('|') + ave.anilla + QLatin1Char('|') + ave.anyo;
}

int Genealogia::imagen(const QString& esMacho)
{
    switch (numeroInicial(esMacho)) {
    case -1: return 1;
    case 0: return 2;
    case 10: return 3;
    default: return 0;
    }
}

qint64 Genealogia::numeroInicial(const QString& text)
{
    // For example "  -12abc" gives -12, "x5" gives 0 and a lone "+" gives 0.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negativo = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negativo = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 valor = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        // Reading stops once the value passes this bound, so a very long digit run yields only its
        // leading digits.
        if (valor > std::numeric_limits<qint64>::max() / 10 - 10)
            break;
        valor = valor * 10 + (text.at(i).unicode() - '0');
    }
    return negativo ? -valor : valor;
}

} // namespace torvel
