#include "store/RecordSet.h"

#include "store/DataError.h"
#include "store/Dialect.h"
#include "store/RowCounts.h"
#include "store/SqlFlavour.h"
#include "store/SqlRenderer.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "domain/UserText.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>

namespace torvel {

namespace {

// Keys read at a time around the current record of a set in key order:
// a page when the moves go on past the keys in memory, a few after a jump.
constexpr int Page = 256;
constexpr int JumpPage = 16;

QString columnList(const SqlFlavour& flavour, const TableDef& table)
{
    QStringList names;
    for (const FieldDef& field : table.fields)
        names << flavour.name(field.name);
    return names.join(QStringLiteral(", "));
}

// A whole number stored as a real shows without decimals.
QString realText(double d)
{
    if (d == double(qint64(d)))
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Runs a prepared statement to its end when dropped, so that no read
// transaction stays open between calls.
struct ResetOnExit {
    Statement& statement;
    ~ResetOnExit() { statement.reset(); }
};

} // namespace

RecordSet::RecordSet(std::shared_ptr<Database> db, const QString& source)
    : db_(std::move(db)), query_(SqlRenderer(db_->flavour()).source(Dialect::parseSource(source)))
{
    checkTable();
    // A whole table, or a stored query, has a count the file may keep.
    if (const QueryDef* stored = Schema::findQuery(source.trimmed()))
        countName_ = stored->name;
    else if (query_.where.isEmpty())
        countName_ = table().name;
    // Every order ends with the row key; an order of the key alone lets the
    // set page its keys.
    const QString key = db_->flavour().rowKey(table());
    keyOrdered_ = true;
    for (const QString& term : query_.orderBy.split(QStringLiteral(", ")))
        keyOrdered_ = keyOrdered_ && (term == key || term == key + QStringLiteral(" ASC"));
    fetchSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(columnList(db_->flavour(), table()), db_->flavour().name(table().name), key);
    fetch_ = std::make_unique<Statement>(*db_, fetchSql_);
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

int RecordSet::fieldIndex(const QString& field) const
{
    const auto it = fieldIndexes_.constFind(field);
    if (it != fieldIndexes_.constEnd())
        return *it;
    const int index = table().fieldIndex(field);
    fieldIndexes_.insert(field, index);
    return index;
}

Statement& RecordSet::prepared(const QString& sql) const
{
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.insert(sql, std::make_shared<Statement>(*db_, sql));
    return **it;
}

const RecordSet::Criterion& RecordSet::criterionFor(const QString& criterion)
{
    auto it = criteria_.find(criterion);
    if (it != criteria_.end())
        return *it;
    Criterion c;
    c.part = SqlRenderer(db_->flavour()).condition(Dialect::parseCriterion(criterion, table()));
    const QString key = db_->flavour().rowKey(table());
    const QString name = db_->flavour().name(table().name);
    c.check = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND (%3)").arg(name, key, c.part.sql);
    return *criteria_.insert(criterion, c);
}

// ---------------------------------------------------------------- the keys

QString RecordSet::baseCondition() const
{
    // "+" keeps the bound from steering SQLite away from the indexes that
    // serve the condition.
    const QString key = db_->flavour().rowKey(table());
    if (query_.where.isEmpty())
        return QStringLiteral("+") + key + QStringLiteral(" <= ?");
    return QStringLiteral("(%1) AND +%2 <= ?").arg(query_.where.sql, key);
}

QVariantList RecordSet::baseParams() const
{
    QVariantList params = query_.where.params;
    params << bound_;
    return params;
}

QVector<qint64> RecordSet::keysWhere(const QString& extra, const QVariantList& extraParams, bool descending,
                                     int limit, int offset) const
{
    const QString key = db_->flavour().rowKey(table());
    Statement& keys = prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %1%5 LIMIT ? OFFSET ?")
                                   .arg(key, db_->flavour().name(table().name), baseCondition(), extra,
                                        descending ? QStringLiteral(" DESC") : QString()));
    keys.bind(baseParams() + extraParams + QVariantList{limit, offset});
    const ResetOnExit reset{keys};
    QVector<qint64> found;
    while (keys.step())
        found.append(keys.columnInt64(0));
    return found;
}

qint64 RecordSet::countWhere(const QString& extra, const QVariantList& extraParams) const
{
    Statement& count = prepared(QStringLiteral("SELECT count(*) FROM %1 WHERE %2%3")
                                    .arg(db_->flavour().name(table().name), baseCondition(), extra));
    count.bind(baseParams() + extraParams);
    const ResetOnExit reset{count};
    return count.step() ? count.columnInt64(0) : 0;
}

// A whole table is counted by SQLite's own count of its smallest index,
// which holds no more than the set while no row has a key above the bound.
qint64 RecordSet::baseCount() const
{
    if (baseCount_ >= 0)
        return baseCount_;
    if (!countName_.isEmpty()) {
        const QString key = db_->flavour().rowKey(table());
        const QString name = db_->flavour().name(table().name);
        if (!keptCount_) {
            // A file that keeps its counts reads them, one that does not
            // counts a whole table's smallest index.
            try {
                keptCount_ = &prepared(RowCounts::keyAndCount(db_->flavour(), table().name, key, countName_));
            } catch (const DataError&) {
                keptCount_ = &prepared(QStringLiteral("SELECT (SELECT max(%1) FROM %2), %3")
                                           .arg(key, name, query_.where.isEmpty()
                                                               ? QStringLiteral("(SELECT count(*) FROM %1)").arg(name)
                                                               : QStringLiteral("NULL")));
            }
        }
        Statement& both = *keptCount_;
        both.bind({});
        const ResetOnExit reset{both};
        if (both.step() && !both.column(1).isNull() && (both.column(0).isNull() || both.columnInt64(0) <= bound_)) {
            baseCount_ = both.columnInt64(1);
            return baseCount_;
        }
    } else {
        // While no row has a key above the bound, the condition alone
        // counts the set, through the indexes that serve it.
        const QString key = db_->flavour().rowKey(table());
        const QString name = db_->flavour().name(table().name);
        Statement& both = prepared(QStringLiteral("SELECT (SELECT max(%1) FROM %2), (SELECT count(*) FROM %2 WHERE %3)")
                                       .arg(key, name, query_.where.sql));
        both.bind(query_.where.params);
        const ResetOnExit reset{both};
        if (both.step() && (both.column(0).isNull() || both.columnInt64(0) <= bound_)) {
            baseCount_ = both.columnInt64(1);
            return baseCount_;
        }
    }
    baseCount_ = countWhere(QString(), {});
    return baseCount_;
}

int RecordSet::size() const
{
    return keyOrdered_ ? int(baseCount() + appended_.size()) : int(keys_.size());
}

bool RecordSet::isEmpty() const
{
    if (!keyOrdered_)
        return keys_.isEmpty();
    return !hasCurrent() && size() == 0;
}

// Reads the page of keys that holds pos: the next or the previous page when
// pos lies just beyond the one in memory, else a page from the nearer end.
bool RecordSet::loadAround(int pos) const
{
    const auto inside = [&] { return anchored_ && pos >= winStart_ && pos < winStart_ + window_.size(); };
    if (inside())
        return true;
    const QString key = db_->flavour().rowKey(table());
    if (!anchored_) {
        window_.clear();
        anchored_ = true;
    }
    if (!window_.isEmpty() && pos == winStart_ + window_.size()) {
        window_ += keysWhere(QStringLiteral(" AND %1 > ?").arg(key), {window_.last()}, false, Page);
        if (window_.size() > 4 * Page) {
            const int drop = int(window_.size()) - 2 * Page;
            window_.remove(0, drop);
            winStart_ += drop;
        }
    } else if (!window_.isEmpty() && pos == winStart_ - 1) {
        QVector<qint64> page = keysWhere(QStringLiteral(" AND %1 < ?").arg(key), {window_.first()}, true, Page);
        std::reverse(page.begin(), page.end());
        winStart_ -= int(page.size());
        window_ = page + window_;
        if (window_.size() > 4 * Page)
            window_.resize(2 * Page);
    } else {
        // A jump: the first and the last keys are kept apart, so the
        // arrows at both ends read no keys twice.
        const qint64 count = baseCount();
        if (pos < 0 || pos >= count)
            return false;
        if (pos < head_.size()) {
            window_ = head_;
            winStart_ = 0;
        } else if (count - pos <= tail_.size()) {
            window_ = tail_;
            winStart_ = int(count - tail_.size());
        } else if (pos <= count - 1 - pos) {
            window_ = keysWhere(QString(), {}, false, JumpPage, pos);
            winStart_ = pos;
        } else {
            QVector<qint64> page = keysWhere(QString(), {}, true, JumpPage, int(count - 1 - pos));
            std::reverse(page.begin(), page.end());
            window_ = page;
            winStart_ = pos - int(page.size()) + 1;
            if (pos == count - 1)
                tail_ = page;
        }
    }
    return inside();
}

qint64 RecordSet::keyAt(int pos) const
{
    if (!keyOrdered_)
        return keys_.at(pos);
    if (!appended_.isEmpty()) {
        const qint64 count = baseCount();
        if (pos >= count)
            return appended_.at(pos - count);
    }
    if (!loadAround(pos))
        noCurrent(); // another program deleted rows of the set
    return window_.at(pos - winStart_);
}

// The position of a key of the set: from the page in memory, by arithmetic
// when the set holds every key from its first to its bound, else by
// counting the keys between it and the nearest known place.
int RecordSet::positionOf(qint64 key) const
{
    if (!keyOrdered_)
        return int(keys_.indexOf(key));
    const int added = int(appended_.indexOf(key));
    if (added >= 0)
        return int(baseCount()) + added;
    const int inWindow = windowIndex(key);
    if (inWindow >= 0 && anchored_)
        return winStart_ + inWindow;
    const QString k = db_->flavour().rowKey(table());
    const qint64 count = baseCount();
    qint64 position;
    if (count == bound_ - firstKey_ + 1 && key >= firstKey_ && key <= bound_) {
        position = key - firstKey_;
    } else {
        const qint64 fromStart = key - firstKey_;
        const qint64 fromEnd = bound_ - key;
        qint64 fromWindow = std::numeric_limits<qint64>::max();
        if (!window_.isEmpty() && anchored_)
            fromWindow = key > window_.last() ? key - window_.last() : window_.first() - key;
        if (fromWindow < fromStart && fromWindow < fromEnd) {
            if (key > window_.last())
                position = winStart_ + window_.size() - 1
                         + countWhere(QStringLiteral(" AND %1 > ? AND %1 <= ?").arg(k), {window_.last(), key});
            else
                position = winStart_ - countWhere(QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(k), {key, window_.first()});
        } else if (fromStart <= fromEnd) {
            position = countWhere(QStringLiteral(" AND %1 < ?").arg(k), {key});
        } else {
            position = count - 1 - countWhere(QStringLiteral(" AND %1 > ?").arg(k), {key});
        }
    }
    if (inWindow >= 0) {
        winStart_ = int(position) - inWindow;
    } else {
        window_ = {key};
        winStart_ = int(position);
    }
    anchored_ = true;
    return int(position);
}

int RecordSet::windowIndex(qint64 key) const
{
    if (window_.isEmpty() || key < window_.first() || key > window_.last())
        return -1;
    const auto it = std::lower_bound(window_.cbegin(), window_.cend(), key);
    return it != window_.cend() && *it == key ? int(it - window_.cbegin()) : -1;
}

int RecordSet::resolvedPosition() const
{
    if (pos_ == Unknown)
        pos_ = positionOf(key_);
    return pos_;
}

// The key next to a key of a set in key order, forward or back; the keys
// added here come after every row of the file.
std::optional<qint64> RecordSet::neighbourKey(qint64 key, bool forward) const
{
    // The page in memory goes on from the key, even where its place in the
    // set is not known yet: the moves after a find read a page at a time.
    const QString k = db_->flavour().rowKey(table());
    const int at = windowIndex(key);
    if (forward) {
        if (key <= bound_) {
            if (at >= 0 && at + 1 < window_.size())
                return window_.at(at + 1);
            const QVector<qint64> page = keysWhere(QStringLiteral(" AND %1 > ?").arg(k), {key}, false, Page);
            if (!page.isEmpty()) {
                if (at >= 0) {
                    window_ += page;
                    if (window_.size() > 4 * Page) {
                        const int drop = int(window_.size()) - 2 * Page;
                        window_.remove(0, drop);
                        winStart_ += drop;
                    }
                } else {
                    window_ = QVector<qint64>{key} + page;
                    anchored_ = false;
                }
                return page.first();
            }
        }
        const auto it = std::upper_bound(appended_.cbegin(), appended_.cend(), key);
        if (it != appended_.cend())
            return *it;
        return std::nullopt;
    }
    const auto it = std::lower_bound(appended_.cbegin(), appended_.cend(), key);
    if (it != appended_.cbegin())
        return *(it - 1);
    if (at > 0)
        return window_.at(at - 1);
    QVector<qint64> page = keysWhere(QStringLiteral(" AND %1 < ?").arg(k), {key}, true, Page);
    if (page.isEmpty())
        return std::nullopt;
    std::reverse(page.begin(), page.end());
    if (at == 0) {
        winStart_ -= int(page.size());
        window_ = page + window_;
        if (window_.size() > 4 * Page)
            window_.resize(2 * Page);
    } else {
        window_ = page + QVector<qint64>{key};
        anchored_ = false;
    }
    return page.last();
}

// ---------------------------------------------------------------- reading

void RecordSet::requery()
{
    forgetFinds();
    clearEdit();
    afterDelete_ = false;
    noMatch_ = false;
    row_.clear();
    currentDeleted_ = false;
    const QString key = db_->flavour().rowKey(table());
    if (!keyOrdered_) {
        Statement keys(*db_, SqlRenderer(db_->flavour()).keysStatement(query_));
        keys.bind(query_.where.params);
        QVector<qint64> fresh;
        while (keys.step())
            fresh.append(keys.columnInt64(0));
        keys_ = std::move(fresh);
        if (keys_.isEmpty())
            standAt(-1);
        else
            land(keys_.first(), 0);
        return;
    }

    // The set is the rows that meet the condition up to the highest key
    // there is now: rows other programs add later have higher keys.
    appended_.clear();
    window_.clear();
    winStart_ = 0;
    anchored_ = true;
    baseCount_ = -1;
    {
        Statement& highest = prepared(QStringLiteral("SELECT max(%1) FROM %2").arg(key, db_->flavour().name(table().name)));
        highest.bind({});
        const ResetOnExit reset{highest};
        const QVariant max = highest.step() ? highest.column(0) : QVariant();
        bound_ = max.isNull() ? std::numeric_limits<qint64>::min() : max.toLongLong();
    }
    window_ = keysWhere(QString(), {}, false, JumpPage);
    head_ = window_;
    tail_.clear();
    if (window_.size() < JumpPage)
        baseCount_ = window_.size(); // the whole set is in the page
    if (window_.isEmpty()) {
        standAt(-1);
        return;
    }
    firstKey_ = window_.first();
    land(firstKey_, 0);
}

void RecordSet::clearEdit()
{
    if (editMode_ == EditMode::AddNew) {
        pos_ = savedPos_;
        key_ = savedKey_;
    }
    edits_.clear();
    editMode_ = EditMode::None;
}

void RecordSet::land(qint64 key, int pos)
{
    afterDelete_ = false;
    key_ = key;
    pos_ = pos;
    fetchCurrent();
}

void RecordSet::standAt(int pos)
{
    afterDelete_ = false;
    pos_ = pos;
    row_.clear();
    currentDeleted_ = false;
}

void RecordSet::fetchCurrent()
{
    row_.clear();
    currentDeleted_ = false;
    if (!hasCurrent())
        return;
    fetch_->bind({key_});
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

// ---------------------------------------------------------------- moves

bool RecordSet::seek(qint64 key)
{
    clearEdit();
    if (!keyOrdered_) {
        const int pos = int(keys_.indexOf(key));
        if (pos < 0)
            return false;
        land(key, pos);
        return true;
    }
    if (!appended_.contains(key)) {
        Statement& member = prepared(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3")
                                         .arg(db_->flavour().name(table().name), db_->flavour().rowKey(table()), baseCondition()));
        member.bind(QVariantList{key} + baseParams());
        const ResetOnExit reset{member};
        if (!member.step())
            return false;
    }
    land(key, Unknown);
    return true;
}


void RecordSet::moveFirst()
{
    clearEdit();
    if (isEmpty())
        noCurrent();
    land(keyAt(0), 0);
}

void RecordSet::moveLast()
{
    clearEdit();
    if (isEmpty())
        noCurrent();
    const int last = size() - 1;
    land(keyAt(last), last);
}

void RecordSet::moveNext()
{
    clearEdit();
    if (afterDelete_) {
        // The record after the deleted one already stands at pos_.
        if (pos_ >= size())
            standAt(End);
        else
            land(keyAt(pos_), pos_);
        return;
    }
    if (eof())
        noCurrent();
    if (pos_ == Unknown && !appended_.contains(key_)) {
        if (const auto next = neighbourKey(key_, true))
            land(*next, Unknown);
        else
            standAt(End);
        return;
    }
    const int next = pos_ == -1 ? 0 : resolvedPosition() + 1;
    if (next >= size())
        standAt(End);
    else
        land(keyAt(next), next);
}

void RecordSet::movePrevious()
{
    clearEdit();
    if (afterDelete_) {
        if (pos_ - 1 < 0)
            standAt(-1);
        else
            land(keyAt(pos_ - 1), pos_ - 1);
        return;
    }
    if (bof())
        noCurrent();
    if (pos_ == Unknown) {
        if (const auto previous = neighbourKey(key_, false))
            land(*previous, Unknown);
        else
            standAt(-1);
        return;
    }
    const int previous = pos_ == End ? size() - 1 : pos_ - 1;
    if (previous < 0)
        standAt(-1);
    else
        land(keyAt(previous), previous);
}

void RecordSet::move(int rows)
{
    if (rows == 0 && !hasCurrent())
        noCurrent();
    if (!hasCurrent() && !afterDelete_)
        noCurrent();
    const int here = afterDelete_ ? pos_ : resolvedPosition();
    const int from = afterDelete_ && rows > 0 ? here - 1 : here;
    clearEdit();
    const qint64 target = qint64(from) + rows;
    if (target < 0)
        standAt(-1);
    else if (target >= size())
        standAt(End);
    else
        land(keyAt(int(target)), int(target));
}

bool RecordSet::bof() const
{
    return (pos_ == -1 && editMode_ != EditMode::AddNew) || isEmpty();
}

bool RecordSet::eof() const
{
    if (editMode_ != EditMode::AddNew && (pos_ == End || (afterDelete_ && pos_ >= size())))
        return true;
    return isEmpty();
}

bool RecordSet::hasCurrent() const
{
    if (afterDelete_ || pos_ == -1 || pos_ == End)
        return false;
    if (pos_ == Unknown)
        return true;
    return pos_ >= 0 && (keyOrdered_ || pos_ < keys_.size());
}

int RecordSet::absolutePosition() const
{
    return editMode_ == EditMode::AddNew || !hasCurrent() ? -1 : resolvedPosition();
}

int RecordSet::recordCount() const
{
    return size();
}

qint64 RecordSet::currentKey() const
{
    if (!hasCurrent())
        noCurrent();
    return key_;
}

QVariant RecordSet::value(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw DataError(DataError::FieldNotFound,
                        QStringLiteral("No existe el campo '%1' en la tabla %2.").arg(field, table().name));
    if (!edits_.isEmpty()) {
        const auto edit = edits_.constFind(index);
        if (edit != edits_.constEnd())
            return *edit;
    }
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
    if (v.typeId() == QMetaType::Double)
        return realText(v.toDouble());
    return v.toString();
}

// ---------------------------------------------------------------- editing

void RecordSet::ensureWritable() const
{
    db_->checkWritable();
}

void RecordSet::addNew()
{
    ensureWritable();
    clearEdit();
    savedPos_ = pos_;
    savedKey_ = key_;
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
    const int index = fieldIndex(field);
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

void RecordSet::forgetFinds()
{
    findCached_ = false;
    pageKeys_.clear();
    pageRows_.clear();
    findMatches_.clear();
    matchAppended_.clear();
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
        columns << db_->flavour().name(table().fields.at(index).name);
        params << edits_.value(index);
    }
    const QString tableName = db_->flavour().name(table().name);

    forgetFinds();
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
        const qint64 key = insert.insert(params);
        // A new record goes at the end of the set, whatever its order.
        if (keyOrdered_)
            appended_.append(key);
        else
            keys_.append(key);
        edits_.clear();
        editMode_ = EditMode::None;
        land(key, size() - 1);
        return;
    }

    if (!hasCurrent())
        noCurrent();
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    params << key_;
    // The stored record is read and written in one write transaction, so
    // nothing can come between the check and the write.
    Transaction write(*db_, Transaction::Kind::Write);
    checkUnchanged(indexes);
    Statement change(*db_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(tableName, sets.join(QStringLiteral(", ")), db_->flavour().rowKey(table())));
    change.execute(params);
    write.commit();
    edits_.clear();
    editMode_ = EditMode::None;
    fetchCurrent();
}

namespace {

// Whether two values of a field are the same: both empty, the same number,
// or the same text.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const auto number = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int;
    };
    if (number(a) && number(b)) {
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
            return a.toDouble() == b.toDouble();
        return a.toLongLong() == b.toLongLong();
    }
    if (number(a) != number(b))
        return false;
    return a.toString() == b.toString();
}

} // namespace

