#include "store/Consanguinidad.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <tuple>
#include <unordered_map>

// The methods:
// - Whole table: Meuwissen, T.H.E. and Luo, Z. (1992), "Computing inbreeding
//   coefficients in large populations", Genetics Selection Evolution 24,
//   305-313. Birds are taken with parents before young; the F of each is
//   the sum of L(i,j)^2 D(j) over its ancestors j, less 1, where L(i,j) is
//   the share of j's genes in i, spread from i upwards half to each parent
//   in order of youth, and D(j) = 1/2 - (F(sire) + F(dam))/4 (1 for a
//   founder, 3/4 - F(parent)/4 with one parent known). Full sibs that come
//   one after the other share the F of the first.
// - A pair: the same method over the pedigree of the two alone, for their
//   young; and Wright's path coefficients for the common ancestors: Wright,
//   S. (1922), "Coefficients of inbreeding and relationship", The American
//   Naturalist 56, 330-338: F = sum over the paths from the sire up to a
//   common ancestor A and down to the dam, through no bird twice, of
//   (1/2)^(n1+n2+1) (1 + F(A)). The paths through A that meet below A
//   belong to the lower meeting bird, so A's own weight is the weight of all
//   its path pairs less, for each common ancestor B below it, B's own weight
//   times the paths from B up to A squared.

namespace torvel {

namespace {

constexpr int unknown = -1;

// A pedigree in local indices: parents are indices too, or unknown.
struct Pedigree {
    std::vector<qint64> ids;
    std::vector<int> sire;
    std::vector<int> dam;
    int size() const { return static_cast<int>(ids.size()); }
};

// A link child -> parent that closes a loop (local indices).
struct LoopLink {
    int bird = unknown;
    int parent = unknown;
};

struct Walk {
    std::vector<int> postOrder; // every bird outside a loop after its parents
    std::vector<LoopLink> loops;
};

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

// Depth first over the parent links, the father before the mother, from
// each root in turn; without recursion, so no depth of pedigree can
// overflow the stack. A link to a bird still on the path closes a loop.
Walk walkParents(const Pedigree& p, const std::vector<int>& roots)
{
    enum : char { fresh, onPath, finished };
    std::vector<char> state(static_cast<std::size_t>(p.size()), fresh);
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
                walk.loops.push_back(loopLink(p, path, parent));
            }
        }
    }
    return walk;
}

// Meuwissen and Luo's method over birds ordered with parents before young;
// sire and dam are positions in that order, or unknown.
std::vector<double> meuwissenLuo(const std::vector<int>& sire, const std::vector<int>& dam,
                                 const Consanguinidad::Progress& progress)
{
    const int n = static_cast<int>(sire.size());
    std::vector<double> F(static_cast<std::size_t>(n), 0.0);
    std::vector<double> D(static_cast<std::size_t>(n), 0.0);
    std::vector<double> L(static_cast<std::size_t>(n), 0.0);
    std::vector<int> heap; // the ancestors still to visit, youngest on top
    const auto inbreeding = [&](int k) { return k == unknown ? -1.0 : F[k]; };
    const auto add = [&](int parent, double share) {
        if (L[parent] == 0.0) {
            heap.push_back(parent);
            std::push_heap(heap.begin(), heap.end());
        }
        L[parent] += share;
    };
    for (int i = 0; i < n; ++i) {
        const int s = sire[i];
        const int d = dam[i];
        D[i] = 0.5 - 0.25 * (inbreeding(s) + inbreeding(d));
        if (s == unknown || d == unknown) {
            F[i] = 0.0;
        } else if (i > 0 && s == sire[i - 1] && d == dam[i - 1]) {
            F[i] = F[i - 1];
        } else {
            double sum = 0.0;
            L[i] = 1.0;
            for (int j = i;;) {
                const double half = 0.5 * L[j];
                if (sire[j] != unknown)
                    add(sire[j], half);
                if (dam[j] != unknown)
                    add(dam[j], half);
                sum += L[j] * L[j] * D[j];
                L[j] = 0.0;
                if (heap.empty())
                    break;
                std::pop_heap(heap.begin(), heap.end());
                j = heap.back();
                heap.pop_back();
            }
            // Rounding may leave a hair below zero where F is 0.
            F[i] = std::max(0.0, sum - 1.0);
        }
        if (progress && (i & 0x3fff) == 0x3fff)
            progress(i + 1, n);
    }
    if (progress)
        progress(n, n);
    return F;
}

