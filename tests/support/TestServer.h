#pragma once

#include <QString>

namespace torvel::test {

// The test cluster of the tests against a server (tests/server/pg-cluster),
// named by ctest in TORVEL_PG_CLUSTER and TORVEL_PG_DIR.
namespace TestServer {

// Stops the server at once, as a crash or a power cut of the server would,
// and starts it again; false (with why) when it does not come back.
bool restart(QString* why = nullptr);
// Stops it at once and leaves it stopped until start().
bool stop(QString* why = nullptr);
bool start(QString* why = nullptr);

} // namespace TestServer
} // namespace torvel::test
