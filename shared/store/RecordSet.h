#pragma once

#include "store/Database.h"
#include "store/Dialect.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "store/Statement.h"

namespace torvel {

// A keyset cursor over one record source. A re-read reads the ordered row
// keys once; a move fetches one row by its key. The count is always exact.
//
// Positions: 0 .. count-1 on a record; before the first (bof) or after the
// last (eof) there is no current record. An empty set is both bof and eof.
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

    // Reads the keys again; the first record becomes current.
    void requery();

    // Moves throw DataError::NoCurrentRecord where there is nowhere to go:
    // first or last on an empty set, next at eof, previous at bof.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows); // relative to the current record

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

    // Find within the keys of this set, in its order. On no match the
    // current record stays as it was and noMatch() is true.
    bool findFirst(const QString& criterion);
    bool findNext(const QString& criterion);
    bool findLast(const QString& criterion);
    bool findPrevious(const QString& criterion);
    bool noMatch() const { return noMatch_; }

private:
    void fetchCurrent();
    [[noreturn]] void noCurrent() const;
    // A first or last find reads the matches afresh; next and previous reuse them.
    bool find(const QString& criterion, int from, int step, bool fresh);
    QVariant storedValue(const FieldDef& field, const QVariant& value) const;

    void checkTable() const;
    void clearEdit();
    void ensureWritable() const;

    std::shared_ptr<Database> db_;
    SourceQuery query_;
    std::unique_ptr<Statement> fetch_;
    bool afterDelete_ = false; // the current record was deleted; pos_ is the one after it
    int savedPos_ = -1;         // where add new came from
    QVector<qint64> keys_;
    int pos_ = -1; // -1 bof, keys_.size() eof
    QVariantList row_;
    bool currentDeleted_ = false;
    EditMode editMode_ = EditMode::None;
    QHash<int, QVariant> edits_; // field index -> value
    bool noMatch_ = false;
    // The keys that met the last criterion, kept for the find-next loop
    // until the set is re-read or written.
    QString findCriterion_;
    QSet<qint64> findMatches_;
    bool findCached_ = false;
};

} // namespace torvel