// No save overwrites what it has not seen: every field about to be written
// must still hold what was shown, unless another program has already
// stored the very value being written. Fields that are not written may
// have changed: both changes are kept.
void RecordSet::checkUnchanged(const QList<int>& indexes)
{
    // Where the write transaction does not keep other writers out by
    // itself, the row is read locked until the write.
    const QString lock = db_->flavour().lockedRead();
    Statement& stored = lock.isEmpty() ? *fetch_ : prepared(fetchSql_ + lock);
    stored.bind({key_});
    const ResetOnExit reset{stored};
    if (!stored.step())
        throw DataError(DataError::RecordDeleted,
                        QStringLiteral("Otro programa ha eliminado este registro; los cambios no se han guardado."));
    QStringList changed;
    for (int index : indexes) {
        const QVariant now = stored.column(index);
        const QVariant shown = index < row_.size() ? row_.at(index) : QVariant();
        if (!sameValue(now, shown) && !sameValue(now, edits_.value(index)))
            changed << table().fields.at(index).name;
    }
    if (!changed.isEmpty())
        throw DataError(DataError::Conflict,
                        QStringLiteral("Otro programa ha cambiado %1 de este registro después de mostrarse; los "
                                       "cambios no se han guardado. Use \"Refrescar datos\" para ver lo que hay "
                                       "guardado.")
                            .arg(changed.size() == 1
                                     ? QStringLiteral("el campo %1").arg(changed.first())
                                     : QStringLiteral("los campos %1").arg(changed.join(QStringLiteral(", ")))));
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
    const int pos = resolvedPosition();
    const qint64 base = keyOrdered_ ? baseCount() : 0; // counted before the row goes
    Statement erase(*db_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                              .arg(db_->flavour().name(table().name), db_->flavour().rowKey(table())));
    erase.execute({key_});
    forgetFinds();
    if (!keyOrdered_) {
        keys_.remove(pos);
    } else if (pos >= base) {
        appended_.remove(pos - int(base));
    } else {
        baseCount_ = base - 1;
        head_.clear();
        tail_.clear();
        if (anchored_ && pos >= winStart_ && pos < winStart_ + window_.size())
            window_.remove(pos - winStart_);
        else
            window_.clear();
    }
    afterDelete_ = true;
    pos_ = pos;
    row_.clear();
}

