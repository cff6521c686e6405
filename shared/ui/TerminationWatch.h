#pragma once

#include <QObject>

class QSocketNotifier;

namespace torvel {

// Ends the program as its user would when the system asks it to (a logout,
// a shutdown, `kill`): on SIGTERM, SIGHUP or SIGINT every window closes
// through its usual close, which saves its pending edit and closes its data
// files, and the program then quits.
class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;

private:
    void terminate();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace torvel
