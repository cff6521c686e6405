#pragma once

#include <QDate>
#include <QList>

namespace torvel {

// Which copies of the data stay, by the days they were made: every copy of
// the last 7 days (today and the six before); of the copies older than
// that and younger than 8 weeks (56 days), the newest of each calendar week
// (Monday to Sunday), so that each week ends with the copy of its last day;
// none older. A copy dated after today (a clock set back) stays.
namespace CopyRotation {

constexpr int dailyDays = 7;
constexpr int weeks = 8;

// The days of `copies` that stay, newest first.
QList<QDate> kept(const QList<QDate>& copies, const QDate& today);

} // namespace CopyRotation
} // namespace torvel