// ---------------------------------------------------------------- find

// A set in any other order finds among its keys those that met the
// criterion when the matches were read.
void RecordSet::loadMatches(const QString& criterion)
{
    const Criterion& c = criterionFor(criterion);
    findCriterion_ = criterion;
    findCached_ = true;
    Statement matches(*db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(db_->flavour().rowKey(table()), db_->flavour().name(table().name), c.part.sql));
    matches.bind(c.part.params);
    QSet<qint64> keys;
    while (matches.step())
        keys.insert(matches.columnInt64(0));
    findMatches_ = std::move(keys);
}

// Which of the keys added here meet the criterion.
void RecordSet::matchAdded(const Criterion& c)
{
    matchAppended_.clear();
    if (appended_.isEmpty())
        return;
    Statement& check = prepared(c.check);
    for (qint64 added : std::as_const(appended_)) {
        check.bind(QVariantList{added} + c.part.params);
        const ResetOnExit reset{check};
        if (check.step())
            matchAppended_.append(added);
    }
}

// A set in key order finds by key among the matches of the criterion; its
// rows and the keys added here are all in ascending key order.
bool RecordSet::find(const QString& criterion, bool forward, bool fresh)
{
    if (!keyOrdered_) {
        const int count = size();
        int from;
        if (fresh)
            from = forward ? 0 : count - 1;
        else if (forward)
            from = afterDelete_ ? pos_ : (pos_ == -1 ? 0 : pos_ == End ? count : pos_ + 1);
        else
            from = afterDelete_ ? pos_ - 1 : (pos_ == End ? count - 1 : pos_ - 1);
        return findInList(criterion, from, forward ? 1 : -1, fresh);
    }
    const Criterion& c = criterionFor(criterion); // a malformed criterion changes nothing
    // Where the search goes on from: before the first or after the last
    // record, or next to the current (or just deleted) one. A first or last
    // find reads the matches afresh.
    std::optional<qint64> from;
    if (!fresh) {
        if (pos_ == End || (pos_ == -1 && !afterDelete_)) {
            if (forward == (pos_ == End)) {
                clearEdit();
                noMatch_ = true;
                return false;
            }
        } else {
            from = key_;
        }
    }
    clearEdit();
    if (fresh || !findCached_ || criterion != findCriterion_) {
        forgetFinds();
        findCriterion_ = criterion;
        findCached_ = true;
        matchAdded(c);
    }
    const bool fromAdded = from && *from > bound_;
    // The keys added here come after every row of the file.
    const auto added = [&]() -> std::optional<qint64> {
        const QVector<qint64>& keys = matchAppended_;
        if (forward) {
            const auto it = from ? std::upper_bound(keys.cbegin(), keys.cend(), *from) : keys.cbegin();
            return it != keys.cend() ? std::optional<qint64>(*it) : std::nullopt;
        }
        const auto it = from ? std::lower_bound(keys.cbegin(), keys.cend(), *from) : keys.cend();
        return it != keys.cbegin() ? std::optional<qint64>(*(it - 1)) : std::nullopt;
    };
    if (fromAdded || !forward) {
        if (const auto key = added()) {
            noMatch_ = false;
            land(*key, Unknown);
            return true;
        }
        if (forward) {
            noMatch_ = true;
            return false;
        }
    }
    if (landOnMatchedRow(c, forward, fromAdded ? std::nullopt : from))
        return true;
    if (forward) {
        if (const auto key = added()) {
            noMatch_ = false;
            land(*key, Unknown);
            return true;
        }
    }
    noMatch_ = true;
    return false;
}

