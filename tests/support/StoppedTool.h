#pragma once

#include <QString>
#include <QStringList>

namespace torvel::test {

// torvel-datos, built beside the programs (TORVEL_BIN_DIR).
QString toolPath();

// torvel-datos run as a real process and stopped at one of its steps
// (TORVEL_TEST_STOP_AT, see DataCopies), then killed there with SIGKILL,
// as a crash or a power cut would end it. Empty when it was; otherwise
// what happened instead.
QString killToolAt(const QStringList& args, const QString& step);

} // namespace torvel::test
