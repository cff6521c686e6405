#pragma once

#include <QStringList>

namespace torvel {

// The data files this process has saved into: rows stored, changed or
// deleted and committed, by any of its connections. A program copies them
// when it closes (DataCopies::afterSaves).
namespace SavedFiles {

void note(const QString& path);
// Absolute, cleaned paths, in the order of their first save.
QStringList paths();
// Forgets them all (a test that starts afresh).
void forget();

} // namespace SavedFiles
} // namespace torvel
