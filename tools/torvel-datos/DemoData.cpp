/*
 * Generates demo data (aviaries, breeders, varieties, birds with pedigrees and two seasons of
 * pairs with clutches) and writes it into the three files a DataLocation creates. Generator::fill
 * plans the aviaries, breeders and pairs first, derives from the planned clutches how many birds
 * are adults and how many are young, then writes each file as location.create hands it over,
 * inside one bulk load committed per file. Birds are inserted oldest first (adults by year, then
 * each season's young), so a parent's id exists before its young are written. The counts of what
 * was written are gathered into a DemoSummary.
 */
#include "DemoData.h"

#include "DemoNames.h"
#include "Random.h"
#include "TableWriter.h"

#include "domain/Criador.h"
#include "domain/Puestas.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace torvel::datos {

QString DemoSummary::text() const
{
    return u"%1 aviarios, %2 criadores, %3 variedades, %4 pájaros (%5 pollos), %6 parejas, %7 puestas"_s
        .arg(aviarios).arg(criadores).arg(variedades).arg(pajaros).arg(pollos).arg(parejas).arg(puestas);
}

namespace {

using Breeder = Criador;

// A bird as the generator keeps it: breeder and variety are indexes into breeders_ and
// DemoNames::varieties(), and id is the key returned when it was inserted.
struct Bird {
    qint64 id = 0;
    int breeder = 0;
    QString anilla;
    int year = 0;
    int variety = 0;
    int sex = 0; // -1 male, 0 female, 10 undetermined
};

// One planned clutch; clear and lost are subtracted from eggs to give the ringed young.
struct Clutch {
    QDate date;
    int eggs = 0;
    int clear = 0;
    int lost = 0;
    // The young alive are the ones ringed: the pairs register expects as
    // many rings as eggs minus clear eggs minus young lost.
    int alive() const { return eggs - clear - lost; }
};

// session picks the breeder and the aviary (by modulo in makeSeason); number is written as both
// Jaula and Pareja.
struct PlannedPair {
    int season = 0;
    int session = 0;
    int number = 0;
    QVector<Clutch> clutches;
};

// The parejas table has this many groups of clutch fields; a pair plans at most four clutches, and
// the unused groups are written empty.
constexpr int maxClutches = 7;
// These are the values written to EsMacho; undetermined birds never enter the mating pools.
constexpr int male = -1;
constexpr int female = 0;
constexpr int undetermined = 10;

class Generator {
public:
    explicit Generator(DemoSizes sizes) : sizes_(sizes) {}

    // Planning must come before location.create, because the split of adults and young depends on
    // how many young the planned clutches ring.
    DemoSummary fill(const DataLocation& location)
    {
        makeAviaries();
        makeBreeders();
        planPairs();

        int young = 0;
        for (const PlannedPair& pair : plan_)
            for (const Clutch& clutch : pair.clutches)
                young += clutch.alive();
        // At least half the birds are adults with pedigrees; the rest are
        // the young of the seasons, as many as there are.
        const int total = std::max(0, sizes_.pajaros);
        // Example: 100 birds and 30 planned young give max(70, 50) = 70 adults and a budget of 30;
        // with 80 young it is max(20, 50) = 50 adults, so only 50 of the 80 young become bird
        // records.
        const int adults = std::min(total, std::max(total - young, (total + 1) / 2));
        youngBudget_ = total - adults;

        // The lambda runs once per file; the parejas branch needs only breeders_, aviaries_ and
        // plan_, all built above, so it does not depend on the criadores file being written first.
        location.create([&](const QString& file, const std::shared_ptr<Database>& data) {
            Database& db = *data;
            // Every insert of this file goes into the one bulk load, committed after the file's
            // tables are written.
            const auto load = db.bulkLoad();
            if (file == Schema::criadoresFile) {
                writeAviaries(db);
                writeBreeders(db);
            } else if (file == Schema::variedadFile) {
                TableWriter out(db, u"Variedades"_s, {u"Variedad"_s});
                for (const QString& v : DemoNames::varieties())
                    out.insert({v});
            } else if (file == Schema::parejasFile) {
                TableWriter birds(db, u"pajaros"_s,
                                  {u"Criador"_s, u"Anilla"_s, u"Anyo"_s, u"Variedad"_s, u"EsMacho"_s,
                                   u"Observaciones"_s, u"As_macho"_s, u"As_hembra"_s});
                TableWriter pairs(db, u"parejas"_s, pairFields());
                // Adults come first and seasons run in ascending order, so makePools for a season
                // sees the adults and the sexed young of earlier seasons.
                makeAdults(birds, adults);
                for (int season = DemoData::firstSeason; season <= DemoData::lastSeason; ++season)
                    makeSeason(pairs, birds, season);
            }
            load->commit();
        });

        // Filled after writing; pollos and puestas were already counted by makeSeason as rows were
        // written.
        summary_.aviarios = static_cast<int>(aviaries_.size());
        summary_.criadores = static_cast<int>(breeders_.size());
        summary_.variedades = static_cast<int>(DemoNames::varieties().size());
        summary_.pajaros = static_cast<int>(birds_.size());
        summary_.parejas = static_cast<int>(plan_.size());
        return summary_;
    }

private:
    // -- aviaries and breeders ------------------------------------------

