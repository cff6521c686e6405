#include "domain/PedigreeWalk.h"

#include <cstddef>

namespace torvel::PedigreeWalk {

namespace {

struct Frame {
    int bird;
    int next; // 0: the father is next, 1: the mother, 2: both done
};

// Of the links of the loop that the path closes by going from its last bird
// to parent, the link most likely typed wrong: one to a parent registered
// after its young (a higher id), the young of lowest id among such links;
// else the closing link itself.
LoopLink loopLink(const Pedigree& p, const std::vector<Frame>& path, int parent)
{
    std::size_t first = path.size() - 1;
    while (path[first].bird != parent)
        --first;
    LoopLink chosen{path.back().bird, parent};
    bool found = false;
    for (std::size_t i = first; i < path.size(); ++i) {
        const int child = path[i].bird;
        const int up = i + 1 < path.size() ? path[i + 1].bird : parent;
        if (p.ids[up] > p.ids[child] && (!found || p.ids[child] < p.ids[chosen.bird])) {
            chosen = {child, up};
            found = true;
        }
    }
    return chosen;
}

} // namespace

Walk walk(const Pedigree& p, const std::vector<int>& roots)
{
    enum : char { fresh, onPath, finished };
    std::vector<char> state(static_cast<std::size_t>(p.size()), fresh);
    std::vector<char> closes(static_cast<std::size_t>(p.size()), 0); // a loop was found through it
    std::vector<Frame> path;
    Walk walk;
    walk.postOrder.reserve(static_cast<std::size_t>(p.size()));
    for (const int root : roots) {
        if (root == unknown || state[root] != fresh)
            continue;
        state[root] = onPath;
        path.push_back({root, 0});
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.next == 2) {
                state[top.bird] = finished;
                walk.postOrder.push_back(top.bird);
                path.pop_back();
                continue;
            }
            const int parent = top.next == 0 ? p.sire[top.bird] : p.dam[top.bird];
            ++top.next;
            if (parent == unknown)
                continue;
            if (state[parent] == fresh) {
                state[parent] = onPath;
                path.push_back({parent, 0}); // top is not used after this
            } else if (state[parent] == onPath) {
                // Its loop is sought once: many links into one bird (a mass
                // of typing errors) must not cost a pass each.
                walk.loops.push_back(closes[parent] ? LoopLink{top.bird, parent} : loopLink(p, path, parent));
                closes[parent] = 1;
            }
        }
    }
    return walk;
}

} // namespace torvel::PedigreeWalk
