#include "store/RecordSet.h"

#include "store/DataError.h"
#include "store/Statement.h"
#include "store/UserText.h"

#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>
#include <algorithm>

namespace torvel {

namespace {

QString columnList(const TableDef& table)
{
    QStringList names;
    for (const FieldDef& field : table.fields)
        names << Dialect::sqlName(field.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

RecordSet::RecordSet(std::shared_ptr<Database> db, const QString& source)
    : db_(std::move(db)), query_(Dialect::parseSource(source))
{
    checkTable();
    fetch_ = std::make_unique<Statement>(*db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                   .arg(columnList(table()), Dialect::sqlName(table().name),
                                                        Dialect::rowKey(table())));
    requery();
}

RecordSet::~RecordSet() = default;

// A file of the suite may lack the table (a criadores.mdb that is really
// variedad.mdb); the fields of every table it holds were checked at open.
void RecordSet::checkTable() const
{
    if (!db_->hasTable(table()))
        throw DataError(DataError::ObjectNotFound, QStringLiteral("No se encuentra la tabla '%1' en el archivo '%2'.")
                                                       .arg(table().name, UserText::visible(QFileInfo(db_->path()).fileName())));
}

QStringList RecordSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef& field : table().fields)
        names << field.name;
    return names;
}

void RecordSet::requery()
{
    Statement keys(*db_, Dialect::keysStatement(query_));
    keys.bind(query_.where.params);
    QVector<qint64> fresh;
    while (keys.step())
        fresh.append(keys.columnInt64(0));
    keys_ = std::move(fresh);
    findCached_ = false;
    clearEdit();
    afterDelete_ = false;
    noMatch_ = false;
    pos_ = keys_.isEmpty() ? -1 : 0;
    fetchCurrent();
}

void RecordSet::clearEdit()
{
    if (editMode_ == EditMode::AddNew)
        pos_ = savedPos_;
    edits_.clear();
    editMode_ = EditMode::None;
}

void RecordSet::fetchCurrent()
{
    row_.clear();
    currentDeleted_ = false;
    if (!hasCurrent())
        return;
    fetch_->bind({keys_.at(pos_)});
    if (fetch_->step()) {
        for (int i = 0; i < fetch_->columnCount(); ++i)
            row_.append(fetch_->column(i));
        fetch_->reset();
    } else {
        currentDeleted_ = true;
    }
}

void RecordSet::noCurrent() const
{
    throw DataError(DataError::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
}

void RecordSet::moveFirst()
{
    clearEdit();
    if (keys_.isEmpty())
        noCurrent();
    afterDelete_ = false;
    pos_ = 0;
    fetchCurrent();
}

void RecordSet::moveLast()
{
    clearEdit();
    if (keys_.isEmpty())
        noCurrent();
    afterDelete_ = false;
    pos_ = int(keys_.size()) - 1;
    fetchCurrent();
}

void RecordSet::moveNext()
{
    clearEdit();
    if (afterDelete_) {
        // The record after the deleted one already stands at pos_.
        afterDelete_ = false;
        fetchCurrent();
        return;
    }
    if (eof())
        noCurrent();
    ++pos_;
    fetchCurrent();
}

void RecordSet::movePrevious()
{
    clearEdit();
    if (afterDelete_) {
        afterDelete_ = false;
        pos_ = qMax(pos_ - 1, -1);
        fetchCurrent();
        return;
    }
    if (bof())
        noCurrent();
    --pos_;
    fetchCurrent();
}

void RecordSet::move(int rows)
{
    if (rows == 0 && !hasCurrent())
        noCurrent();
    if (!hasCurrent() && !afterDelete_)
        noCurrent();
    const int from = afterDelete_ && rows > 0 ? pos_ - 1 : pos_;
    clearEdit();
    afterDelete_ = false;
    pos_ = qBound(-1, from + rows, int(keys_.size()));
    fetchCurrent();
}

bool RecordSet::bof() const
{
    return keys_.isEmpty() || (pos_ < 0 && editMode_ != EditMode::AddNew);
}

bool RecordSet::eof() const
{
    return keys_.isEmpty() || (pos_ >= keys_.size() && editMode_ != EditMode::AddNew);
}

bool RecordSet::hasCurrent() const
{
    return !afterDelete_ && pos_ >= 0 && pos_ < keys_.size();
}

int RecordSet::absolutePosition() const
{
    return editMode_ == EditMode::AddNew || !hasCurrent() ? -1 : pos_;
}

int RecordSet::recordCount() const
{
    return int(keys_.size());
}

qint64 RecordSet::currentKey() const
{
    if (!hasCurrent())
        noCurrent();
    return keys_.at(pos_);
}

QVariant RecordSet::value(const QString& field) const
{
    const int index = table().fieldIndex(field);
    if (index < 0)
        throw DataError(DataError::FieldNotFound,
                        QStringLiteral("No existe el campo '%1' en la tabla %2.").arg(field, table().name));
    if (edits_.contains(index))
        return edits_.value(index);
    if (editMode_ == EditMode::AddNew)
        return QVariant();
    if (!hasCurrent())
        noCurrent();
    return index < row_.size() ? row_.at(index) : QVariant();
}

QString RecordSet::text(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

void RecordSet::ensureWritable() const
{
    db_->checkWritable();
}

void RecordSet::addNew()
{
    ensureWritable();
    clearEdit();
    savedPos_ = pos_;
    afterDelete_ = false;
    editMode_ = EditMode::AddNew;
}

// What a typed value becomes in the file: an empty entry is an empty value
// (NULL); a number field takes a whole or decimal number, nothing else.
QVariant RecordSet::storedValue(const FieldDef& field, const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant();
    if (field.kind != FieldKind::Number)
        return value.toString();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
        const double real = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            return QVariant(real);
        throw DataError(DataError::TypeMismatch,
                        QStringLiteral("El valor '%1' no es un número válido para el campo %2.")
                            .arg(UserText::excerpt(text, 0), field.name));
    }
    return value;
}

void RecordSet::setValue(const QString& field, const QVariant& value)
{
    const int index = table().fieldIndex(field);
    if (index < 0)
        throw DataError(DataError::FieldNotFound,
                        QStringLiteral("No existe el campo '%1' en la tabla %2.").arg(field, table().name));
    if (Schema::sameName(table().fields.at(index).name, table().keyField))
        throw DataError(DataError::ReadOnly,
                        QStringLiteral("El campo %1 lo asigna la base de datos y no se puede escribir.")
                            .arg(table().fields.at(index).name));
    ensureWritable();
    if (editMode_ == EditMode::None) {
        if (!hasCurrent())
            noCurrent();
        editMode_ = EditMode::Edit;
    }
    edits_.insert(index, storedValue(table().fields.at(index), value));
}

void RecordSet::update()
{
    ensureWritable();
    if (editMode_ == EditMode::None) {
        if (!hasCurrent())
            noCurrent();
        return;
    }
    QList<int> indexes = edits_.keys();
    std::sort(indexes.begin(), indexes.end());
    QStringList columns;
    QVariantList params;
    for (int index : indexes) {
        columns << Dialect::sqlName(table().fields.at(index).name);
        params << edits_.value(index);
    }
    const QString tableName = Dialect::sqlName(table().name);

    findCached_ = false;
    if (editMode_ == EditMode::AddNew) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableName);
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tableName, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        Statement insert(*db_, sql);
        insert.execute(params);
        const qint64 key = sqlite3_last_insert_rowid(db_->handle());
        keys_.append(key);
        edits_.clear();
        editMode_ = EditMode::None;
        pos_ = int(keys_.size()) - 1;
        fetchCurrent();
        return;
    }

