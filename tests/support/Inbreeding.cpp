/*
 * Builds pedigrees in pajaros from a compact word list, and names the colour of an inbreeding
 * band. addPedigree inserts every bird in a first pass and sets the parent links in a second, so a
 * bird may name one that is registered after it.
 */
#include "support/Inbreeding.h"

#include "store/Schema.h"
#include "ui/InbreedingBand.h"

#include <QStringList>
#include <stdexcept>

namespace torvel::test {

QHash<QString, qint64> addPedigree(TestData& data, const QString& words)
{
    struct Word {
        QString name;
        QString father;
        QString mother;
    };
    QList<Word> list;
    QHash<QString, qint64> ids;
    for (const QString& token : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString bird = token.section(QLatin1Char('='), 0, 0);
        const QString parents = token.section(QLatin1Char('='), 1);
        const QChar sex = bird.back();
        // The last character of the token's bird part picks the sex value: '+' gives -1, '-' gives
        // 0, anything else 10.
        const int esMacho = sex == QLatin1Char('+') ? -1 : sex == QLatin1Char('-') ? 0 : 10;
        // For "S+=P*M" the name is S, the father P and the mother M; a token without "=" leaves
        // both parents empty.
        Word w{bird.chopped(1), parents.section(QLatin1Char('*'), 0, 0), parents.section(QLatin1Char('*'), 1, 1)};
        ids.insert(w.name, data.addBird(QStringLiteral("T"), w.name, QStringLiteral("2020"), esMacho));
        list << w;
    }
    const auto link = [&ids](const QString& name) -> qint64 {
        // An empty name or "0" stands for an unknown parent and links as 0, while any other name
        // must be one of the words.
        if (name.isEmpty() || name == QLatin1String("0"))
            return 0;
        if (!ids.contains(name))
            throw std::runtime_error(("addPedigree: no bird named " + name).toStdString());
        return ids.value(name);
    };
    for (const Word& w : list)
        data.exec(Schema::parejasFile, QStringLiteral("UPDATE pajaros SET As_macho = ?, As_hembra = ? WHERE Id_pajaro = ?"),
                  {link(w.father), link(w.mother), ids.value(w.name)});
    return ids;
}

QString bandColour(const InbreedingBand* band)
{
    // Compares the band's window background with each level's colour in turn; the first equal
    // level names it, and a colour that equals none comes back as its #rrggbb name.
    const QColor colour = band->palette().color(QPalette::Window);
    using Level = InbreedingBand::Level;
    for (const auto& [level, name] : {std::pair{Level::None, "sin color"}, std::pair{Level::Green, "verde"},
                                      std::pair{Level::Yellow, "amarillo"}, std::pair{Level::Orange, "naranja"},
                                      std::pair{Level::Red, "rojo"}})
        if (colour == InbreedingBand::colour(level))
            return QString::fromLatin1(name);
    return colour.name();
}

} // namespace torvel::test
