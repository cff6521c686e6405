#include "ui/RecordSource.h"

#include "store/DataError.h"
#include "store/DataLocation.h"
#include "ui/BaseDatos.h"
#include "ui/BusyPointer.h"
#include "ui/Prompts.h"
#include "ui/RecordNavigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QtDebug>

namespace torvel {

namespace {

// The property a control shows its value in: its user property (a box's
// text, a combo's text, an option group's value), or the text of a label.
QMetaProperty userProperty(const QWidget* control)
{
    const QMetaObject* meta = control->metaObject();
    const QMetaProperty user = meta->userProperty();
    if (user.isValid() && user.metaType().id() == QMetaType::QString)
        return user;
    return meta->property(meta->indexOfProperty("text"));
}

// A notes box keeps at most `limit` characters, wherever they come from.
void limitPlainText(QPlainTextEdit* box, int limit)
{
    if (box->property("torvelLimit").toInt() == limit)
        return;
    const bool first = !box->property("torvelLimit").isValid();
    box->setProperty("torvelLimit", limit);
    if (!first)
        return;
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const int max = box->property("torvelLimit").toInt();
        const QString text = box->toPlainText();
        if (max <= 0 || text.size() <= max)
            return;
        QTextCursor cursor = box->textCursor();
        const int position = qMin(cursor.position(), max);
        box->setPlainText(text.left(max));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

// Whether the user can type into a control: its read-only flag where it has
// one, else whether it is enabled.
bool isLocked(const QWidget* control)
{
    const QVariant readOnly = control->property("readOnly");
    return readOnly.isValid() ? readOnly.toBool() : !control->isEnabled();
}

void setLocked(QWidget* control, bool locked)
{
    if (control->property("readOnly").isValid())
        control->setProperty("readOnly", locked);
    else
        control->setEnabled(!locked);
}

} // namespace

RecordSource::RecordSource(QObject* parent) : QObject(parent)
{
}

// The window may be half destroyed by now: no signals, and controls already
// gone are skipped. A window that wants its handlers to see the closing
// calls close() itself when it unloads.
RecordSource::~RecordSource()
{
    if (!isOpen())
        return;
    try {
        saveChanges(false);
    } catch (const DataError& e) {
        qWarning("RecordSource: la edición pendiente no se ha guardado al cerrar: %s",
                 qPrintable(e.description()));
    }
    closeSet();
}

void RecordSource::setLocation(std::shared_ptr<const DataLocation> location, const QString& fileName)
{
    location_ = std::move(location);
    fileName_ = fileName;
}

void RecordSource::setDatabaseName(const QString& path)
{
    QString fileName;
    auto location = DirectoryLocation::ofFile(path, &fileName);
    setLocation(std::move(location), fileName);
}

QString RecordSource::databaseName() const
{
    return location_ ? location_->describe(fileName_) : QString();
}

void RecordSource::setRecordSource(const QString& source)
{
    recordSource_ = source;
}

void RecordSource::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

void RecordSource::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    emit captionChanged(caption_);
}

void RecordSource::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit enabledChanged(enabled_);
}

void RecordSource::setNavigator(RecordNavigator* navigator)
{
    if (navigator_ == navigator)
        return;
    navigator_ = navigator;
    if (navigator)
        navigator->setSource(this);
}

void RecordSource::bind(QWidget* control, const QString& field)
{
    Binding binding{control, field, QString()};
    binding.shown = binding.get();
    bindings_.push_back(std::move(binding));
    if (isOpen()) {
        applyFieldLimits();
        showCurrent();
    }
}

void RecordSource::setErrorHandler(ErrorHandler handler)
{
    errorHandler_ = std::move(handler);
}

void RecordSource::setSaveCheck(SaveCheck check)
{
    saveCheck_ = std::move(check);
}

QString RecordSource::Binding::get() const
{
    return userProperty(control).read(control).toString();
}

void RecordSource::Binding::set(const QString& text) const
{
    userProperty(control).write(control, text);
}

const RecordSet& RecordSource::recordset() const
{
    if (!recordset_)
        throw DataError(DataError::Other, QStringLiteral("El origen de datos no está abierto."));
    return *recordset_;
}

int RecordSource::recordCount() const
{
    return recordset_ ? recordset_->recordCount() : 0;
}

int RecordSource::position() const
{
    return recordset_ ? recordset_->absolutePosition() : -1;
}

bool RecordSource::showsRecord() const
{
    return recordset_ && (recordset_->hasCurrent() || recordset_->editMode() == RecordSet::EditMode::AddNew);
}