    void makeAviaries()
    {
        // Example: 60 pairs give 3 + 4 = 7 aviaries, taken in order from the list of names and
        // never more than it holds.
        const int count = std::clamp(3 + sizes_.parejas / 15, 3, static_cast<int>(DemoNames::aviaryNames().size()));
        for (int i = 0; i < count; ++i)
            aviaries_ << DemoNames::aviaryNames().at(i);
    }

    void makeBreeders()
    {
        // Each step has its own Random object, so the draws made in one step do not shift those of
        // another.
        Random rng(0x7043'5245'4144'4f52ULL, 2);
        // Example: 400 birds give 6 + 10 = 16 breeders; the count stays between 6 and 2000.
        const int count = std::clamp(6 + sizes_.pajaros / 40, 6, 2000);
        const QString letters = u"ABCDEFGHJKLMNPRSTV"_s;
        // With fewer than 100 breeders the licence numbers go up to 99, leaving 18 × 99 possible
        // licences; more breeders draw up to 999.
        const int highest = count < 100 ? 99 : 999;
        QSet<QString> taken;
        // A repeated licence is drawn again rather than kept, so every breeder ends with a
        // distinct licence.
        while (breeders_.size() < count) {
            const QString licencia = u"%1-%2"_s.arg(letters.at(rng.below(static_cast<int>(letters.size()))))
                                         .arg(rng.between(1, highest));
            if (taken.contains(licencia))
                continue;
            taken.insert(licencia);
            Breeder b;
            b.licencia = licencia;
            b.nombre = rng.percent(70) ? rng.pick(DemoNames::maleFirstNames()) : rng.pick(DemoNames::femaleFirstNames());
            const QString first = rng.pick(DemoNames::surnames());
            QString second = rng.pick(DemoNames::surnames());
            // Redraw until the two surnames differ.
            while (second == first)
                second = rng.pick(DemoNames::surnames());
            b.apellidos = first + u' ' + second;
            breeders_ << b;
        }
    }

    void writeAviaries(Database& db)
    {
        Random rng(0x4156'4941'5249'4f53ULL, 3);
        TableWriter out(db, u"Aviarios"_s,
                        {u"Nombre"_s, u"Persona_contacto"_s, u"Dirección"_s, u"Poblacion"_s, u"Provincia"_s,
                         u"Pais"_s, u"Codigo_postal"_s, u"Tel"_s, u"Fax"_s, u"e_mail"_s, u"internet_link"_s});
        for (int i = 0; i < aviaries_.size(); ++i) {
            const QString& nombre = aviaries_.at(i);
            // Owners cycle through the breeders; the contact person is the owner's full name.
            const Breeder& owner = breeders_.at(i % breeders_.size());
            const DemoNames::Town& town = rng.pick(DemoNames::towns());
            const QString address = rng.pick(DemoNames::streets()) + u", "_s + QString::number(rng.between(1, 120));
            // The town's postcode plus rng.below(9), padded with zeros to five digits, e.g. 8001 +
            // 3 gives "08004".
            const QString postcode = u"%1"_s.arg(town.postcode + rng.below(9), 5, 10, QChar(u'0'));
            const QString tel = phone(rng, town.phonePrefix);
            // An empty QVariant leaves the field without a value.
            const QVariant fax = rng.percent(40) ? QVariant(phone(rng, town.phonePrefix)) : QVariant();
            const QString slug = DemoNames::slug(nombre);
            const QString mail = slug + u'@' + rng.pick(DemoNames::mailDomains());
            const QVariant web = rng.percent(70) ? QVariant(u"http://www."_s + slug + u".es"_s) : QVariant();
            out.insert({nombre, owner.nombre + u' ' + owner.apellidos, address, town.poblacion, town.provincia,
                        u"España"_s, postcode, tel, fax, mail, web});
        }
        summary_.aviarios = static_cast<int>(aviaries_.size());
    }

    // The prefix and three zero-padded two-digit groups, e.g. prefix "91" with draws 3, 45 and 7
    // gives "91 03 45 07".
    static QString phone(Random& rng, const QString& prefix)
    {
        return u"%1 %2 %3 %4"_s.arg(prefix)
            .arg(rng.below(100), 2, 10, QChar(u'0'))
            .arg(rng.below(100), 2, 10, QChar(u'0'))
            .arg(rng.below(100), 2, 10, QChar(u'0'));
    }

    void writeBreeders(Database& db)
    {
        TableWriter out(db, u"Criadores"_s, {u"Licencia"_s, u"Nombre"_s, u"Apellidos"_s});
        for (const Breeder& b : breeders_)
            out.insert({b.licencia, b.nombre, b.apellidos});
    }

    // -- the seasons' pairs and clutches, planned before any bird --------

    void planPairs()
    {
        // Requires makeBreeders to have run, since the session count is capped by the number of
        // breeders.
        Random rng(0x5041'5245'4a41'5321ULL, 4);
        const int total = std::max(0, sizes_.parejas);
        // The first season takes the odd pair: 25 pairs split as 13 and 12.
        const std::array<int, 2> perSeason{total - total / 2, total / 2};
        for (int s = 0; s < 2; ++s) {
            const int season = DemoData::firstSeason + s;
            const int count = perSeason[static_cast<size_t>(s)];
            if (count == 0)
                continue;
            // Roughly ten pairs per session, rounded up, and at least one; 13 pairs give 2
            // sessions. Since sessions never exceed breeders, each session of a season gets a
            // different breeder in makeSeason.
            const int sessions = std::clamp((count + 9) / 10, 1, static_cast<int>(breeders_.size()));
            for (int session = 0; session < sessions; ++session) {
                // The remainder goes to the first sessions: 13 pairs over 2 sessions give 7 then
                // 6, each numbered from 1.
                const int pairs = count / sessions + (session < count % sessions ? 1 : 0);
                for (int number = 1; number <= pairs; ++number) {
                    PlannedPair pair;
                    pair.season = season;
                    pair.session = session;
                    pair.number = number;
                    planClutches(rng, pair);
                    plan_ << pair;
                }
            }
        }
    }

    static void planClutches(Random& rng, PlannedPair& pair)
    {
        const int roll = rng.below(100);
        // One clutch in 15% of pairs, two in 35%, three in 35%, four in 15%.
        const int count = roll < 15 ? 1 : roll < 50 ? 2 : roll < 85 ? 3 : 4;
        // The first clutch is laid from February 15 up to 49 days later; each following one comes
        // 30 to 42 days after the previous.
        QDate date = QDate(pair.season, 2, 15).addDays(rng.below(50));
        for (int k = 0; k < count; ++k) {
            Clutch c;
            c.date = date;
            c.eggs = rng.between(3, 6);
            const int clear = rng.below(100);
            // No clear eggs in 50% of clutches, one in 35%, two in 15%; one young lost in 25%.
            c.clear = clear < 50 ? 0 : clear < 85 ? 1 : 2;
            c.lost = rng.percent(25) ? 1 : 0;
            pair.clutches << c;
            date = date.addDays(rng.between(30, 42));
        }
    }

    // -- birds ----------------------------------------------------------

    QString nextRing(int breeder, int year)
    {
        // The key joins breeder and year, so rings count up from 1 separately for each breeder and
        // year.
        int& last = rings_[static_cast<qint64>(breeder) * 10000 + year];
        return QString::number(++last);
    }

    // The values follow the field order of the pajaros writer in fill; a parent id of 0 stands for
    // no known parent. The bird's position in birds_ is the index that pools and parent picks use.
    qint64 addBird(TableWriter& out, Bird bird, const QVariant& notes, qint64 father, qint64 mother)
    {
        bird.id = out.insert({breeders_.at(bird.breeder).licencia, bird.anilla, QString::number(bird.year),
                              DemoNames::varieties().at(bird.variety), bird.sex, notes, father, mother});
        birds_ << bird;
        return bird.id;
    }

    // Adults born before the seasons, oldest first, so that a parent always
    // has a smaller id than its young. The founders have no parents; later
    // birds mostly descend from the year before, which gives the youngest
    // full pedigrees of four generations.
    void makeAdults(TableWriter& out, int count)
    {
        Random rng(0x5041'4a41'524f'5321ULL, 5);
        // Percent of the adults born in each of the five years; the last year takes what is left
        // so the total is exactly count. Example: 10 adults give 1, 1, 2, 2, then 10 − 6 = 4.
        constexpr std::array<int, 5> share{14, 17, 20, 23, 26};
        const int years = static_cast<int>(share.size());
        QVector<QVector<int>> males(years);
        QVector<QVector<int>> females(years);
        int made = 0;
        for (int y = 0; y < years; ++y) {
            const int inYear = y == years - 1 ? count - made : count * share[static_cast<size_t>(y)] / 100;
            for (int i = 0; i < inYear; ++i, ++made) {
                const int roll = rng.below(100);
                // 12% of rolls leave the father unknown and 8% the mother; a roll below 8 leaves
                // both unknown. In the first year pickParent gives no parent at all, so those
                // birds are founders.
                const int father = roll < 12 ? -1 : pickParent(rng, males, y);
                const int mother = roll < 8 ? -1 : pickParent(rng, females, y);

                Bird bird;
                bird.year = DemoData::firstYear + y;
                // A bird with a known father belongs to the father's breeder three times in four.
                bird.breeder = father >= 0 && rng.percent(75) ? birds_.at(father).breeder
                                                              : rng.below(static_cast<int>(breeders_.size()));
                bird.variety = inheritedVariety(rng, father, mother);
                bird.sex = rng.percent(3) ? undetermined : rng.percent(50) ? male : female;
                bird.anilla = nextRing(bird.breeder, bird.year);
                const QVariant notes = rng.percent(10) ? QVariant(rng.pick(DemoNames::birdNotes())) : QVariant();
                addBird(out, bird, notes, father >= 0 ? birds_.at(father).id : 0,
                        mother >= 0 ? birds_.at(mother).id : 0);
                // Only sexed birds enter the parent lists, so an undetermined bird never becomes a
                // parent.
                const int index = static_cast<int>(birds_.size()) - 1;
                if (bird.sex == male)
                    males[y] << index;
                else if (bird.sex == female)
                    females[y] << index;
            }
        }
    }

    // A parent from one to three years before, the year before most often.
    static int pickParent(Random& rng, const QVector<QVector<int>>& bySex, int year)
    {
        // The first year has no earlier year to draw from.
        if (year == 0)
            return -1;
        const int roll = rng.below(100);
        // The year before in 70% of rolls, two years before in 20%, three in 10%, never earlier
        // than the first year. If that year has no bird of the sex, it searches back to the first
        // year, then forward up to the year before; -1 only when no earlier year has one.
        int from = year - (roll < 70 ? 1 : roll < 90 ? 2 : 3);
        from = std::max(from, 0);
        for (int y = from; y >= 0; --y)
            if (!bySex[y].isEmpty())
                return bySex[y].at(rng.below(static_cast<int>(bySex[y].size())));
        for (int y = from + 1; y < year; ++y)
            if (!bySex[y].isEmpty())
                return bySex[y].at(rng.below(static_cast<int>(bySex[y].size())));
        return -1;
    }

    int inheritedVariety(Random& rng, int father, int mother)
    {
        const int varieties = static_cast<int>(DemoNames::varieties().size());
        // A random variety when both parents are unknown, and in 15% of the other cases.
        if ((father < 0 && mother < 0) || rng.percent(15))
            return rng.below(varieties);
        if (father < 0)
            return birds_.at(mother).variety;
        if (mother < 0)
            return birds_.at(father).variety;
        return birds_.at(rng.percent(50) ? father : mother).variety;
    }

    // -- one season -----------------------------------------------------

    struct Pools {
        // Indexes into birds_; used holds the birds already chosen this season.
        QVector<int> all;
        QHash<int, QVector<int>> byBreeder;
        QSet<int> used;
    };

    // Birds of breeding age: born one to four years before the season.
    void makePools(int season, Pools& males, Pools& females) const
    {
        for (int i = 0; i < birds_.size(); ++i) {
            const Bird& b = birds_.at(i);
            if (b.year >= season || b.year < season - 4)
                continue;
            Pools* pools = b.sex == male ? &males : b.sex == female ? &females : nullptr;
            if (!pools)
                continue;
            pools->all << i;
            pools->byBreeder[b.breeder] << i;
        }
    }

    // Mostly a bird of the session's own breeder, one not yet paired this
    // season when that is easy to find; -1 when there is none at all.
    static int pickMate(Random& rng, Pools& pools, int breeder)
    {
        if (pools.all.isEmpty())
            return -1;
        // When the breeder has no birds in the pool, every draw comes from the whole pool.
        const QVector<int> own = pools.byBreeder.value(breeder);
        int chosen = -1;
        // Up to six draws; if all six hit used birds, the last draw is kept, so a bird can be
        // paired twice in one season.
        for (int attempt = 0; attempt < 6; ++attempt) {
            const QVector<int>& from = !own.isEmpty() && rng.percent(75) ? own : pools.all;
            chosen = from.at(rng.below(static_cast<int>(from.size())));
            if (!pools.used.contains(chosen))
                break;
        }
        pools.used.insert(chosen);
        return chosen;
    }

    void makeSeason(TableWriter& pairsOut, TableWriter& birdsOut, int season)
    {
        // The seed is offset by the season, so each season draws its own sequence.
        Random rng(0x5445'4d50'4f52'4144ULL + static_cast<std::uint64_t>(season), 6);
        Pools males;
        Pools females;
        makePools(season, males, females);
        const bool current = season == DemoData::lastSeason;

        for (const PlannedPair& pair : std::as_const(plan_)) {
            if (pair.season != season)
                continue;
            const int breeder = pair.session % static_cast<int>(breeders_.size());
            // The aviary repeats when a season has more sessions than there are aviaries.
            const QString& aviary = aviaries_.at(pair.session % aviaries_.size());
            const int father = pickMate(rng, males, breeder);
            const int mother = pickMate(rng, females, breeder);

            // The five head fields, in the order of pairFields; pair.number fills both Jaula and
            // Pareja.
            QVariantList row{breeders_.at(breeder).licencia, aviary, QString::number(season), pair.number,
                             pair.number};
            row << mateFields(father) << mateFields(mother);
            row << (rng.percent(20) ? QVariant(rng.pick(DemoNames::pairNotes())) : QVariant());

            // Rings are given to every live young even once the budget is spent, so the Anillas
            // written always number eggs − clear − lost; only the bird records are cut.
            QVector<QStringList> rings;
            for (const Clutch& c : pair.clutches) {
                QStringList clutchRings;
                for (int y = 0; y < c.alive(); ++y)
                    clutchRings << nextRing(breeder, season);
                rings << clutchRings;
            }
            // Seven groups of date, eggs, clear, lost and rings, matching pairFields.
            for (int k = 0; k < maxClutches; ++k) {
                if (k < pair.clutches.size()) {
                    const Clutch& c = pair.clutches.at(k);
                    // Puestas::unirAnillas turns the clutch's rings into the text stored in its
                    // Anillas field.
                    row << c.date.toString(u"dd/MM/yyyy"_s) << QString::number(c.eggs)
                        << QString::number(c.clear) << QString::number(c.lost) << Puestas::unirAnillas(rings.at(k));
                } else {
                    row << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
                }
            }
            pairsOut.insert(row);
            summary_.puestas += static_cast<int>(pair.clutches.size());

            for (const QStringList& clutchRings : std::as_const(rings)) {
                for (const QString& ring : clutchRings) {
                    // The break leaves only this clutch's loop, but every later ring hits it as
                    // well, so no more young are written.
                    if (youngBudget_ <= 0)
                        break;
                    --youngBudget_;
                    Bird young;
                    young.breeder = breeder;
                    young.anilla = ring;
                    young.year = season;
                    young.variety = inheritedVariety(rng, father, mother);
                    // This season's young are often not yet sexed.
                    young.sex = rng.percent(current ? 25 : 5) ? undetermined : rng.percent(50) ? male : female;
                    const QVariant notes = rng.percent(5) ? QVariant(rng.pick(DemoNames::birdNotes())) : QVariant();
                    // A missing mate is written as parent id 0.
                    addBird(birdsOut, young, notes, father >= 0 ? birds_.at(father).id : 0,
                            mother >= 0 ? birds_.at(mother).id : 0);
                    ++summary_.pollos;
                }
            }
        }
    }

    // Breeder, ring, year, origin and variety of a mate; empty when unknown.
    QVariantList mateFields(int index) const
    {
        // Five empty strings, one for each mate field of the row.
        if (index < 0)
            return {QString(), QString(), QString(), QString(), QString()};
        const Bird& b = birds_.at(index);
        const Breeder& breeder = breeders_.at(b.breeder);
        return {breeder.licencia, b.anilla, QString::number(b.year), breeder.procedencia(),
                DemoNames::varieties().at(b.variety)};
    }

    // The order must match the row built in makeSeason: five head fields, five per mate,
    // Observaciones, then five per clutch, 51 fields in all.
    static QStringList pairFields()
    {
        QStringList fields{u"Criador"_s, u"Aviario"_s, u"Anyo"_s, u"Jaula"_s, u"Pareja"_s};
        for (const QString& side : {u"Macho"_s, u"Hembra"_s})
            for (const QString& part : {u"criador"_s, u"anilla"_s, u"anyo"_s, u"procede"_s, u"variedad"_s})
                fields << side + u'_' + part;
        fields << u"Observaciones"_s;
        for (int n = 1; n <= maxClutches; ++n)
            for (const QString& part : {u"Fecha"_s, u"Huevos"_s, u"Hueros"_s, u"Bajas"_s, u"Anillas"_s})
                fields << part + u"_puesta"_s + QString::number(n);
        return fields;
    }

    DemoSizes sizes_;
    QStringList aviaries_;
    QVector<Breeder> breeders_;
    QVector<Bird> birds_;
    QVector<PlannedPair> plan_;
    QHash<qint64, int> rings_; // last ring given, by breeder and year
    // How many young may still be written as birds; set in fill and spent by makeSeason.
    int youngBudget_ = 0;
    DemoSummary summary_;
};

} // namespace

DemoData::DemoData(DemoSizes sizes) : sizes_(sizes) {}

DemoSummary DemoData::fill(const DataLocation& location)
{
    // A new Generator on each call, so no rings, birds or counts carry over from an earlier fill.
    return Generator(sizes_).fill(location);
}

} // namespace torvel::datos
