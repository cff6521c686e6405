/*
 * Runs the cluster script under bash with an action and the cluster folder, and reports success
 * only when it ends within two minutes by a normal exit with code 0. restart, stop and start
 * differ only in the action they pass.
 */
#include "support/TestServer.h"

#include <QProcess>

namespace torvel::test::TestServer {

namespace {

bool cluster(const QString& action, QString* why)
{
    QProcess script;
    script.start(QStringLiteral("bash"), {qEnvironmentVariable("TORVEL_PG_CLUSTER"), action,
                                          qEnvironmentVariable("TORVEL_PG_DIR")});
    const bool done = script.waitForFinished(120000) && script.exitStatus() == QProcess::NormalExit
        && script.exitCode() == 0;
    // why is filled only on failure, with the script's standard error followed by QProcess's error
    // text.
    if (!done && why)
        *why = QString::fromLocal8Bit(script.readAllStandardError()) + script.errorString();
    return done;
}

} // namespace

bool restart(QString* why)
{
    return cluster(QStringLiteral("restart"), why);
}

bool stop(QString* why)
{
    // The script's action for stopping is named halt.
    return cluster(QStringLiteral("halt"), why);
}

bool start(QString* why)
{
    return cluster(QStringLiteral("start"), why);
}

} // namespace torvel::test::TestServer
