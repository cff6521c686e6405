#pragma once

#include <QString>
#include <memory>

namespace torvel {
class Database;
}

namespace torvel::datos {

// The rows of one file of the suite copied from one store into the new,
// empty data of the same file in another (files to a server and back):
// every table, row keys kept, then the counts of every table and stored
// query compared on both sides. Returns the number of rows copied; throws
// DataError, saying which count differs, when the copy is not whole.
qint64 copyFile(const QString& fileName, const std::shared_ptr<Database>& from, const std::shared_ptr<Database>& to);

} // namespace torvel::datos