// The next matching row of the file from a key on, forward or back, from
// the page of matching rows read last or from a new page. A page holds the
// rows as they stood when it was read, as one query's rows do.
bool RecordSet::landOnMatchedRow(const Criterion& c, bool forward, std::optional<qint64> from)
{
    const auto take = [&]() -> bool {
        // The page's keys run in the direction of the find: the first one
        // past from is found by halving, not by reading the page from its start.
        auto next = pageKeys_.cbegin();
        if (from)
            next = forward ? std::upper_bound(pageKeys_.cbegin(), pageKeys_.cend(), *from)
                           : std::upper_bound(pageKeys_.cbegin(), pageKeys_.cend(), *from, std::greater<>());
        if (next == pageKeys_.cend())
            return false;
        afterDelete_ = false;
        key_ = *next;
        pos_ = Unknown;
        row_ = pageRows_.at(next - pageKeys_.cbegin());
        currentDeleted_ = false;
        noMatch_ = false;
        return true;
    };
    if (pageForward_ == forward && !pageKeys_.isEmpty() && from
        && (forward ? *from >= pageFrom_ : *from <= pageFrom_) && take())
        return true;
    const QString key = db_->flavour().rowKey(table());
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND (%5)%6 ORDER BY %1%7 LIMIT %8")
                            .arg(key, columnList(db_->flavour(), table()), db_->flavour().name(table().name), baseCondition(), c.part.sql,
                                 from ? QStringLiteral(" AND %1 %2 ?").arg(key, forward ? QStringLiteral(">")
                                                                                         : QStringLiteral("<"))
                                      : QString(),
                                 forward ? QString() : QStringLiteral(" DESC"))
                            .arg(pageKeys_.isEmpty() && !from ? JumpPage : 2 * Page); // a first find reads few
    Statement& rows = prepared(sql);
    QVariantList params = baseParams() + c.part.params;
    if (from)
        params << *from;
    rows.bind(params);
    pageKeys_.clear();
    pageRows_.clear();
    pageForward_ = forward;
    pageFrom_ = from ? *from : (forward ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
    while (rows.step()) {
        pageKeys_.append(rows.columnInt64(0));
        QVariantList values;
        values.reserve(rows.columnCount() - 1);
        for (int i = 1; i < rows.columnCount(); ++i)
            values.append(rows.column(i));
        pageRows_.append(values);
    }
    return take();
}

bool RecordSet::findInList(const QString& criterion, int from, int step, bool fresh)
{
    if (fresh || !findCached_ || criterion != findCriterion_)
        loadMatches(criterion);
    clearEdit();
    const QSet<qint64>& found = findMatches_;
    for (int i = from; i >= 0 && i < keys_.size(); i += step) {
        if (found.contains(keys_.at(i))) {
            noMatch_ = false;
            land(keys_.at(i), i);
            return true;
        }
    }
    noMatch_ = true;
    return false;
}

bool RecordSet::findFirst(const QString& criterion)
{
    return find(criterion, true, true);
}

bool RecordSet::findLast(const QString& criterion)
{
    return find(criterion, false, true);
}

bool RecordSet::findNext(const QString& criterion)
{
    return find(criterion, true, false);
}

bool RecordSet::findPrevious(const QString& criterion)
{
    return find(criterion, false, false);
}

// ---------------------------------------------------------------- scan

void RecordSet::scan(const std::optional<QString>& criterion, const std::function<void(const RowTexts&)>& row) const
{
    SqlPart condition = query_.where;
    if (criterion) {
        const SqlPart extra = SqlRenderer(db_->flavour()).condition(Dialect::parseCriterion(*criterion, table()));
        condition.sql = condition.isEmpty() ? extra.sql : QStringLiteral("(%1) AND (%2)").arg(condition.sql, extra.sql);
        condition.params += extra.params;
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columnList(db_->flavour(), table()), db_->flavour().name(table().name));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition.sql;
    sql += QStringLiteral(" ORDER BY ") + query_.orderBy;

    Statement rows(*db_, sql);
    rows.bind(condition.params);
    const int columns = rows.columnCount();
    QList<QByteArray> numbers(columns);
    RowTexts texts(columns);
    while (rows.step()) {
        for (int c = 0; c < columns; ++c) {
            switch (rows.columnType(c)) {
            case Cursor::Type::Null:
                texts[c] = QByteArrayView();
                break;
            case Cursor::Type::Integer:
                numbers[c].setNum(rows.columnInt64(c));
                texts[c] = numbers[c];
                break;
            case Cursor::Type::Real:
                numbers[c] = realText(rows.columnDouble(c)).toUtf8();
                texts[c] = numbers[c];
                break;
            case Cursor::Type::Text:
                texts[c] = rows.columnUtf8(c);
                break;
            }
        }
        row(texts);
    }
}

} // namespace torvel
