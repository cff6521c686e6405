/*
 * Turns SIGTERM, SIGHUP and SIGINT into an orderly close on Unix: the handler writes one byte to a
 * socket pair, a QSocketNotifier on the other end wakes the event loop, which reads the byte,
 * closes every window and quits. Elsewhere the object does nothing. The destructor puts the
 * default handling of the three signals back.
 */
#include "ui/TerminationWatch.h"

#include <QApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace torvel {

#ifdef Q_OS_UNIX
namespace {

// The handler may only write to a descriptor; the event loop reads the
// other end and does the work.
int wakeUp[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // write is async-signal-safe; its result is ignored because the handler can do nothing about a
    // failure.
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

} // namespace
#endif

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    // The pair is made once per process and shared by all instances; if socketpair fails no
    // handler is installed and the signals keep their default effect.
    if (wakeUp[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(wakeUp[1], &byte, 1);
        terminate();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
#endif
}

TerminationWatch::~TerminationWatch()
{
#ifdef Q_OS_UNIX
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
#endif
}

void TerminationWatch::terminate()
{
    QApplication::closeAllWindows();
    QApplication::quit();
}

} // namespace torvel