// One read transaction around the look-ups of a computation, unless the
// connection is inside one already: the pedigree read is one snapshot, and
// SQLite takes its read lock once.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db) : db_(db), own_(sqlite3_get_autocommit(db.handle()) != 0)
    {
        if (own_)
            db_.exec(QStringLiteral("BEGIN"));
    }
    ~ReadTransaction()
    {
        if (own_)
            sqlite3_exec(db_.handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool own_;
};

const QString parentsSql = QStringLiteral("SELECT As_macho, As_hembra FROM pajaros WHERE Id_pajaro = ?");
const QString identitySql = QStringLiteral("SELECT Criador, Anilla, Anyo FROM pajaros WHERE Id_pajaro = ?");

QString readIdentity(Statement& statement, qint64 id)
{
    statement.bind({id});
    if (!statement.step())
        return QString();
    const QString text = Consanguinidad::identityText(statement.column(0).toString(),
                                                      statement.column(1).toString(),
                                                      statement.column(2).toString());
    statement.reset();
    return text;
}

Consanguinidad::Loop makeLoop(Statement& identity, qint64 bird, qint64 parent)
{
    Consanguinidad::Loop loop;
    loop.bird = bird;
    loop.parent = parent;
    loop.identity = readIdentity(identity, bird);
    loop.parentIdentity = readIdentity(identity, parent);
    return loop;
}

// Contributions below this are the rounding of sums near 1, not paths.
constexpr double negligible = 1e-15;

} // namespace

QString Consanguinidad::identityText(const QString& criador, const QString& anilla, const QString& anyo)
{
    return criador + QLatin1Char('|') + anilla + QLatin1Char('|') + anyo;
}

Consanguinidad::Consanguinidad(std::shared_ptr<Database> db)
    : db_(std::move(db)),
      parents_(std::make_unique<Statement>(*db_, parentsSql)),
      identity_(std::make_unique<Statement>(*db_, identitySql))
{
}

Consanguinidad::~Consanguinidad() = default;

QString Consanguinidad::identity(qint64 id)
{
    return readIdentity(*identity_, id);
}

Consanguinidad::Pair Consanguinidad::bird(qint64 id)
{
    qint64 father = 0;
    qint64 mother = 0;
    {
        ReadTransaction transaction(*db_);
        parents_->bind({id});
        if (!parents_->step()) {
            Pair none;
            none.coefficient = 0.0;
            return none;
        }
        father = parents_->columnInt64(0);
        mother = parents_->columnInt64(1);
        parents_->reset();
    }
    return pair(father, mother);
}

