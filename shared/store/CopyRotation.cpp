/*
 * Keeps every copy younger than dailyDays and, up to weeks*7 days old, the newest copy of each
 * Monday-started week; days are sorted newest first without repeats so the first day met in a week
 * is the one kept.
 */
#include "store/CopyRotation.h"

#include <QSet>

#include <algorithm>

namespace torvel::CopyRotation {

QList<QDate> kept(const QList<QDate>& copies, const QDate& today)
{
    QList<QDate> newestFirst = copies;
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<QDate>());
    newestFirst.erase(std::unique(newestFirst.begin(), newestFirst.end()), newestFirst.end());

    QList<QDate> stay;
    QSet<QDate> weekKept; // the Monday of each week that has its copy
    for (const QDate& day : std::as_const(newestFirst)) {
        const qint64 age = day.daysTo(today);
        if (age < dailyDays) {
            stay << day;
        } else if (age < weeks * 7) {
            // dayOfWeek runs from 1 (Monday) to 7, so a Wednesday (3) steps back 2 days to its
            // Monday.
            const QDate monday = day.addDays(1 - day.dayOfWeek());
            if (!weekKept.contains(monday)) {
                weekKept.insert(monday);
                stay << day;
            }
        }
    }
    return stay;
}

} // namespace torvel::CopyRotation
