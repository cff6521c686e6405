#pragma once

#include "domain/Pareja.h"

#include <QString>

namespace torvel {

class SqlFlavour;
class Statement;

// Reading the rows of parejas into the domain's pairs.
namespace PairRows {

// The row key of parejas and then every field in the table's order, as a
// SELECT lists them.
QString columns(const SqlFlavour& flavour);
// A row of a statement that selects columns().
Pareja read(const Statement& row);

} // namespace PairRows
} // namespace torvel
