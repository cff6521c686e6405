#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace torvel {

class KeyRules;
class RecordSource;

// What every window and dialog of the suite is made with, written once: its
// keyboard rules, its record sources, its border and its size.
//
// The record sources close, saving their pending edits, when the form
// closes (closeSources), and at the latest when it is destroyed: then
// before any control of it is gone and without raising Validate or
// Reposition to the handlers of a form already half taken apart. A save
// check still runs then (RecordSource::setSaveCheck says what it may read).
class FormParts {
public:
    enum class Kind { Window, Dialog };
    enum class Border { Fixed, Sizeable };

    FormParts(const FormParts&) = delete;
    FormParts& operator=(const FormParts&) = delete;

protected:
    // A fixed window has no maximise button; a dialog has neither a
    // minimise nor a maximise button.
    FormParts(QWidget* form, Kind kind, Border border);
    ~FormParts();

    KeyRules& keys() { return *keys_; }

    // A record source of the form, found by its object name, whose arrows
    // show no engine message of their own (makeWindowSource).
    RecordSource* addSource(const QString& objectName, bool readOnly = false);
    // Closes the open sources, each saving its pending edit; an error is
    // shown with its description and the next source still closes.
    void closeSources();

    // The documented size in twips, or what the layout needs with the fonts
    // in use when that is more; never what the controls would like beyond
    // it. A fixed border keeps that size.
    void setSizeTwips(int width, int height);

private:
    QWidget* form_;
    Border border_;
    KeyRules* keys_;
    QList<QPointer<RecordSource>> sources_;
};

} // namespace torvel
