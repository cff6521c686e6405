#pragma once

#include "support/TestData.h"

#include <QHash>
#include <QString>

namespace torvel {
class InbreedingBand;
}

namespace torvel::test {

// Birds with their parent links, written as words and registered in that
// order in pajaros: "P+ M- S+=P*M" is a male P, a female M and their son S.
// A name is followed by + (male), - (female) or ? (undetermined, 10), and
// after "=" by its father and mother by name, 0 for an unknown parent; a
// bird may name a later bird, itself included (a loop). Every bird is of
// breeder "T" and year "2020", with its name as ring, so the tree and the
// lists show it as "T|name|2020". Returns the ids by name.
QHash<QString, qint64> addPedigree(TestData& data, const QString& words);

// The colour of an inbreeding band as a user names it: "verde", "amarillo",
// "naranja", "rojo", or "sin color" where no coefficient is shown; any
// other colour by its #rrggbb.
QString bandColour(const InbreedingBand* band);

} // namespace torvel::test
