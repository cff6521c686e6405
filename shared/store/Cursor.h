#pragma once

#include <QByteArrayView>
#include <QVariant>
#include <QVariantList>

namespace torvel {

// One prepared statement of a store, as its implementation runs it. Values
// are bound as parameters ("?" in the text, from the first on), never
// pasted into the text: an invalid variant or a null QString is NULL, whole
// numbers are integers, True and False are -1 and 0, everything else is
// text. Errors are thrown as DataError with a Spanish description.
class Cursor {
public:
    enum class Type { Null, Integer, Real, Text };

    virtual ~Cursor() = default;

    // Resets the statement and binds its parameters.
    virtual void bind(const QVariantList& params) = 0;
    // True while a row is ready; at its end the statement is reset, so no
    // read transaction stays open between calls.
    virtual bool step() = 0;
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    // The name of a column as the statement gives it.
    virtual QString columnName(int index) const = 0;
    virtual Type columnType(int index) const = 0;
    // Integer as qint64, real as double, text as QString, NULL as invalid.
    virtual QVariant column(int index) const = 0;
    virtual qint64 columnInt64(int index) const = 0;
    virtual double columnDouble(int index) const = 0;
    // A text column's UTF-8 bytes, valid until the next step.
    virtual QByteArrayView columnUtf8(int index) const = 0;

    // After a run to the end: the rows it changed, and for an insert the
    // key of the row it made.
    virtual int changes() const = 0;
    virtual qint64 insertedKey() const = 0;
};

} // namespace torvel
