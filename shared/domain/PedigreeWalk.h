#pragma once

#include <QtGlobal>

#include <vector>

namespace torvel::PedigreeWalk {

// A pedigree in local indices 0 .. size-1: ids[k] is the Id_pajaro of bird
// k, sire[k] and dam[k] the indices of its parents, or unknown.
constexpr int unknown = -1;

struct Pedigree {
    std::vector<qint64> ids;
    std::vector<int> sire;
    std::vector<int> dam;
    int size() const { return static_cast<int>(ids.size()); }
};

// A link child -> parent that closes a loop: the parent descends from the
// child (a bird recorded as its own parent names itself).
struct LoopLink {
    int bird = unknown;
    int parent = unknown;
};

struct Walk {
    std::vector<int> postOrder; // every bird reached outside a loop, after its parents
    std::vector<LoopLink> loops;
};

// Depth first over the parent links, the father before the mother, from
// each root in turn (unknown roots are passed over); without recursion, so
// no depth of pedigree can overflow the stack. A link to a bird still on
// the path closes a loop; of the links of that loop, the one named is the
// link most likely typed wrong: to a parent registered after its young (a
// higher id), the young of lowest id among such links, else the closing
// link itself. A loop is sought once per bird it closes on.
Walk walk(const Pedigree& pedigree, const std::vector<int>& roots);

} // namespace torvel::PedigreeWalk
