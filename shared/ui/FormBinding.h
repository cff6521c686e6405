#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace torvel {

class RecordSource;
class DataError;
class DataLocation;

// Binds a window's record sources at load, one step after another, to the
// files of the data location, and recovers from what goes wrong:
//  - in a data directory, a missing file or folder: asks for the file ("Imposible encontrar la
//    ubicación del archivo " + name), stores the chosen folder as the data
//    directory of the suite and tries again; cancel ends the binding. At a
//    first start (no data directory stored, none of the data files in the
//    default one) it first offers to create an empty data directory there;
//    "No" goes on to ask for the files;
//  - an empty table when the load moves to its last record (only where the
//    window asks for it): adds and saves one blank record, tells the user
//    and goes on;
//  - a damaged file in a data directory: its message, then, when the
//    copies hold a sound copy of the file, the offer to put the newest one
//    in its place (DataCopies::restore); taken, the binding goes on;
//  - anything else: "Error inesperado: " in the window's form, and failure.
// Before the first step, what a restore or a copy of the day stopped
// half-way left in the data directory is set right
// (DataCopies::finishInterrupted), and what was done is told.
class FormBinding {
public:
    enum class MessageStyle {
        Description,          // "Error inesperado: " + description
        NumberDescription,    // "Error inesperado: " + number + " " + description
        NumberDashDescription // "Error inesperado: " + number + "-" + description
    };
    enum class Outcome { Bound, Cancelled, Failed };
    // What an unexpected error does to the form: it ends with the program,
    // or it stays open with what could be bound.
    enum class Failure { EndsForm, KeepsForm };

    FormBinding(QWidget* form, MessageStyle style, bool recoverEmptyTable);

    // A new step: the source's data becomes the file of the data location
    // and its record source the given text, then it is re-read.
    void step(RecordSource* source, const QString& fileName, const QString& recordSource);
    // Runs before the re-read of the step last added.
    void before(std::function<void()> operation);
    // Runs after the re-read of the step last added (a move to the last record...).
    void then(std::function<void()> operation);
    // A closing operation after every step.
    void finally(std::function<void()> operation);

    Outcome run();
    // The load of a form: centres it on the screen, runs the steps, and
    // hides the form when the load ends it (the search for a missing file
    // cancelled, or an unexpected error where that ends the form).
    Outcome load(Failure failure);

    // Where the data was found (after a relocation, the folder chosen).
    const std::shared_ptr<DataLocation>& location() const { return location_; }
    // The message shown for an unexpected error in this window's form.
    QString unexpectedMessage(const DataError& error) const;

private:
    struct Step {
        RecordSource* source;
        QString fileName;
        QString recordSource;
        std::vector<std::function<void()>> before;
        std::vector<std::function<void()>> then;
    };
    struct Operation {
        int step; // index into steps_; -1 for closing operations
        std::function<void()> run;
    };

    std::vector<Operation> operations();
    // False when a restore left half-done cannot be finished now.
    bool finishInterrupted();
    // False when the user cancelled the dialog.
    bool relocate(Step& step);
    bool isFirstStart() const;
    // True when an empty data directory has been made.
    bool offerNewDataDirectory();
    void recoverEmpty(Step& step);
    // True when the newest sound copy of the step's file has been put back.
    bool offerCopy(const Step& step);
    QString title() const;

    QWidget* form_;
    MessageStyle style_;
    bool recoverEmptyTable_;
    std::shared_ptr<DataLocation> location_;
    bool newDirectoryOffered_ = false;
    bool copyOffered_ = false;
    std::vector<Step> steps_;
    std::vector<std::function<void()>> finally_;
};

} // namespace torvel
