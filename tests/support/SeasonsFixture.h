#pragma once

#include <QString>

namespace torvel::test {

class TestData;

// Three seasons of breeder AB12 in aviary Central with figures worked out
// by hand, for the statistics. 1999 has four pairs:
//   1 (cage 1) M1 Verde × H1 Amarillo: clutches of 01/03/1999 (5 eggs,
//     1 clear, 1 lost, rings A|B|C) and 15/04/1999 (4, 0, 0, D|E|F|G):
//     2 clutches, 9 eggs, 1 clear, 8 hatched, 1 lost, 7 ringed; "Buena".
//   2 (cage 2) M2 "verde " × H2 Blanco: 10/03/1999 (4 eggs, all clear) and
//     an undated clutch of 9 eggs and rings X|Y, left out: 1, 4, 4, 0, 0,
//     0; hatching and survival have no rate.
//   3 (cage 3) M3 Amarillo × H3 Amarillo: only an undated clutch (6 eggs):
//     nothing counts, no rate at all.
//   4 (cage 4) M4 without variety × H4 Amarillo: clutch 1 dated
//     "primavera" (3 eggs, 0, 0, J|K|L) and clutch 3 of 05/04/1999 (2, 0,
//     1 lost, N): 2, 5, 0, 5, 1, 4; "Regular".
//   The season: 4 pairs, 5 clutches, 18 eggs, 5 clear, 13 hatched, 2 lost,
//   11 ringed; by month: March 2 clutches and 9 eggs, April 2 and 6, one
//   clutch of 3 eggs whose date is no date.
// 1998 has two pairs: 20/03/1998 (6 eggs, 2 clear, 0 lost, A|B|C|D) and a
// dated clutch with nothing in it: 2 pairs, 2 clutches, 6, 2, 4, 0, 4.
// 1997 has one pair, stored as breeder "ab12" in aviary "CENTRAL", without
// clutches: every rate of the season is no rate.
// Pairs of AB12 in aviary Norte and of ZZ99 in Central count nowhere.
void fillSeasons(TestData& data);

inline const QString kStatsBreeder = QStringLiteral("AB12");
inline const QString kStatsAviary = QStringLiteral("Central");

} // namespace torvel::test