    if (!hasCurrent())
        noCurrent();
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    params << keys_.at(pos_);
    Statement change(*db_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(tableName, sets.join(QStringLiteral(", ")), Dialect::rowKey(table())));
    if (change.execute(params) == 0)
        throw DataError(DataError::RecordDeleted,
                        QStringLiteral("Otro programa ha eliminado este registro; los cambios no se han guardado."));
    edits_.clear();
    editMode_ = EditMode::None;
    fetchCurrent();
}

void RecordSet::cancelUpdate()
{
    clearEdit();
    fetchCurrent();
}

void RecordSet::discardEdits()
{
    edits_.clear();
    if (editMode_ == EditMode::Edit)
        editMode_ = EditMode::None;
}

void RecordSet::deleteCurrent()
{
    ensureWritable();
    clearEdit();
    if (!hasCurrent())
        noCurrent();
    Statement erase(*db_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                              .arg(Dialect::sqlName(table().name), Dialect::rowKey(table())));
    erase.execute({keys_.at(pos_)});
    findCached_ = false;
    keys_.remove(pos_);
    afterDelete_ = true;
    row_.clear();
}

bool RecordSet::find(const QString& criterion, int from, int step, bool fresh)
{
    if (fresh || !findCached_ || criterion != findCriterion_) {
        const SqlPart condition = Dialect::parseCriterion(criterion, table());
        Statement matches(*db_, Dialect::matchesStatement(table(), condition));
        matches.bind(condition.params);
        QSet<qint64> keys;
        while (matches.step())
            keys.insert(matches.columnInt64(0));
        findMatches_ = std::move(keys);
        findCriterion_ = criterion;
        findCached_ = true;
    }
    clearEdit();
    const QSet<qint64>& found = findMatches_;
    for (int i = from; i >= 0 && i < keys_.size(); i += step) {
        if (found.contains(keys_.at(i))) {
            afterDelete_ = false;
            pos_ = i;
            noMatch_ = false;
            fetchCurrent();
            return true;
        }
    }
    noMatch_ = true;
    return false;
}

bool RecordSet::findFirst(const QString& criterion)
{
    return find(criterion, 0, 1, true);
}

bool RecordSet::findLast(const QString& criterion)
{
    return find(criterion, int(keys_.size()) - 1, -1, true);
}

bool RecordSet::findNext(const QString& criterion)
{
    const int from = afterDelete_ ? pos_ : (pos_ < 0 ? 0 : pos_ + 1);
    return find(criterion, from, 1, false);
}

bool RecordSet::findPrevious(const QString& criterion)
{
    const int from = afterDelete_ ? pos_ - 1 : (pos_ >= keys_.size() ? int(keys_.size()) - 1 : pos_ - 1);
    return find(criterion, from, -1, false);
}

} // namespace torvel
