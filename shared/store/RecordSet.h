#pragma once

#include "store/Database.h"
#include "store/Dialect.h"
#include "store/SourceQuery.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "store/Statement.h"

namespace torvel {

// A keyset cursor over one record source. The count is always exact.
//
// Positions: 0 .. count-1 on a record; before the first (bof) or after the
// last (eof) there is no current record. An empty set is both bof and eof.
//
// Which rows form the set is fixed when it is read: records that other
// programs add afterwards show at the next re-read, records added here go
// at the end, and a record another program deletes reads as deleted. A set
// ordered by its row key (every table and stored query, and the statements
// that order by the key) keeps in memory only a page of keys around the
// current record: a re-read costs the first record, a move one record, a
// look-up one index search, and the count and a found record's position
// are worked out only when asked for. Any other order reads the ordered
// keys once per re-read.
class RecordSet {
public:
    enum class EditMode { None, Edit, AddNew };

    // Throws DataError when the text is malformed or names a table or
    // field that the file does not hold.
    RecordSet(std::shared_ptr<Database> db, const QString& source);
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    const TableDef& table() const { return *query_.table; }
    QStringList fieldNames() const;
    Database& database() const { return *db_; }

    // Reads the set again; the first record becomes current.
    void requery();

    // Moves throw DataError::NoCurrentRecord where there is nowhere to go:
    // first or last on an empty set, next at eof, previous at bof.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows); // relative to the current record
    // Makes the record with this key current when it belongs to the set;
    // false (and nothing moved) when it does not.
    bool seek(qint64 key);

    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;
    int absolutePosition() const; // -1 when there is no current record
    int recordCount() const;

    // The current record's values; on a new record, what has been set.
    // A record that another program deleted reads as empty.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const; // NULL as ""
    bool isDeleted() const { return currentDeleted_; }
    qint64 currentKey() const;

    // Editing. setValue starts an edit of the current record when none is
    // under way. update() writes only the fields that were set, in one
    // transaction; a new record gets its key and stays current.
    void addNew();
    void setValue(const QString& field, const QVariant& value);
    void update();
    void cancelUpdate();
    // Forgets the values set so far but stays on a new record if there is one.
    void discardEdits();
    EditMode editMode() const { return editMode_; }
    void deleteCurrent(); // the position then stands on no record

    // Find within the records of this set, in its order. On no match the
    // current record stays as it was and noMatch() is true.
    bool findFirst(const QString& criterion);
    bool findNext(const QString& criterion);
    bool findLast(const QString& criterion);
    bool findPrevious(const QString& criterion);
    bool noMatch() const { return noMatch_; }

    // Every record of the source as it stands in the file now, in the
    // source's order, read by one statement without moving the current
    // record; with a criterion only those that meet it. Each row comes as
    // the UTF-8 texts of its fields in table order, as text() shows them.
    // A malformed criterion throws before the first row.
    using RowTexts = QList<QByteArrayView>; // valid during the call
    void scan(const std::optional<QString>& criterion, const std::function<void(const RowTexts&)>& row) const;

private:
    static constexpr int Unknown = -2; // on a record whose position is not worked out yet
    static constexpr int End = std::numeric_limits<int>::max(); // after the last record

    bool keyOrdered() const { return keyOrdered_; }
    int size() const;
    bool isEmpty() const;
    qint64 keyAt(int pos) const;          // throws NoCurrentRecord when the file has no such row any more
    bool loadAround(int pos) const;       // pages the key list around pos
    int positionOf(qint64 key) const;     // of a key of the set
    int windowIndex(qint64 key) const;    // -1 when the page in memory lacks it
    int resolvedPosition() const;         // pos_, worked out when Unknown
    qint64 baseCount() const;             // rows of the file that belong to the set
    QString baseCondition() const;
    QVariantList baseParams() const;
    QVector<qint64> keysWhere(const QString& extra, const QVariantList& extraParams, bool descending, int limit,
                              int offset = 0) const;
    qint64 countWhere(const QString& extra, const QVariantList& extraParams) const;
    Statement& prepared(const QString& sql) const;
    // A criterion parsed once, with the statements a set in key order finds with.
    struct Criterion {
        SqlPart part;
        QString check; // whether one key matches
    };
    const Criterion& criterionFor(const QString& criterion);
    void matchAdded(const Criterion& c);
    bool landOnMatchedRow(const Criterion& c, bool forward, std::optional<qint64> from);
    int fieldIndex(const QString& field) const;

    void land(qint64 key, int pos);
    void fetchCurrent();
    [[noreturn]] void noCurrent() const;
    // A first or last find reads the matches afresh; next and previous reuse them.
    bool find(const QString& criterion, bool forward, bool fresh);
    bool findInList(const QString& criterion, int from, int step, bool fresh);
    void loadMatches(const QString& criterion);
    std::optional<qint64> neighbourKey(qint64 key, bool forward) const;
    void standAt(int pos); // no current record: -1 or End
    QVariant storedValue(const FieldDef& field, const QVariant& value) const;

    void checkTable() const;
    void checkUnchanged(const QList<int>& indexes);
    void clearEdit();
    void ensureWritable() const;
    void forgetFinds();

    std::shared_ptr<Database> db_;
    SourceQuery query_;
    bool keyOrdered_ = false;
    QString fetchSql_; // one row by its key
    std::unique_ptr<Statement> fetch_;
    mutable QHash<QString, std::shared_ptr<Statement>> statements_;
    QHash<QString, Criterion> criteria_;
    mutable QHash<QString, int> fieldIndexes_;

    bool afterDelete_ = false; // the current record was deleted; pos_ is the one after it
    int savedPos_ = -1;         // where add new came from
    qint64 savedKey_ = 0;
    mutable int pos_ = -1;      // -1 bof, End eof, Unknown on a record not yet placed
    qint64 key_ = 0;            // the current record's key (after a delete: the deleted one)

    // Sets in any other order: the ordered keys, read at every re-read.
    QVector<qint64> keys_;
    // Sets in key order: the rows of the file that meet the condition and
    // whose key is at most bound_ (the highest key when the set was read),
    // then the keys added here; a page of keys (window_ from winStart_) is
    // kept around the current record.
    qint64 bound_ = 0;
    qint64 firstKey_ = 0;
    mutable qint64 baseCount_ = -1; // -1 until counted
    QString countName_; // the count the file may keep of this set's rows
    mutable Statement* keptCount_ = nullptr; // the table's highest key and that count
    QVector<qint64> appended_;
    mutable QVector<qint64> window_;
    mutable int winStart_ = 0;
    mutable bool anchored_ = true; // false: the page's place is not known yet
    mutable QVector<qint64> head_;  // the first keys of the set, and the last
    mutable QVector<qint64> tail_;

    QVariantList row_;
    bool currentDeleted_ = false;
    EditMode editMode_ = EditMode::None;
    QHash<int, QVariant> edits_; // field index -> value
    bool noMatch_ = false;
    // What the last criterion met, kept for the find-next loop until the set
    // is re-read or written. Sets in any other order: the keys that met it.
    // Sets in key order: the added keys that meet it, and the page of
    // matching rows of the file that the finds go through, read from
    // pageFrom_ on in its direction.
    QString findCriterion_;
    bool findCached_ = false;
    QSet<qint64> findMatches_;
    QVector<qint64> matchAppended_;
    QVector<qint64> pageKeys_;
    QList<QVariantList> pageRows_;
    bool pageForward_ = true;
    qint64 pageFrom_ = 0;
};

} // namespace torvel
