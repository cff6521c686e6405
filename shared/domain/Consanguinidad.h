#pragma once

#include "domain/PedigreeSource.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace torvel {

class PedigreeSource;

// Wright's coefficient of inbreeding F (coeficiente de consanguinidad) from
// the parent links As_macho/As_hembra of pajaros, over every generation the
// data holds. A parent id that is 0, empty, negative or names no bird is an
// unknown founder. A bird recorded as its own ancestor (a loop, which only a
// typing error makes) leaves F undefined for the birds of the loop and all
// their descendants; the loop is reported, never followed for ever.
//
// A pair's coefficient is the kinship of the male and the female: the F
// their young would have. Its ancestors are read one by one from the
// pedigree source by Id_pajaro, never by reading the whole table, so a pair
// costs what its pedigree holds whatever the size of the table. What was
// read, and the F of the ancestors, is kept for the next pairs (browsing
// asks for the same lines again and again) until the source's version
// changes.
class Consanguinidad {
public:
    // A loop: bird's recorded father or mother (parent) descends from bird.
    // Of the links of a loop, the one named is a bird whose parent was
    // registered after it (a higher Id_pajaro), the link a typing error most
    // likely made; a bird recorded as its own parent names itself.
    struct Loop {
        qint64 bird = 0;
        qint64 parent = 0;
        QString identity;       // breeder|ring|year of bird
        QString parentIdentity; // the same of parent
    };

    // A common ancestor of the male and the female that passes genes to the
    // young by paths of its own (Wright's paths: up from the male to the
    // ancestor and down to the female, no bird twice).
    struct CommonAncestor {
        qint64 id = 0;
        QString identity; // breeder|ring|year
        // The generations at which it stands above the male and above the
        // female, in increasing order, one for each distinct path length:
        // 0 is the bird itself, 1 a parent of it, 2 a grandparent...
        QList<int> maleGenerations;
        QList<int> femaleGenerations;
        double inbreeding = 0;   // its own F
        double contribution = 0; // its share of the pair's coefficient:
                                 // sum over its paths of (1/2)^(n1+n2+1) (1 + F)
    };

    struct Pair {
        // The kinship of the two (the F of their young); empty when a loop
        // in their pedigrees leaves it undefined.
        std::optional<double> coefficient;
        // Largest contribution first; together they make the coefficient.
        QList<CommonAncestor> commonAncestors;
        std::optional<Loop> loop;
        bool maleFound = false;   // the male's id names a bird
        bool femaleFound = false; // the female's id names a bird
    };

    struct BirdCoefficient {
        qint64 id = 0;
        std::optional<double> coefficient; // empty where a loop leaves it undefined
    };

    struct Table {
        std::vector<BirdCoefficient> birds; // every bird, by Id_pajaro
        QList<Loop> loops;                   // by the id of the bird named
    };

    // Progress of a long computation: done of total steps.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    explicit Consanguinidad(std::shared_ptr<PedigreeSource> source);
    ~Consanguinidad();
    Consanguinidad(const Consanguinidad&) = delete;
    Consanguinidad& operator=(const Consanguinidad&) = delete;

    // The coefficient of the young of a planned pair, with its common
    // ancestors. Ids that name no bird are unknown founders (coefficient 0).
    // The pedigrees are read as one snapshot, so another program's save
    // never leaves them half changed. Throws what the source throws.
    Pair pair(qint64 maleId, qint64 femaleId);

    // The F of one bird: the pair of its recorded father and mother (male
    // and female are its parents). A bird that is not there has F 0.
    Pair bird(qint64 id);

    // The F of every bird of the table: Meuwissen and Luo's method, memory
    // linear in the birds. Throws what the source throws.
    static Table table(PedigreeSource& source, const Progress& progress = {});

    // "breeder|ring|year", as the genealogy tree writes a bird.
    static QString identityText(const QString& criador, const QString& anilla, const QString& anyo);

    // How the suite writes a coefficient for people, on screen and on
    // paper: "12,5 %", "6,25 %", "59,375 %": to a ten-thousandth of a
    // percent, without trailing zeros, with a decimal comma.
    static QString percentText(double f);
    // "sin calcular, T|B|2020 cierra un bucle en la genealogía"
    static QString loopReason(const Loop& loop);
    // What the link of a loop is, in full.
    static QString loopDetail(const Loop& loop);

private:
    struct Links;
    struct Cache;
    void checkCache();
    Links& links(qint64 id);
    QString identity(qint64 id);

    std::shared_ptr<PedigreeSource> source_;
    std::unique_ptr<Cache> cache_;
};

} // namespace torvel