bool RecordSource::isAddingNew() const
{
    return recordset_ && recordset_->editMode() == RecordSet::EditMode::AddNew;
}

std::optional<qint64> RecordSource::currentKey() const
{
    if (!recordset_ || isAddingNew() || !recordset_->hasCurrent() || recordset_->isDeleted())
        return std::nullopt;
    return recordset_->currentKey();
}

void RecordSource::showPosition(const QString& prefix)
{
    if (!recordset_)
        return;
    setCaption(prefix + QString::number(position() + 1) + QStringLiteral(" de ") + QString::number(recordCount()));
}

RecordSet& RecordSource::rs()
{
    if (!recordset_)
        throw DataError(DataError::Other, QStringLiteral("El origen de datos no está abierto."));
    return *recordset_;
}

// After a save refused because another program changed the record, the
// user has been told: a refresh then drops what was typed and shows that
// record as it is stored now.
void RecordSource::refresh()
{
    const BusyPointer::Scope busy;
    std::optional<qint64> conflicted;
    std::swap(conflicted, conflicted_);
    if (isOpen()) {
        if (conflicted && recordset_->editMode() != RecordSet::EditMode::AddNew && recordset_->hasCurrent()
            && recordset_->currentKey() == *conflicted) {
            emit validate(Close);
            closeSet();
        } else {
            conflicted.reset();
            beforeChange(Close);
            closeSet();
        }
    }
    if (!location_)
        throw DataError(DataError::PathNotValid, QStringLiteral("No se ha indicado el archivo de la base de datos."));
    auto database = location_->open(fileName_, readOnly_);
    recordset_ = std::make_unique<RecordSet>(database, recordSource_);
    database_ = std::move(database);
    if (conflicted)
        recordset_->seek(*conflicted);
    applyFieldLimits();
    showCurrent();
    emit refreshed();
    emit reposition();
}

void RecordSource::setSourceOrRestore(const QString& text)
{
    setSourcesOrRestore({{this, text}});
}

void RecordSource::setSourcesOrRestore(const std::vector<std::pair<RecordSource*, QString>>& changes)
{
    std::vector<std::pair<QString, int>> former;
    for (const auto& [source, text] : changes) {
        int position = -1;
        if (source->recordset_ && source->recordset_->hasCurrent())
            position = source->recordset_->absolutePosition();
        former.emplace_back(source->recordSource_, position);
    }
    std::size_t reached = 0;
    try {
        for (; reached < changes.size(); ++reached) {
            RecordSource* source = changes[reached].first;
            source->recordSource_ = changes[reached].second;
            source->refresh();
        }
    } catch (const DataError&) {
        for (std::size_t i = 0; i <= reached && i < changes.size(); ++i)
            changes[i].first->returnTo(former[i].first, former[i].second);
        throw;
    }
}

void RecordSource::returnTo(const QString& source, int position)
{
    recordSource_ = source;
    try {
        refresh();
        if (position > 0)
            move(position);
    } catch (const DataError& again) {
        qWarning("RecordSource: no se ha podido volver al origen anterior: %s", qPrintable(again.description()));
    }
}

// Boxes take no more characters than their field holds.
void RecordSource::applyFieldLimits()
{
    if (!recordset_)
        return;
    for (Binding& b : bindings_) {
        const FieldDef* def = b.control ? recordset_->table().field(b.field) : nullptr;
        if (!def || def->maxLength <= 0)
            continue;
        if (auto* box = qobject_cast<QPlainTextEdit*>(b.control.data()))
            limitPlainText(box, def->maxLength);
        else if (auto* combo = qobject_cast<QComboBox*>(b.control.data()); combo && combo->lineEdit())
            combo->lineEdit()->setMaxLength(def->maxLength);
        else if (b.control->property("maxLength").isValid())
            b.control->setProperty("maxLength", def->maxLength);
    }
}

void RecordSource::closeSet()
{
    recordset_.reset();
    database_.reset();
}

void RecordSource::close()
{
    if (!isOpen())
        return;
    const BusyPointer::Scope busy;
    try {
        beforeChange(Close);
    } catch (const DataError&) {
        closeSet();
        throw;
    }
    closeSet();
}

void RecordSource::beforeChange(int action)
{
    if (!isOpen())
        return;
    emit validate(action);
    saveChanges(false);
}

void RecordSource::afterChange()
{
    showCurrent();
    emit reposition();
}

