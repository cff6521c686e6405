/*
 * Runs torvel-datos with TORVEL_TEST_STOP_AT set to one step, reads its standard error until the
 * line for that step shows up, then kills it; toolPath() finds the program for this and for other
 * tests.
 */
#include "support/StoppedTool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace torvel::test {

QString toolPath()
{
    QString bin = qEnvironmentVariable("TORVEL_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QStringLiteral("/torvel-datos");
}

QString killToolAt(const QStringList& args, const QString& step)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEL_TEST_STOP_AT"), step);
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(toolPath(), args);
    const QByteArray wanted = "parado en " + step.toUtf8();
    tool.setReadChannel(QProcess::StandardError);
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    // Waits for standard error in slices of at most one second, for up to a minute, and stops
    // early once the process has ended, after taking what it wrote last.
    while (!err.contains(wanted) && clock.elapsed() < 60000) {
        if (tool.state() == QProcess::NotRunning) {
            err += tool.readAllStandardError();
            break;
        }
        tool.waitForReadyRead(1000);
        err += tool.readAllStandardError();
    }
    if (!err.contains(wanted)) {
        tool.kill();
        tool.waitForFinished(10000);
        // The failure text gives the step, the exit code and both outputs, so a test can show why
        // no stop happened.
        return QStringLiteral("torvel-datos did not stop at %1 (exit %2): %3%4")
            .arg(step, QString::number(tool.exitCode()), QString::fromUtf8(err),
                 QString::fromUtf8(tool.readAllStandardOutput()));
    }
    // On Unix QProcess::kill sends SIGKILL, so the tool cannot clean up or finish the step.
    tool.kill(); // SIGKILL
    tool.waitForFinished(10000);
    return QString();
}

} // namespace torvel::test