Consanguinidad::Pair Consanguinidad::pair(qint64 maleId, qint64 femaleId)
{
    ReadTransaction transaction(*db_);

    // The birds of the two pedigrees, each read once by its key.
    Pedigree p;
    std::vector<qint64> rawSire;
    std::vector<qint64> rawDam;
    std::unordered_map<qint64, int> local; // id -> index; unknown: names no bird
    const auto visit = [&](qint64 id) -> int {
        if (id <= 0)
            return unknown;
        const auto [it, added] = local.try_emplace(id, unknown);
        if (!added)
            return it->second;
        parents_->bind({id});
        if (!parents_->step())
            return unknown;
        rawSire.push_back(parents_->columnInt64(0));
        rawDam.push_back(parents_->columnInt64(1));
        parents_->reset();
        p.ids.push_back(id);
        p.sire.push_back(unknown);
        p.dam.push_back(unknown);
        return it->second = p.size() - 1;
    };
    const int male = visit(maleId);
    const int female = visit(femaleId);
    for (int k = 0; k < p.size(); ++k) {
        const int s = visit(rawSire[k]);
        const int d = visit(rawDam[k]);
        p.sire[k] = s;
        p.dam[k] = d;
    }

    Pair result;
    result.maleFound = male != unknown;
    result.femaleFound = female != unknown;
    const Walk walk = walkParents(p, {male, female});
    if (!walk.loops.empty()) {
        const LoopLink& link = walk.loops.front();
        result.loop = makeLoop(*identity_, p.ids[link.bird], p.ids[link.parent]);
        return result;
    }
    if (male == unknown || female == unknown) {
        result.coefficient = 0.0;
        return result;
    }

    // Positions: parents before young; the young of the pair last.
    const int n = p.size();
    std::vector<int> position(static_cast<std::size_t>(n));
    for (int q = 0; q < n; ++q)
        position[walk.postOrder[q]] = q;
    std::vector<int> sire(static_cast<std::size_t>(n) + 1);
    std::vector<int> dam(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k < n; ++k) {
        sire[position[k]] = p.sire[k] == unknown ? unknown : position[p.sire[k]];
        dam[position[k]] = p.dam[k] == unknown ? unknown : position[p.dam[k]];
    }
    const int pm = position[male];
    const int pf = position[female];
    sire[n] = pm;
    dam[n] = pf;
    const std::vector<double> F = meuwissenLuo(sire, dam, {});
    result.coefficient = F[n];

    // Every path from the male up to q weighs (1/2)^length; Lm[q] is their
    // sum (the share of q's genes in the male), Lf[q] the same for the female.
    std::vector<double> Lm(static_cast<std::size_t>(n), 0.0);
    std::vector<double> Lf(static_cast<std::size_t>(n), 0.0);
    Lm[pm] = 1.0;
    Lf[pf] = 1.0;
    for (int q = n - 1; q >= 0; --q)
        for (const int up : {sire[q], dam[q]})
            if (up != unknown) {
                Lm[up] += 0.5 * Lm[q];
                Lf[up] += 0.5 * Lf[q];
            }

    // The common ancestors whose paths, all together, weigh anything at
    // all, youngest first. An ancestor's own paths weigh no more than all of
    // its paths, so those left out have nothing to show, and what they
    // would take from older ones is below rounding.
    const auto share = [&](int a, double weight) { return 0.5 * weight * (1.0 + F[a]); };
    std::vector<int> common;
    for (int q = n - 1; q >= 0; --q)
        if (share(q, Lm[q] * Lf[q]) > negligible)
            common.push_back(q);

    // G[q]: the paths from q up to the ancestor a, each weighing (1/2)^length.
    std::vector<double> G(static_cast<std::size_t>(n), 0.0);
    std::vector<double> own(common.size(), 0.0); // the weight of a's own paths
    std::vector<int> listed;                      // in common
    for (std::size_t c = 0; c < common.size(); ++c) {
        const int a = common[c];
        G[a] = 1.0;
        for (int q = a + 1; q < n; ++q)
            G[q] = 0.5 * ((sire[q] >= a ? G[sire[q]] : 0.0) + (dam[q] >= a ? G[dam[q]] : 0.0));
        double weight = Lm[a] * Lf[a];
        for (std::size_t b = 0; b < c; ++b)
            weight -= own[b] * G[common[b]] * G[common[b]];
        own[c] = weight;
        if (share(a, weight) > negligible)
            listed.push_back(static_cast<int>(c));
    }

    // The generations at which each listed ancestor stands on either side:
    // the birds k generations above the male, k = 0, 1, 2...
    std::vector<int> listedAt(static_cast<std::size_t>(n), unknown);
    for (std::size_t i = 0; i < listed.size(); ++i)
        listedAt[common[listed[i]]] = static_cast<int>(i);
    std::vector<QList<int>> maleGenerations(listed.size());
    std::vector<QList<int>> femaleGenerations(listed.size());
    std::vector<int> seen(static_cast<std::size_t>(n), unknown);
    for (const auto& [start, out] : {std::pair{pm, &maleGenerations}, std::pair{pf, &femaleGenerations}}) {
        std::fill(seen.begin(), seen.end(), unknown);
        std::vector<int> layer{start};
        for (int k = 0; !layer.empty(); ++k) {
            std::vector<int> next;
            for (const int q : layer) {
                if (listedAt[q] != unknown)
                    (*out)[listedAt[q]] << k;
                for (const int up : {sire[q], dam[q]})
                    if (up != unknown && seen[up] != k + 1) {
                        seen[up] = k + 1;
                        next.push_back(up);
                    }
            }
            layer.swap(next);
        }
    }

    for (std::size_t i = 0; i < listed.size(); ++i) {
        const int a = common[listed[i]];
        CommonAncestor ancestor;
        ancestor.id = p.ids[walk.postOrder[a]];
        ancestor.identity = identity(ancestor.id);
        ancestor.maleGenerations = maleGenerations[i];
        ancestor.femaleGenerations = femaleGenerations[i];
        ancestor.inbreeding = F[a];
        ancestor.contribution = share(a, own[listed[i]]);
        result.commonAncestors << ancestor;
    }
    std::sort(result.commonAncestors.begin(), result.commonAncestors.end(),
              [](const CommonAncestor& x, const CommonAncestor& y) {
                  return std::tie(y.contribution, x.id) < std::tie(x.contribution, y.id);
              });
    return result;
}

