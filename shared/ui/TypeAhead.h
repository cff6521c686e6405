#pragma once

#include "ui/LookUp.h"

#include <QString>

class QLineEdit;

namespace torvel {

// Type-ahead completion of an entry box from a look-up: after a change the
// user made, the first record whose field begins with what was typed
// completes the box with the look-up's hidden box, the completed part
// selected and the caret after what was typed. The completion's own change,
// and the next change of any box that shares the skip flag (the Backspace
// that removes the completed part, say), are not looked up: a change met
// while the flag is set only clears it.
class TypeAhead {
public:
    enum class Outcome { Skipped, Completed, NotFound, Failed };

    TypeAhead() = default;
    // found: the hidden box of the look-up whose text completes the box.
    TypeAhead(LookUp lookUp, const QLineEdit* found, bool* skip);

    // The completion of box after the user changed it; criterion finds
    // the records whose field begins with the box's text.
    Outcome complete(QLineEdit* box, const QString& criterion) const;

private:
    LookUp lookUp_;
    const QLineEdit* found_ = nullptr;
    bool* skip_ = nullptr;
};

} // namespace torvel
