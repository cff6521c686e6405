#pragma once

#include "ui/Prompts.h"

#include <QList>
#include <QString>

namespace torvel::test {

// A Prompts handler for tests. Each expected prompt is queued with its
// answer; a prompt that comes when none is queued, or that differs from the
// one queued, fails the running test (QTest::qFail) and is answered Cancel
// or with an empty file name. Every prompt shown is recorded.
// Installs itself on construction and restores the real dialogs on
// destruction; a prompt still queued then was never shown, and that fails
// the running test too (unless it has failed already).
class ScriptedPrompts : public Prompts::Handler {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Expects a message with this text (title and icon checked when not empty/None).
    ScriptedPrompts& expectMessage(const QString& text, Prompts::Answer answer = Prompts::Answer::Ok,
                                   const QString& title = QString(),
                                   Prompts::Icon icon = Prompts::Icon::None);
    // Expects the file-open dialog with this title; answers with path ("" cancels).
    ScriptedPrompts& expectOpenFile(const QString& title, const QString& path);
    // Expects the save dialog with this title; answers with path ("" cancels).
    ScriptedPrompts& expectSaveFile(const QString& title, const QString& path);

    // Messages and file requests shown so far, in order.
    QList<Prompts::Message> messages() const { return messages_; }
    QList<Prompts::FileRequest> fileRequests() const { return fileRequests_; }
    // True when every queued prompt has been shown.
    bool allShown() const { return queue_.isEmpty(); }
    int pending() const { return queue_.size(); }
    bool failed() const { return failed_; }

    Prompts::Answer message(QWidget* parent, const Prompts::Message& message) override;
    QString openFile(QWidget* parent, const Prompts::FileRequest& request) override;
    QString saveFile(QWidget* parent, const Prompts::FileRequest& request) override;

private:
    QString fileDialog(const Prompts::FileRequest& request, bool save);

    struct Expected {
        bool isFile = false;
        bool isSave = false;
        QString text; // message text or dialog title
        QString title;
        Prompts::Icon icon = Prompts::Icon::None;
        Prompts::Answer answer = Prompts::Answer::Ok;
        QString path;
    };
    QList<Expected> queue_;
    QList<Prompts::Message> messages_;
    QList<Prompts::FileRequest> fileRequests_;
    bool failed_ = false;
};

} // namespace torvel::test
