#include "domain/Consanguinidad.h"

#include "domain/PedigreeWalk.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

// The methods:
// - Whole table: Meuwissen, T.H.E. and Luo, Z. (1992), "Computing inbreeding
//   coefficients in large populations", Genetics Selection Evolution 24,
//   305-313. Birds are taken with parents before young; the F of each is
//   the sum of L(i,j)^2 D(j) over its ancestors j, less 1, where L(i,j) is
//   the share of j's genes in i, spread from i upwards half to each parent,
//   young before old, and D(j) = 1/2 - (F(sire) + F(dam))/4 (1 for a
//   founder, 3/4 - F(parent)/4 with one parent known). Full sibs that come
//   one after the other share the F of the first.
// - A pair: the relationship matrix is L D L' (Henderson, C.R. (1976), "A
//   simple method for computing the inverse of a numerator relationship
//   matrix used in prediction of breeding values", Biometrics 32, 69-83),
//   so the F of the young, the kinship of male and female, is half the sum
//   over their common ancestors j of L(male,j) L(female,j) D(j). Only the
//   common ancestors' F are needed for it, by the method above over them
//   alone (the parents of a common ancestor are common ancestors too).
// - The common ancestors that make it: Wright, S. (1922), "Coefficients of
//   inbreeding and relationship", The American Naturalist 56, 330-338.
//   F = sum over the paths from the sire up to a common ancestor A and down
//   to the dam, through no bird twice, of (1/2)^(n1+n2+1) (1 + F(A)). Pairs
//   of paths that meet below A belong to the lowest bird where they meet,
//   so A's own weight is the weight of all its path pairs less, for each
//   common ancestor B below it, B's own weight times the paths from B up
//   to A squared.