// Writes the bound fields whose text differs from what was shown. A new
// record that nobody touched is dropped, unless the save is forced (the
// record is then stored blank). When the write fails (the record was
// deleted by another program, the file is read-only...) the pending edit is
// dropped, so that the next move is not refused for the same reason again.
void RecordSource::saveChanges(bool force)
{
    if (!isOpen())
        return;
    RecordSet& set = rs();
    const bool adding = set.editMode() == RecordSet::EditMode::AddNew;
    if (!adding && !set.hasCurrent())
        return; // nothing to write into
    try {
        PendingEdit edit{adding, {}};
        for (Binding& b : bindings_) {
            if (!b.control || set.table().fieldIndex(b.field) < 0)
                continue;
            const QString now = b.get();
            if (now != b.shown)
                edit.changed.insert(b.field, now);
        }
        if (!edit.changed.isEmpty() || (adding && force)) {
            if (saveCheck_)
                saveCheck_(*this, edit);
            for (auto it = edit.changed.cbegin(); it != edit.changed.cend(); ++it)
                set.setValue(it.key(), it.value());
            set.update();
        } else if (adding) {
            set.cancelUpdate();
        }
    } catch (const DataError& e) {
        // A record that is gone, or a file that takes no writes, will not
        // take this edit later either: it is dropped and the stored record
        // shown. Anything else (a number typed wrong, a file locked for too
        // long) the user can mend: the boxes keep what was typed, nothing of
        // it is stored, and the change of record does not happen.
        if (e.number() == DataError::RecordDeleted || e.number() == DataError::ReadOnly) {
            if (set.editMode() != RecordSet::EditMode::None)
                set.cancelUpdate();
            showCurrent();
        } else {
            set.discardEdits();
            if (e.number() == DataError::Conflict && set.hasCurrent())
                conflicted_ = set.currentKey();
        }
        throw;
    }
    for (Binding& b : bindings_) {
        if (b.control)
            b.shown = b.get();
    }
}

// Setting a control's text from the record is not an edit: what the control
// holds afterwards is remembered as shown, and only a difference from it is
// saved.
void RecordSource::showCurrent()
{
    const RecordSet* set = recordset_.get();
    const bool onRecord = showsRecord();
    for (Binding& b : bindings_) {
        if (!b.control)
            continue;
        QString value;
        if (onRecord && set->table().fieldIndex(b.field) >= 0)
            value = set->text(b.field);
        b.set(value);
        b.shown = b.get();
        if (!onRecord && !b.lockedBySource && !isLocked(b.control)) {
            setLocked(b.control, true);
            b.lockedBySource = true;
        } else if (onRecord && b.lockedBySource) {
            setLocked(b.control, false);
            b.lockedBySource = false;
        }
    }
}

void RecordSource::change(int action, const std::function<void(RecordSet&)>& operation)
{
    const BusyPointer::Scope busy;
    beforeChange(action);
    try {
        operation(rs());
    } catch (const DataError&) {
        showCurrent();
        throw;
    }
    afterChange();
}

void RecordSource::updateRecord()
{
    if (!isOpen())
        return;
    const BusyPointer::Scope busy;
    emit validate(Update);
    saveChanges(true);
    showCurrent();
}

void RecordSource::updateControls()
{
    showCurrent();
}

bool RecordSource::isDirty() const
{
    for (const Binding& b : bindings_) {
        if (b.control && b.get() != b.shown)
            return true;
    }
    return false;
}

void RecordSource::moveFirst()
{
    change(MoveFirst, [](RecordSet& set) { set.moveFirst(); });
}

void RecordSource::moveLast()
{
    change(MoveLast, [](RecordSet& set) { set.moveLast(); });
}

void RecordSource::moveNext()
{
    change(MoveNext, [](RecordSet& set) { set.moveNext(); });
}

void RecordSource::movePrevious()
{
    change(MovePrevious, [](RecordSet& set) { set.movePrevious(); });
}

void RecordSource::move(int rows)
{
    change(rows < 0 ? MovePrevious : MoveNext, [rows](RecordSet& set) { set.move(rows); });
}

void RecordSource::addNew()
{
    change(AddNew, [](RecordSet& set) { set.addNew(); });
}

// The pending edit is not written: the record is going away. Deleting a new
// record that was never stored only drops it.
void RecordSource::deleteCurrent()
{
    RecordSet& set = rs();
    const BusyPointer::Scope busy;
    emit validate(Delete);
    try {
        if (set.editMode() == RecordSet::EditMode::AddNew)
            set.cancelUpdate();
        else
            set.deleteCurrent();
    } catch (const DataError&) {
        showCurrent();
        throw;
    }
    showCurrent();
}

