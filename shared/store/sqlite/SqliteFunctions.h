#pragma once

struct sqlite3;

namespace torvel::SqliteFunctions {

// Registers on a connection the comparisons the SQLite flavour writes:
// torvel_fold(text) folds letter case across Unicode, and
// torvel_like(pattern, text) matches the suite's "like" patterns ("*" any
// run, "?" one character, "#" one digit, "[...]" one of a set) ignoring
// letter case. Nothing of these is stored inside a file.
void registerOn(sqlite3* db);

} // namespace torvel::SqliteFunctions
