#include "support/SiblingRecorder.h"

#include "ui/Llamadas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace torvel::test {

namespace {

// One script and one possible marker file per name; waitFor() can only match names in this list.
const QStringList kSiblings{"aviarios", "criadores", "pajaros", "parejas", "variedades"};

} // namespace

SiblingRecorder::SiblingRecorder()
{
    QDir().mkpath(dir_.filePath("bin"));
    QDir().mkpath(dir_.filePath("started"));
    for (const QString& name : kSiblings) {
        QFile script(dir_.filePath("bin/" + name));
        // A script that cannot be written is skipped, so a start of that program would leave no
        // marker.
        if (!script.open(QIODevice::WriteOnly))
            continue;
        // Each script ignores its arguments, creates or empties started/<name> and exits, so any
        // number of starts of one program leave the one file.
        script.write("#!/bin/sh\n: > '" + dir_.filePath("started/" + name).toUtf8() + "'\n");
        script.close();
        // Without the owner's execute bit the script could not be started as a program.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    Llamadas::setProgramDirectory(dir_.filePath("bin"));
}

SiblingRecorder::~SiblingRecorder()
{
    Llamadas::setProgramDirectory(QString());
}

QStringList SiblingRecorder::started() const
{
    return QDir(dir_.filePath("started")).entryList(QDir::Files, QDir::Name);
}

bool SiblingRecorder::waitFor(const QStringList& programs) const
{
    QStringList expected = programs;
    // started() comes back in name order, so the wanted list is sorted the same way before the two
    // are compared.
    expected.sort();
    const QDeadlineTimer deadline(10000);
    // Polls every 20 ms while the lists differ, for at most ten seconds.
    while (started() != expected && !deadline.hasExpired())
        QTest::qWait(20);
    // A start that should not come has had its chance too.
    QTest::qWait(100);
    return started() == expected;
}

} // namespace torvel::test
