#pragma once

#include "store/RecordSet.h"
#include "ui/RecordNavigator.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace torvel {

class DataError;
class DataLocation;

// The navigator control of a window: a database file, a record source text
// (table, stored query or statement), the open record set, a caption, an
// enabled flag and the controls bound to its fields.
//
// Every change of the current record (moves, re-read, add new, find,
// delete, close) first raises validate() and saves the pending edit: only
// the bound fields whose text the user (or the window) changed are written.
// After the change it raises reposition() and the bound controls show the
// new current record. The busy pointer shows from validate() until the
// change is over, whether it succeeded or not. Operations started by code
// throw DataError; those started from the navigator's arrows go to the
// error handler instead, and the description is shown unless the handler
// says it has dealt with the error.
//
// While no record is current (an empty source, a move past either end) the
// bound controls take no typing: there is nothing to write it into.
class RecordSource : public QObject {
    Q_OBJECT
public:
    enum Action {
        ActionCancel = 0, MoveFirst = 1, MovePrevious = 2, MoveNext = 3, MoveLast = 4,
        AddNew = 5, Update = 6, Delete = 7, Find = 8, Bookmark = 9, Close = 10, Unload = 11
    };

    explicit RecordSource(QObject* parent = nullptr);
    ~RecordSource() override;

    // Take effect at the next refresh(). The data is a logical file of a
    // location; a path names a file of a directory.
    void setLocation(std::shared_ptr<const DataLocation> location, const QString& fileName);
    void setDatabaseName(const QString& path);
    // The file's data as messages name it (a file's path).
    QString databaseName() const;
    const std::shared_ptr<const DataLocation>& location() const { return location_; }
    QString fileName() const { return fileName_; }
    void setRecordSource(const QString& source);
    QString recordSource() const { return recordSource_; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setNavigator(RecordNavigator* navigator);
    RecordNavigator* navigator() const { return navigator_; }

    // Binds a control to a field through its user property (a box's text,
    // a combo's text, an option group's value...; a label's text). When the
    // source opens, a box gets the field's length as its limit.
    void bind(QWidget* control, const QString& field);

    // What the arrows do with an error: ShowMessage shows its description
    // to the user, Handled shows nothing more.
    enum class ErrorResponse { ShowMessage, Handled };
    using ErrorHandler = std::function<ErrorResponse(const DataError&)>;
    void setErrorHandler(ErrorHandler handler);

    // An edit about to be written: whether the record is new, and the bound
    // fields whose text changed, with their new text.
    struct PendingEdit {
        bool isNew = false;
        QMap<QString, QString> changed;
    };
    // Looks at every edit before it is written, and may amend the texts to
    // be written. Throwing DataError refuses it: nothing is stored, the
    // controls keep what was typed and the change of record does not happen
    // (a new record stays new). A check may run while the form that set it
    // is being destroyed (the last save of a form destroyed unclosed): it
    // reads the source it is handed and what it holds itself, never the
    // form's own members.
    using SaveCheck = std::function<void(const RecordSource& source, PendingEdit& edit)>;
    void setSaveCheck(SaveCheck check);

    bool isOpen() const { return recordset_ != nullptr; }
    // The open record set, for reading its state; throws DataError when closed.
    const RecordSet& recordset() const;

    // What the windows ask of the open record set. A closed source has no
    // records and shows none.
    int recordCount() const;
    // The current record's place counted from 0; -1 while no stored record
    // is current (a new record is not placed yet).
    int position() const;
    // A record is shown: a stored one, or a new one not yet stored.
    bool showsRecord() const;
    // A new record, not yet stored, is the current one.
    bool isAddingNew() const;
    // The key of the stored record shown; none while a new record or no
    // record is current, or when another program has deleted it.
    std::optional<qint64> currentKey() const;
    // The caption becomes the prefix, the current record's place counted
    // from 1, " de " and the count: "Registro: 3 de 12", or "0 de 12"
    // while no stored record is current. A closed source keeps its caption.
    void showPosition(const QString& prefix = QString());

    // Closes and reopens the source; the first record becomes current.
    void refresh();
    // Makes text the record source and re-reads it. When the new source is
    // refused, the former source is read again at the record it stood on and
    // the error is thrown on.
    void setSourceOrRestore(const QString& text);
    // The same for several sources that change together (one filter on two
    // lists), in the order given: when one refuses its new source, every
    // source of the list that has changed goes back to its former source
    // and record, and the error is thrown on.
    static void setSourcesOrRestore(const std::vector<std::pair<RecordSource*, QString>>& changes);
    // Writes the bound controls into the current or new record, which stays current.
    void updateRecord();
    // The bound controls show the current record again.
    void updateControls();
    // True when a bound control differs from the record it shows.
    bool isDirty() const;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows);
    void addNew();
    void deleteCurrent();
    bool findFirst(const QString& criterion);
    bool findNext(const QString& criterion);
    // The record of this row key among the source's records (a bird's
    // Id_pajaro); false, and the current record stays, when it is not one
    // of them.
    bool findKey(qint64 key);
    bool noMatch() const;
    // Raises validate(Close), saves the pending edit and closes.
    void close();

    // The value of a field of the current record as text ("" when none).
    QString text(const QString& field) const;
    // Every value of one field over this source's records, in its order,
    // read without moving the current record.
    QStringList columnValues(const QString& field) const;
    // How many records of this source, other than the stored record shown,
    // meet the criterion; read without moving the current record.
    int countOthers(const QString& criterion) const;

    // The operations behind the navigator's arrows; errors go to error().
    void navigate(Action action);

signals:
    void validate(int action);
    void reposition();
    void refreshed();
    void captionChanged(const QString& caption);
    void enabledChanged(bool enabled);

private:
    struct Binding {
        QPointer<QWidget> control; // a destroyed control is skipped
        QString field;
        QString shown;
        bool lockedBySource = false; // locked here because no record is current
        QString get() const;
        void set(const QString& text) const;
    };

    // Reads `source` again and moves to the record at `position`, as far as
    // the store lets it; what fails is only reported on the console.
    void returnTo(const QString& source, int position);
    void beforeChange(int action);
    void afterChange();
    bool find(const std::function<bool(RecordSet&)>& operation);
    // Validate and save, the change itself, then show the record and raise
    // reposition(); when the change fails the controls show what is current.
    void change(int action, const std::function<void(RecordSet&)>& operation);
    void closeSet();
    void saveChanges(bool force);
    void showCurrent();
    void applyFieldLimits();
    RecordSet& rs();

    std::shared_ptr<const DataLocation> location_;
    QString fileName_;
    QString recordSource_;
    bool readOnly_ = false;
    QString caption_;
    bool enabled_ = true;
    QPointer<RecordNavigator> navigator_;
    std::shared_ptr<Database> database_;
    std::unique_ptr<RecordSet> recordset_;
    std::vector<Binding> bindings_;
    ErrorHandler errorHandler_;
    SaveCheck saveCheck_;
    std::optional<qint64> conflicted_; // the record whose save another program's change refused
};

// A record source owned by a window or dialog and found by its object name,
// whose arrows show no engine message of their own (the window says what
// the user needs to know), but for a save refused because another program
// changed the record and for a server that cannot be reached. It closes, saving a pending edit, at the latest
// when its owner is destroyed.
RecordSource* makeWindowSource(QObject* owner, const QString& objectName, bool readOnly);

} // namespace torvel