namespace torvel {

namespace {

using PedigreeWalk::LoopLink;
using PedigreeWalk::Pedigree;
using PedigreeWalk::Walk;
using PedigreeWalk::unknown;

struct Inbreeding {
    std::vector<double> F;
    std::vector<double> D; // 1/2 - (F(sire) + F(dam))/4, -1 standing for an unknown parent's F
};

// Meuwissen and Luo's method over birds ordered with parents before young;
// sire and dam are positions in that order, or unknown. Where known holds
// a number, that is the bird's F already, and its ancestors are not traced.
Inbreeding meuwissenLuo(const std::vector<int>& sire, const std::vector<int>& dam,
                        const std::vector<double>& known, const Consanguinidad::Progress& progress)
{
    const int n = static_cast<int>(sire.size());
    Inbreeding result{std::vector<double>(static_cast<std::size_t>(n), 0.0),
                      std::vector<double>(static_cast<std::size_t>(n), 0.0)};
    std::vector<double>& F = result.F;
    std::vector<double>& D = result.D;
    std::vector<double> L(static_cast<std::size_t>(n), 0.0);
    // The ancestors still to visit, by generation above the founders: every
    // bird stands above its parents, so visiting from the highest down meets
    // each ancestor after all its young in the trace, without sorting.
    std::vector<int> level(static_cast<std::size_t>(n), 0);
    int highest = 0;
    for (int i = 0; i < n; ++i) {
        for (const int up : {sire[i], dam[i]})
            if (up != unknown)
                level[i] = std::max(level[i], level[up] + 1);
        highest = std::max(highest, level[i]);
    }
    std::vector<std::vector<int>> waiting(static_cast<std::size_t>(highest) + 1);
    const auto inbreeding = [&](int k) { return k == unknown ? -1.0 : F[k]; };
    const auto add = [&](int parent, double share) {
        if (L[parent] == 0.0)
            waiting[level[parent]].push_back(parent);
        L[parent] += share;
    };
    for (int i = 0; i < n; ++i) {
        const int s = sire[i];
        const int d = dam[i];
        D[i] = 0.5 - 0.25 * (inbreeding(s) + inbreeding(d));
        if (!known.empty() && !std::isnan(known[i])) {
            F[i] = known[i];
        } else if (s == unknown || d == unknown) {
            F[i] = 0.0;
        } else if (i > 0 && s == sire[i - 1] && d == dam[i - 1]) {
            F[i] = F[i - 1];
        } else {
            double sum = 0.0;
            waiting[level[i]].push_back(i);
            L[i] = 1.0;
            for (int lv = level[i]; lv >= 0; --lv) {
                // Only lower levels grow while this one is visited.
                for (const int j : waiting[lv]) {
                    const double half = 0.5 * L[j];
                    if (sire[j] != unknown)
                        add(sire[j], half);
                    if (dam[j] != unknown)
                        add(dam[j], half);
                    sum += L[j] * L[j] * D[j];
                    L[j] = 0.0;
                }
                waiting[lv].clear();
            }
            // Rounding may leave a hair below zero where F is 0.
            F[i] = std::max(0.0, sum - 1.0);
        }
        if (progress && (i & 0x3fff) == 0x3fff)
            progress(i + 1, n);
    }
    if (progress)
        progress(n, n);
    return result;
}

Consanguinidad::Loop makeLoop(PedigreeSource& source, qint64 bird, qint64 parent)
{
    Consanguinidad::Loop loop;
    loop.bird = bird;
    loop.parent = parent;
    loop.identity = source.identity(bird);
    loop.parentIdentity = source.identity(parent);
    return loop;
}

// Contributions below this are the rounding of sums near 1, not paths.
constexpr double negligible = 1e-15;

} // namespace

QString Consanguinidad::identityText(const QString& criador, const QString& anilla, const QString& anyo)
{
    return criador + QLatin1Char('|') + anilla + QLatin1Char('|') + anyo;
}

QString Consanguinidad::percentText(double f)
{
    const double hundredths = f * 100;
    QString text = QString::number(hundredths, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("0") && hundredths > 0)
        return QStringLiteral("menos de 0,0001 %");
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

QString Consanguinidad::loopReason(const Loop& loop)
{
    return QStringLiteral("sin calcular, ") + loop.identity + QStringLiteral(" cierra un bucle en la genealogía");
}

QString Consanguinidad::loopDetail(const Loop& loop)
{
    if (loop.bird == loop.parent)
        return loop.identity + QStringLiteral(" figura como su propio padre o madre");
    return loop.identity + QStringLiteral(" tiene por padre o madre a ") + loop.parentIdentity
         + QStringLiteral(", que desciende de él");
}

// What the look-ups found, kept between calls while the file is unchanged:
// browsing candidates asks again and again for the same lines.
struct Consanguinidad::Links {
    qint64 id = 0;
    bool found = false; // false: the id names no bird
    qint64 sire = 0;
    qint64 dam = 0;
    // The parents' own entries once looked up, so that a pedigree read
    // before is walked again from entry to entry, without a search each.
    bool parentsResolved = false;
    Links* sireLinks = nullptr;
    Links* damLinks = nullptr;
    // Its place in the pedigree of the computation under way (pass).
    quint32 pass = 0;
    int index = -1;
};

struct Consanguinidad::Cache {
    // Node-based: an entry stays where it is while others are added.
    std::unordered_map<qint64, Links> links;
    std::unordered_map<qint64, double> inbreeding;
    std::unordered_map<qint64, QString> identities;
    quint32 pass = 0; // counts the computations, wrapping round
    PedigreeSource::Version version{-1, -1};
};

Consanguinidad::Consanguinidad(std::shared_ptr<PedigreeSource> source)
    : source_(std::move(source)), cache_(std::make_unique<Cache>())
{
}

Consanguinidad::~Consanguinidad() = default;

QString Consanguinidad::identity(qint64 id)
{
    const auto [it, added] = cache_->identities.try_emplace(id);
    if (added)
        it->second = source_->identity(id);
    return it->second;
}

// Forgets what was read once the source's version has changed.
void Consanguinidad::checkCache()
{
    const PedigreeSource::Version version = source_->version();
    if (version != cache_->version) {
        cache_->links.clear();
        cache_->inbreeding.clear();
        cache_->identities.clear();
        cache_->version = version;
    }
}

Consanguinidad::Links& Consanguinidad::links(qint64 id)
{
    const auto [it, added] = cache_->links.try_emplace(id);
    if (added) {
        it->second.id = id;
        const PedigreeSource::Parents parents = source_->parents(id);
        it->second.found = parents.found;
        it->second.sire = parents.sire;
        it->second.dam = parents.dam;
    }
    return it->second;
}

Consanguinidad::Pair Consanguinidad::bird(qint64 id)
{
    qint64 father = 0;
    qint64 mother = 0;
    {
        const PedigreeSource::Reading reading(*source_);
        checkCache();
        const Links& found = links(id);
        if (!found.found) {
            Pair none;
            none.coefficient = 0.0;
            return none;
        }
        father = found.sire;
        mother = found.dam;
    }
    return pair(father, mother);
}

Consanguinidad::Pair Consanguinidad::pair(qint64 maleId, qint64 femaleId)
{
    const PedigreeSource::Reading reading(*source_);
    checkCache();

    // The birds of the two pedigrees, each looked up once by its key; the
    // entries of this pass know their place, so no bird is placed twice.
    Pedigree p;
    std::vector<Links*> entries;
    if (++cache_->pass == 0) {
        // Round again: no entry may keep a number the next passes will use.
        for (auto& [id, entry] : cache_->links)
            entry.pass = 0;
        cache_->pass = 1;
    }
    const quint32 pass = cache_->pass;
    const auto place = [&](Links* entry) -> int {
        if (!entry || !entry->found)
            return unknown;
        if (entry->pass != pass) {
            entry->pass = pass;
            entry->index = p.size();
            entries.push_back(entry);
            p.ids.push_back(entry->id);
            p.sire.push_back(unknown);
            p.dam.push_back(unknown);
        }
        return entry->index;
    };
    const int male = place(maleId > 0 ? &links(maleId) : nullptr);
    const int female = place(femaleId > 0 ? &links(femaleId) : nullptr);
    for (int k = 0; k < p.size(); ++k) {
        Links* entry = entries[static_cast<std::size_t>(k)];
        if (!entry->parentsResolved) {
            entry->sireLinks = entry->sire > 0 ? &links(entry->sire) : nullptr;
            entry->damLinks = entry->dam > 0 ? &links(entry->dam) : nullptr;
            entry->parentsResolved = true;
        }
        const int s = place(entry->sireLinks);
        const int d = place(entry->damLinks);
        p.sire[k] = s;
        p.dam[k] = d;
    }

    Pair result;
    result.maleFound = male != unknown;
    result.femaleFound = female != unknown;
    const Walk walk = PedigreeWalk::walk(p, {male, female});
    if (!walk.loops.empty()) {
        const LoopLink& link = walk.loops.front();
        result.loop = makeLoop(*source_, p.ids[link.bird], p.ids[link.parent]);
        return result;
    }
    if (male == unknown || female == unknown) {
        result.coefficient = 0.0;
        return result;
    }

    // Positions: parents before young.
    const int n = p.size();
    std::vector<int> position(static_cast<std::size_t>(n));
    for (int q = 0; q < n; ++q)
        position[walk.postOrder[q]] = q;
    std::vector<int> sire(static_cast<std::size_t>(n));
    std::vector<int> dam(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        sire[position[k]] = p.sire[k] == unknown ? unknown : position[p.sire[k]];
        dam[position[k]] = p.dam[k] == unknown ? unknown : position[p.dam[k]];
    }
    const int pm = position[male];
    const int pf = position[female];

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

    // The common ancestors (the male or the female among them); the
    // parents of a common ancestor are common ancestors too.
    std::vector<char> side(static_cast<std::size_t>(n), 0);
    for (const auto& [start, mark] : {std::pair{pm, 1}, std::pair{pf, 2}}) {
        std::vector<int> stack{start};
        while (!stack.empty()) {
            const int q = stack.back();
            stack.pop_back();
            if (side[q] & mark)
                continue;
            side[q] |= mark;
            for (const int up : {sire[q], dam[q]})
                if (up != unknown)
                    stack.push_back(up);
        }
    }
    // By generation above the founders, then by parents: full sibs stand
    // together and share one trace.
    std::vector<int> level(static_cast<std::size_t>(n), 0);
    std::vector<int> common; // positions
    for (int q = 0; q < n; ++q) {
        for (const int up : {sire[q], dam[q]})
            if (up != unknown)
                level[q] = std::max(level[q], level[up] + 1);
        if (side[q] == 3)
            common.push_back(q);
    }
    std::sort(common.begin(), common.end(), [&](int x, int y) {
        return std::tie(level[x], sire[x], dam[x], x) < std::tie(level[y], sire[y], dam[y], y);
    });
    std::vector<int> at(static_cast<std::size_t>(n), unknown);
    for (int i = 0; i < static_cast<int>(common.size()); ++i)
        at[common[i]] = i;
    const int c = static_cast<int>(common.size());
    std::vector<int> csire(static_cast<std::size_t>(c));
    std::vector<int> cdam(static_cast<std::size_t>(c));
    std::vector<double> known(static_cast<std::size_t>(c), std::nan(""));
    for (int i = 0; i < c; ++i) {
        const int q = common[i];
        csire[i] = sire[q] == unknown ? unknown : at[sire[q]];
        cdam[i] = dam[q] == unknown ? unknown : at[dam[q]];
        const auto cached = cache_->inbreeding.find(p.ids[walk.postOrder[q]]);
        if (cached != cache_->inbreeding.end())
            known[i] = cached->second;
    }
    // Their F, and the pair's: the kinship of the male and the female is
    // half the sum over the common ancestors j of Lm(j) Lf(j) D(j) (the
    // relationship matrix is L D L', as Meuwissen and Luo use it).
    const Inbreeding own = meuwissenLuo(csire, cdam, known, {});
    double kinship = 0.0;
    for (int i = 0; i < c; ++i) {
        kinship += Lm[common[i]] * Lf[common[i]] * own.D[i];
        cache_->inbreeding.emplace(p.ids[walk.postOrder[common[i]]], own.F[i]);
    }
    result.coefficient = std::max(0.0, 0.5 * kinship);

    // Wright's contributions, youngest ancestor first. All the path pairs
    // to a weigh Lm(a) Lf(a); those that meet below a belong to the lowest
    // bird B where they meet, whose own weight was found before a's, and
    // weigh B's own weight times the square of the paths from B up to a.
    // So each ancestor with a share of its own spreads its weight up to its
    // ancestors (taken[]) before the older ones are reached.
    const auto share = [&](int i, double weight) { return 0.5 * weight * (1.0 + own.F[i]); };
    std::vector<double> taken(static_cast<std::size_t>(c), 0.0);
    std::vector<double> G(static_cast<std::size_t>(c), 0.0); // paths from b up to j, (1/2)^length each
    std::vector<std::pair<int, double>> listed; // index in common, own weight
    for (int a = c - 1; a >= 0; --a) {
        const double weight = Lm[common[a]] * Lf[common[a]] - taken[a];
        if (share(a, weight) <= negligible)
            continue;
        listed.emplace_back(a, weight);
        G[a] = 1.0;
        for (int j = a; j >= 0; --j) {
            if (G[j] == 0.0)
                continue;
            if (j < a)
                taken[j] += weight * G[j] * G[j];
            for (const int up : {csire[j], cdam[j]})
                if (up != unknown)
                    G[up] += 0.5 * G[j];
            G[j] = 0.0;
        }
    }
    // The generations at which each listed ancestor stands on either side:
    // the birds k generations above the male, k = 0, 1, 2...
    std::vector<int> listedAt(static_cast<std::size_t>(n), unknown);
    for (std::size_t i = 0; i < listed.size(); ++i)
        listedAt[common[listed[i].first]] = static_cast<int>(i);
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
        const int a = listed[i].first;
        CommonAncestor ancestor;
        ancestor.id = p.ids[walk.postOrder[common[a]]];
        ancestor.identity = identity(ancestor.id);
        ancestor.maleGenerations = maleGenerations[i];
        ancestor.femaleGenerations = femaleGenerations[i];
        ancestor.inbreeding = own.F[a];
        ancestor.contribution = share(a, listed[i].second);
        result.commonAncestors << ancestor;
    }
    std::sort(result.commonAncestors.begin(), result.commonAncestors.end(),
              [](const CommonAncestor& x, const CommonAncestor& y) {
                  return std::tie(y.contribution, x.id) < std::tie(x.contribution, y.id);
              });
    return result;
}

Consanguinidad::Table Consanguinidad::table(PedigreeSource& source, const Progress& progress)
{
    const PedigreeSource::Reading reading(source);
    Pedigree p;
    std::vector<qint64> rawSire;
    std::vector<qint64> rawDam;
    source.forEachBird([&](qint64 id, qint64 sire, qint64 dam) {
        p.ids.push_back(id);
        rawSire.push_back(sire);
        rawDam.push_back(dam);
    });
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
    const Walk walk = PedigreeWalk::walk(p, roots);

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
    const std::vector<double> F = meuwissenLuo(sire, dam, {}, progress).F;

    Table table;
    table.birds.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        table.birds[k].id = p.ids[k];
        if (!undefined[k])
            table.birds[k].coefficient = F[position[k]];
    }
    std::vector<LoopLink> links = walk.loops;
    std::sort(links.begin(), links.end(), [](const LoopLink& x, const LoopLink& y) {
        return std::tie(x.bird, x.parent) < std::tie(y.bird, y.parent);
    });
    links.erase(std::unique(links.begin(), links.end(),
                            [](const LoopLink& x, const LoopLink& y) { return x.bird == y.bird && x.parent == y.parent; }),
                links.end());
    for (const LoopLink& link : links)
        table.loops << makeLoop(source, p.ids[link.bird], p.ids[link.parent]);
    return table;
}

} // namespace torvel
