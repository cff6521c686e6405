#include "store/DataError.h"

namespace torvel {

DataError::DataError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

} // namespace torvel
