#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace torvel::test {

// The sibling programs as small scripts that only note they were started:
// while it lives, Llamadas starts them from its temporary folder instead of
// the programs beside the test. Each start of "aviarios", "criadores"... is
// a real process that leaves a file named after the program.
class SiblingRecorder {
public:
    SiblingRecorder();
    ~SiblingRecorder();

    // The programs started so far, by name, in name order.
    QStringList started() const;
    // Waits (ten seconds at most) until these and only these have started.
    [[nodiscard]] bool waitFor(const QStringList& programs) const;

private:
    QTemporaryDir dir_;
};

} // namespace torvel::test
