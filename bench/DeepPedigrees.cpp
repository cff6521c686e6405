/*
 * Builds the benchmark data directory. It creates every schema file, then fills three of them,
 * each in a single transaction with synchronous writes off: the breeders, one variety and the
 * birds. Birds are written generation by generation, and each bird's id is kept in a pool by
 * generation, breeder and sex. A parent is drawn from those pools with a seeded Random, so every
 * parent exists before its young.
 */
#include "DeepPedigrees.h"

#include "torvel-datos/Random.h"
#include "torvel-datos/TableWriter.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QVariantList>
#include <array>
#include <functional>
#include <algorithm>
#include <vector>

namespace torvel::bench {

namespace {

// Values stored in EsMacho; the bred pools index the sexes differently, 0 for males and 1 for
// females.
constexpr int male = -1;
constexpr int female = 0;

void fill(const QString& path, const std::function<void(Database&)>& write)
{
    auto db = Database::open(path);
    // With sync off and one BEGIN/COMMIT around all inserts, the rows are not flushed to disk one
    // by one.
    db->exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db->exec(QStringLiteral("BEGIN"));
    write(*db);
    db->exec(QStringLiteral("COMMIT"));
}

QString licence(int breeder)
{
    // Zero-padded to four digits: licence(0) is C-0001 and licence(41) is C-0042.
    return QStringLiteral("C-%1").arg(breeder + 1, 4, 10, QLatin1Char('0'));
}

} // namespace

void DeepPedigrees::make(const QString& dir) const
{
    // Every file of the schema is created, though only three of them get rows.
    for (const QString& file : Schema::fileNames())
        Schema::createFile(dir, file);

    fill(dir + QStringLiteral("/") + Schema::criadoresFile, [&](Database& db) {
        datos::TableWriter out(db, QStringLiteral("Criadores"),
                               {QStringLiteral("Licencia"), QStringLiteral("Nombre"), QStringLiteral("Apellidos")});
        for (int b = 0; b < breeders; ++b)
            out.insert({licence(b), QStringLiteral("Nombre %1").arg(b + 1), QStringLiteral("Apellidos %1").arg(b + 1)});
    });
    fill(dir + QStringLiteral("/") + Schema::variedadFile, [&](Database& db) {
        datos::TableWriter out(db, QStringLiteral("Variedades"), {QStringLiteral("Variedad")});
        out.insert({QStringLiteral("Verde")});
    });

    fill(dir + QStringLiteral("/") + Schema::parejasFile, [&](Database& db) {
        datos::TableWriter out(db, QStringLiteral("pajaros"),
                               {QStringLiteral("Criador"), QStringLiteral("Anilla"), QStringLiteral("Anyo"),
                                QStringLiteral("Variedad"), QStringLiteral("EsMacho"), QStringLiteral("As_macho"),
                                QStringLiteral("As_hembra")});
        // A fixed seed, so each run draws the same sequence and gives the same parents.
        datos::Random rng(0x4445'4550'5045'4449ULL, 7);
        // The ids of each generation by breeder and sex: [generation][breeder][sex].
        std::vector<std::vector<std::array<std::vector<qint64>, 2>>> bred(
            static_cast<std::size_t>(generations),
            std::vector<std::array<std::vector<qint64>, 2>>(static_cast<std::size_t>(breeders)));
        // Starts one generation back, or two with 25% chance from generation 2 on, in the bird's
        // own breeder's line unless boughtPercent picks a random one, then walks back until a pool
        // is not empty. For example, g=5 and breeder 3 try bred[4][3] and then bred[3][3]; 0 means
        // no parent found.
        const auto parent = [&](int generation, int breeder, int sex) -> qint64 {
            // Mostly of the generation before, else of the one before that.
            int from = generation - (rng.percent(75) || generation < 2 ? 1 : 2);
            const int line = rng.percent(boughtPercent) ? rng.below(breeders) : breeder;
            for (; from >= 0; --from) {
                const auto& pool = bred[static_cast<std::size_t>(from)][static_cast<std::size_t>(line)][sex];
                if (!pool.empty())
                    return pool[static_cast<std::size_t>(rng.below(static_cast<int>(pool.size())))];
            }
            return 0;
        };
        int made = 0;
        for (int g = 0; g < generations; ++g) {
            // Spreads what is left over the generations left, so the total is exact: 10 birds over
            // 3 generations give 3, 3 and 4.
            const int inGeneration = (birds - made) / (generations - g);
            // Ring numbers restart at 1 for each breeder every generation; the year 2000+g keeps
            // them apart.
            std::vector<int> rings(static_cast<std::size_t>(breeders), 0);
            for (int i = 0; i < inGeneration; ++i, ++made) {
                // Consecutive pairs go to one breeder, male then female: i=0,1 to breeder 0 and
                // i=2,3 to breeder 1, wrapping every 2×breeders birds.
                const int breeder = i / 2 % breeders;
                const int sex = i % 2 == 0 ? male : female;
                // Founders get 0 for both parents; later birds take their father from pool 0 and
                // their mother from pool 1.
                const qint64 father = g == 0 ? 0 : parent(g, breeder, 0);
                const qint64 mother = g == 0 ? 0 : parent(g, breeder, 1);
                const qint64 id = out.insert({licence(breeder), QString::number(++rings[static_cast<std::size_t>(breeder)]),
                                              QString::number(2000 + g), QStringLiteral("Verde"), sex, father, mother});
                bred[static_cast<std::size_t>(g)][static_cast<std::size_t>(breeder)][sex == male ? 0 : 1].push_back(id);
            }
        }
    });
}

} // namespace torvel::bench
