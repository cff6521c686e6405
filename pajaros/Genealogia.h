#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace torvel {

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

// The walks of the genealogy tab, without widgets: the ancestry over four
// generations in heap order and the query of a bird's young.
class Genealogia {
public:
    static constexpr int Posiciones = 15;
    // Ancestor ids in heap order: 0 the bird, 2i+1 the father and 2i+2 the
    // mother of the bird at i.
    using Ids = std::array<qint32, Posiciones>;
    // Looks a bird up by its id; nothing when no record has it.
    using Buscar = std::function<std::optional<AveGenealogia>(qint64 id)>;

    // The order in which the ancestor positions are visited: depth first,
    // the father's side before the mother's.
    static const std::array<int, Posiciones - 1>& ordenVisita();

    // Fills ids (0, 1, 2 from the bird; the rest as the ancestors are found)
    // and returns the nodes in the order they are added. A position is
    // looked up only when its child was found, so there are at most 14
    // look-ups and 15 nodes, whatever the links.
    static QList<NodoGenealogia> ascendencia(const AveGenealogia& ave, qint64 id, Ids& ids,
                                             const Buscar& buscar);

    // The birds that appear more than once among the nodes of an ancestry
    // (a bird reached through both parents, or a loop): node key -> the
    // number of nodes of its bird. Nodes of a bird that appears once are not listed.
    static QHash<QString, int> repetidos(const QList<NodoGenealogia>& nodos, const Ids& ids);

    // The statement that selects the young of a bird, or an empty text when
    // no query is to be made: an undetermined sex (10), or a bird not saved
    // yet (no id).
    static QString consultaDescendencia(const QString& esMacho, const QString& id);

    // breeder|ring|year
    static QString texto(const AveGenealogia& ave);
    // The tree's image of a sex value: -1 gives 1, 0 (or empty) 2, 10 3, else 0.
    static int imagen(const QString& esMacho);
    // The number a text starts with (blanks skipped, an optional sign, the
    // digits); 0 when it starts with none.
    static qint64 numeroInicial(const QString& text);
    // A number as the descendants query writes it: a leading blank when it
    // is not negative.
    static QString numeroConSigno(qint64 value);
};

} // namespace torvel
