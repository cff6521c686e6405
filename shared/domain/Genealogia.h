#pragma once

#include "domain/Pajaro.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace torvel {

class BirdSource;

// A bird as the genealogy tree draws it: its identity, its sex value as
// text and the ids of its parents (0 when unknown).
struct AveGenealogia {
    QString criador;
    QString anilla;
    QString anyo;
    QString esMacho;
    qint64 asMacho = 0;
    qint64 asHembra = 0;
};

// One node of the tree: its key ("N0".."N14", "N-1"), the key of its parent
// (empty for the root), its text breeder|ring|year and its sex image.
struct NodoGenealogia {
    QString key;
    QString parentKey;
    QString text;
    int image = 0;
};

// One place of a bird's ancestry over four generations.
struct Antepasado {
    // Empty for an unknown ancestor: no link, a link to no bird, or one
    // above an unknown ancestor.
    std::optional<Pajaro> pajaro;
    // The places of the ancestry its bird takes (a bird reached through
    // both parents, or a loop); 0 for an unknown ancestor.
    int veces = 0;
    bool repetido() const { return veces > 1; }
};

// Which birds are a bird's young: those whose father it is, or whose mother.
struct Descendencia {
    Progenitor progenitor = Progenitor::Padre;
    qint64 id = 0;
};

// The walks of the genealogy: the ancestry over four generations in heap
// order, the ancestors that repeat, and a bird's young.
class Genealogia {
public:
    static constexpr int Posiciones = 15;
    // Ancestor ids in heap order: 0 the bird, 2i+1 the father and 2i+2 the
    // mother of the bird at i.
    using Ids = std::array<qint32, Posiciones>;
    // Looks a bird up by its id; nothing when no record has it.
    using Buscar = std::function<std::optional<AveGenealogia>(qint64 id)>;
    // A bird's ancestry in heap order, index 0 the bird itself.
    using Arbol = std::array<Antepasado, Posiciones>;

    // The order in which the ancestor positions are visited: depth first,
    // the father's side before the mother's.
    static const std::array<int, Posiciones - 1>& ordenVisita();

    // Fills ids (0, 1, 2 from the bird; the rest as the ancestors are found)
    // and returns the nodes in the order they are added. A position is
    // looked up only when its child was found, so there are at most 14
    // look-ups and 15 nodes, whatever the links.
    static QList<NodoGenealogia> ascendencia(const AveGenealogia& ave, qint64 id, Ids& ids,
                                             const Buscar& buscar);
    // The same, the ancestors looked up by id in the birds.
    static QList<NodoGenealogia> ascendencia(const AveGenealogia& ave, qint64 id, Ids& ids, BirdSource& pajaros);

    // The ancestry of a bird as the tree finds it, with the birds found and
    // the repeated ones counted.
    static Arbol arbol(const Pajaro& pajaro, BirdSource& pajaros);

    // The generations above a bird that its pedigree certificate shows:
    // parents, grandparents, great-grandparents, great-great-grandparents.
    static constexpr int GeneracionesPedigri = 4;
    // The places of a pedigree of that many generations, the bird included.
    static constexpr int posiciones(int generaciones) { return (2 << generaciones) - 1; }
    // A bird's ancestry over `generaciones` generations above it, in heap
    // order (index 0 the bird itself), by the rules of the tree: a place is
    // looked up only when its child was found, an unknown or missing parent
    // leaves its place and those above it empty, and each known place
    // counts the places its bird takes. Each bird is read once.
    static QList<Antepasado> pedigri(const Pajaro& pajaro, BirdSource& pajaros,
                                     int generaciones = GeneracionesPedigri);

    // The birds that appear more than once among the nodes of an ancestry
    // (a bird reached through both parents, or a loop): node key -> the
    // number of nodes of its bird. Nodes of a bird that appears once are not listed.
    static QHash<QString, int> repetidos(const QList<NodoGenealogia>& nodos, const Ids& ids);

    // Whose young a bird's are, from its sex value and id as texts: a male's
    // by their father, any other's by their mother. None for an
    // undetermined sex (10), or a bird not saved yet (no id).
    static std::optional<Descendencia> descendencia(const QString& esMacho, const QString& id);
    // The young, in the order of their ids.
    static QList<Pajaro> crias(const Descendencia& descendencia, BirdSource& pajaros);

    // The tree's view of a bird of the register.
    static AveGenealogia ave(const Pajaro& pajaro);
    // breeder|ring|year
    static QString texto(const AveGenealogia& ave);
    // The tree's image of a sex value: -1 gives 1, 0 (or empty) 2, 10 3, else 0.
    static int imagen(const QString& esMacho);
    // The number a text starts with (blanks skipped, an optional sign, the
    // digits); 0 when it starts with none.
    static qint64 numeroInicial(const QString& text);
};

} // namespace torvel