bool RecordSource::findFirst(const QString& criterion)
{
    return find([&criterion](RecordSet& set) { return set.findFirst(criterion); });
}

bool RecordSource::findNext(const QString& criterion)
{
    return find([&criterion](RecordSet& set) { return set.findNext(criterion); });
}

bool RecordSource::findKey(qint64 key)
{
    return find([key](RecordSet& set) { return set.seek(key); });
}

// A find that meets no record leaves the current one as it was: no
// Reposition, and the bound controls show it again.
bool RecordSource::find(const std::function<bool(RecordSet&)>& operation)
{
    bool found = false;
    const BusyPointer::Scope busy;
    beforeChange(Find);
    try {
        found = operation(rs());
    } catch (const DataError&) {
        showCurrent();
        throw;
    }
    if (found)
        afterChange();
    else
        showCurrent();
    return found;
}

int RecordSource::countOthers(const QString& criterion) const
{
    if (!database_ || !recordset_)
        return 0;
    const bool onStored = recordset_->hasCurrent() && recordset_->editMode() != RecordSet::EditMode::AddNew;
    const qint64 shown = onStored ? recordset_->currentKey() : -1;
    RecordSet all(database_, recordSource_);
    int count = 0;
    for (bool found = all.findFirst(criterion); found; found = all.findNext(criterion)) {
        if (!onStored || all.currentKey() != shown)
            ++count;
    }
    return count;
}

bool RecordSource::noMatch() const
{
    return recordset_ && recordset_->noMatch();
}

QString RecordSource::text(const QString& field) const
{
    return showsRecord() ? recordset_->text(field) : QString();
}

// One statement over the same connection, so the current record of this
// source stays where it is.
QStringList RecordSource::columnValues(const QString& field) const
{
    QStringList values;
    if (!recordset_)
        return values;
    const int index = recordset_->table().fieldIndex(field);
    if (index < 0)
        throw DataError(DataError::FieldNotFound,
                        QStringLiteral("No existe el campo '%1' en la tabla %2.").arg(field, recordset_->table().name));
    recordset_->scan(std::nullopt, [&](const RecordSet::RowTexts& row) { values << QString::fromUtf8(row.at(index)); });
    return values;
}

// The arrows never leave the source without a current record: a move past
// either end does nothing, and one that lands before the first or after the
// last record (after a deletion) stops on the first or the last.
void RecordSource::navigate(Action action)
{
    if (!enabled_ || !isOpen())
        return;
    if (action != MoveFirst && action != MovePrevious && action != MoveNext && action != MoveLast)
        return;
    try {
        RecordSet& set = rs();
        if (set.editMode() != RecordSet::EditMode::AddNew) {
            const int count = set.recordCount();
            const int position = set.absolutePosition();
            if (count == 0)
                return;
            if (action == MovePrevious && set.hasCurrent() && position == 0)
                return;
            if (action == MoveNext && set.hasCurrent() && position == count - 1)
                return;
        }
        change(action, [action](RecordSet& set) {
            if (set.recordCount() == 0)
                return; // a new record on an empty source was dropped
            switch (action) {
            case MoveFirst: set.moveFirst(); break;
            case MoveLast: set.moveLast(); break;
            case MovePrevious:
                if (set.bof())
                    set.moveFirst();
                else
                    set.movePrevious();
                if (set.bof())
                    set.moveFirst();
                break;
            case MoveNext:
                if (set.eof())
                    set.moveLast();
                else
                    set.moveNext();
                if (set.eof())
                    set.moveLast();
                break;
            default: break;
            }
        });
    } catch (const DataError& e) {
        if (errorHandler_ && errorHandler_(e) == ErrorResponse::Handled)
            return;
        QWidget* window = navigator_ ? navigator_->window() : nullptr;
        Prompts::message(window, e.description(), BaseDatos::messageTitle());
    }
}

RecordSource* makeWindowSource(QObject* owner, const QString& objectName, bool readOnly)
{
    auto* source = new RecordSource(owner);
    source->setObjectName(objectName);
    source->setReadOnly(readOnly);
    // An edit that was not saved, or a server out of reach, is the user's
    // business all the same.
    source->setErrorHandler([](const DataError& e) {
        return e.number() == DataError::Conflict || e.number() == DataError::ConnectionLost
            ? RecordSource::ErrorResponse::ShowMessage
            : RecordSource::ErrorResponse::Handled;
    });
    return source;
}

} // namespace torvel
