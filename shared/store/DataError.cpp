/*
 * Builds the store's error from a number and a Spanish text, and tells which numbers mean a
 * present but unsound suite file.
 */
#include "store/DataError.h"

namespace torvel {

DataError::DataError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

bool DataError::isDamage() const
{
    switch (number_) {
    case Damaged:
    case NotADatabase:
    case NotSuiteDatabase:
    case ObjectNotFound:
    case FieldNotFound:
        return true;
    default:
        return false;
    }
}

} // namespace torvel
