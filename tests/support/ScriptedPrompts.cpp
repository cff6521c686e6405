/*
 * Stands in for the application's dialogs with one queue of expected prompts, messages and file
 * dialogs mixed, consumed in order. Each prompt shown is recorded, compared with the head of the
 * queue and, on a match, answered from it and popped; a mismatch fails the test and leaves the
 * queue as it was. The handler is installed for the object's lifetime, and the destructor reports
 * what was queued but never shown.
 */
#include "support/ScriptedPrompts.h"

#include <QStringList>
#include <QTest>
#include <QtDebug>

namespace torvel::test {

namespace {

const char* iconName(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information: return "Information";
    case Prompts::Icon::Warning: return "Warning";
    case Prompts::Icon::Critical: return "Critical";
    case Prompts::Icon::Question: return "Question";
    case Prompts::Icon::None: break;
    }
    return "None";
}

} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Uninstalls only while it is still the installed handler, so a handler installed after it
    // stays in place.
    if (Prompts::installed() == this)
        Prompts::install(nullptr);
    // A planned prompt the code never showed is a fault like an unplanned
    // one. A test that has failed already is not failed twice, nor one
    // whose script has met a prompt it did not plan (the rest of the queue
    // then says nothing new).
    if (queue_.isEmpty() || failed_ || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    QStringList never;
    // Each leftover is named by its kind, with its message text or dialog title.
    for (const Expected& e : std::as_const(queue_))
        never << (e.isSave   ? QStringLiteral("the save dialog \"%1\"")
                  : e.isFile ? QStringLiteral("the file dialog \"%1\"")
                             : QStringLiteral("message \"%1\""))
                     .arg(e.text);
    const QByteArray text = (QStringLiteral("planned but never shown: ") + never.join(QStringLiteral("; "))).toUtf8();
    qWarning("ScriptedPrompts: %s", text.constData());
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

ScriptedPrompts& ScriptedPrompts::expectMessage(const QString& text, Prompts::Answer answer,
                                                const QString& title, Prompts::Icon icon)
{
    Expected e;
    e.text = text;
    e.title = title;
    e.icon = icon;
    e.answer = answer;
    queue_.append(e);
    // Returning the object lets expectations be chained in the order they are to be shown.
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectOpenFile(const QString& title, const QString& path)
{
    Expected e;
    e.isFile = true;
    e.text = title;
    e.path = path;
    queue_.append(e);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectSaveFile(const QString& title, const QString& path)
{
    Expected e;
    e.isFile = true;
    e.isSave = true;
    e.text = title;
    e.path = path;
    queue_.append(e);
    return *this;
}

// A prompt that was not planned fails the running test. The queued one is
// kept, so a stray extra message does not make the planned ones fail too.
static void failPrompt(bool& failed, const QString& what)
{
    failed = true;
    const QByteArray text = what.toUtf8();
    qWarning("ScriptedPrompts: %s", text.constData());
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

Prompts::Answer ScriptedPrompts::message(QWidget*, const Prompts::Message& m)
{
    // Recorded before any check, so messages() also holds the unexpected and mismatched ones.
    messages_.append(m);
    // A refused prompt gets No when it has Yes and No buttons, otherwise Cancel.
    const Prompts::Answer refusal =
        m.buttons == Prompts::Buttons::YesNo ? Prompts::Answer::No : Prompts::Answer::Cancel;

    QString shown = QStringLiteral("message \"%1\" (title \"%2\", icon %3)")
                        .arg(m.text, m.title, QLatin1String(iconName(m.icon)));
    if (queue_.isEmpty()) {
        failPrompt(failed_, QStringLiteral("unexpected ") + shown);
        return refusal;
    }
    const Expected& e = queue_.constFirst();
    if (e.isFile) {
        failPrompt(failed_, QStringLiteral("expected the %1 \"%2\", got %3")
                                .arg(e.isSave ? QStringLiteral("save dialog") : QStringLiteral("file dialog"), e.text,
                                     shown));
        return refusal;
    }
    // The text must match exactly; the title is checked only when one was expected, and the icon
    // only when it is not None.
    if (e.text != m.text || (!e.title.isEmpty() && e.title != m.title)
        || (e.icon != Prompts::Icon::None && e.icon != m.icon)) {
        failPrompt(failed_, QStringLiteral("expected message \"%1\" (title \"%2\", icon %3), got %4")
                                .arg(e.text, e.title, QLatin1String(iconName(e.icon)), shown));
        return refusal;
    }
    // The answer is copied first because e refers into the queue that removeFirst shrinks.
    const Prompts::Answer answer = e.answer;
    queue_.removeFirst();
    return answer;
}

QString ScriptedPrompts::openFile(QWidget*, const Prompts::FileRequest& request)
{
    return fileDialog(request, false);
}

QString ScriptedPrompts::saveFile(QWidget*, const Prompts::FileRequest& request)
{
    return fileDialog(request, true);
}

QString ScriptedPrompts::fileDialog(const Prompts::FileRequest& request, bool save)
{
    // Recorded before any check, like messages; a refused dialog gets an empty path, as a cancel
    // would.
    fileRequests_.append(request);
    const QString kind = save ? QStringLiteral("save dialog") : QStringLiteral("file dialog");
    const QString shown = QStringLiteral("%1 \"%2\" (proposed \"%3\")").arg(kind, request.title, request.proposedName);
    if (queue_.isEmpty()) {
        failPrompt(failed_, QStringLiteral("unexpected ") + shown);
        return QString();
    }
    const Expected& e = queue_.constFirst();
    if (!e.isFile) {
        failPrompt(failed_, QStringLiteral("expected message \"%1\", got %2").arg(e.text, shown));
        return QString();
    }
    // Both the title and the open-or-save kind must match; the proposed name is only reported,
    // never checked.
    if (e.text != request.title || e.isSave != save) {
        failPrompt(failed_, QStringLiteral("expected the %1 \"%2\", got %3")
                                .arg(e.isSave ? QStringLiteral("save dialog") : QStringLiteral("file dialog"), e.text,
                                     shown));
        return QString();
    }
    const QString path = e.path;
    queue_.removeFirst();
    return path;
}

} // namespace torvel::test