Consanguinidad::Table Consanguinidad::table(Database& db, const Progress& progress)
{
    ReadTransaction transaction(db);
    Pedigree p;
    std::vector<qint64> rawSire;
    std::vector<qint64> rawDam;
    {
        Statement all(db, QStringLiteral("SELECT Id_pajaro, As_macho, As_hembra FROM pajaros ORDER BY Id_pajaro"));
        while (all.step()) {
            p.ids.push_back(all.columnInt64(0));
            rawSire.push_back(all.columnInt64(1));
            rawDam.push_back(all.columnInt64(2));
        }
    }
    const int n = p.size();
    const auto indexOf = [&](qint64 id) {
        const auto it = std::lower_bound(p.ids.begin(), p.ids.end(), id);
        return id > 0 && it != p.ids.end() && *it == id ? static_cast<int>(it - p.ids.begin()) : unknown;
    };
    p.sire.resize(static_cast<std::size_t>(n));
    p.dam.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        p.sire[k] = indexOf(rawSire[k]);
        p.dam[k] = indexOf(rawDam[k]);
    }
    rawSire = {};
    rawDam = {};

    std::vector<int> roots(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        roots[k] = k;
    const Walk walk = walkParents(p, roots);

    // The birds of a loop and every descendant of them have no F.
    std::vector<char> undefined(static_cast<std::size_t>(n), 0);
    if (!walk.loops.empty()) {
        std::vector<int> first(static_cast<std::size_t>(n) + 1, 0); // young of k: young[first[k]..first[k+1])
        for (int k = 0; k < n; ++k)
            for (const int up : {p.sire[k], p.dam[k]})
                if (up != unknown)
                    ++first[up + 1];
        for (int k = 0; k < n; ++k)
            first[k + 1] += first[k];
        std::vector<int> young(static_cast<std::size_t>(first[n]));
        std::vector<int> fill(first.begin(), first.end() - 1);
        for (int k = 0; k < n; ++k)
            for (const int up : {p.sire[k], p.dam[k]})
                if (up != unknown)
                    young[fill[up]++] = k;
        std::vector<int> queue;
        for (const LoopLink& link : walk.loops)
            if (!undefined[link.bird]) {
                undefined[link.bird] = 1;
                queue.push_back(link.bird);
            }
        while (!queue.empty()) {
            const int k = queue.back();
            queue.pop_back();
            for (int y = first[k]; y < first[k + 1]; ++y)
                if (!undefined[young[y]]) {
                    undefined[young[y]] = 1;
                    queue.push_back(young[y]);
                }
        }
    }

    // Order: by generation above the founders, then by parents, so that
    // parents come first and full sibs stand together.
    std::vector<int> level(static_cast<std::size_t>(n), 0);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(n));
    for (const int k : walk.postOrder) {
        if (undefined[k])
            continue;
        for (const int up : {p.sire[k], p.dam[k]})
            if (up != unknown)
                level[k] = std::max(level[k], level[up] + 1);
        order.push_back(k);
    }
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return std::tie(level[x], p.sire[x], p.dam[x], x) < std::tie(level[y], p.sire[y], p.dam[y], y);
    });
    std::vector<int> position(static_cast<std::size_t>(n), unknown);
    for (int q = 0; q < static_cast<int>(order.size()); ++q)
        position[order[q]] = q;
    std::vector<int> sire(order.size());
    std::vector<int> dam(order.size());
    for (std::size_t q = 0; q < order.size(); ++q) {
        const int k = order[q];
        sire[q] = p.sire[k] == unknown ? unknown : position[p.sire[k]];
        dam[q] = p.dam[k] == unknown ? unknown : position[p.dam[k]];
    }
    const std::vector<double> F = meuwissenLuo(sire, dam, progress);

    Table table;
    table.birds.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        table.birds[k].id = p.ids[k];
        if (!undefined[k])
            table.birds[k].coefficient = F[position[k]];
    }
    Statement identity(db, identitySql);
    std::vector<LoopLink> links = walk.loops;
    std::sort(links.begin(), links.end(), [](const LoopLink& x, const LoopLink& y) {
        return std::tie(x.bird, x.parent) < std::tie(y.bird, y.parent);
    });
    links.erase(std::unique(links.begin(), links.end(),
                            [](const LoopLink& x, const LoopLink& y) { return x.bird == y.bird && x.parent == y.parent; }),
                links.end());
    for (const LoopLink& link : links)
        table.loops << makeLoop(identity, p.ids[link.bird], p.ids[link.parent]);
    return table;
}

} // namespace torvel
