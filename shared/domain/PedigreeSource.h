#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace torvel {

// Where the parent links of the birds are read from, bird by bird or all
// at once. A parent id that is 0, empty or negative is an unknown parent.
class PedigreeSource {
public:
    struct Parents {
        bool found = false; // false: the id names no bird
        qint64 sire = 0;
        qint64 dam = 0;
    };
    // Changes whenever the birds may have changed since it was last read.
    using Version = std::pair<qint64, qint64>;

    virtual ~PedigreeSource() = default;

    virtual Parents parents(qint64 id) = 0;
    // "breeder|ring|year" of a bird; empty when the id names none.
    virtual QString identity(qint64 id) = 0;
    virtual Version version() = 0;
    // Every bird with its parents, in increasing id.
    virtual void forEachBird(const std::function<void(qint64 id, qint64 sire, qint64 dam)>& bird) = 0;

    // What is read between begin and end is one snapshot of the data.
    virtual void beginReading() = 0;
    virtual void endReading() noexcept = 0;

    // beginReading() and endReading() around a scope.
    class Reading {
    public:
        explicit Reading(PedigreeSource& source) : source_(source) { source_.beginReading(); }
        ~Reading() { source_.endReading(); }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        PedigreeSource& source_;
    };
};

} // namespace torvel
