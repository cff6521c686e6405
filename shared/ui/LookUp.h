#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace torvel {

class RecordSource;

// A look-up of a window: a record source the user does not see, with hidden
// boxes bound to the fields the window reads (the boxes keep their
// documented names). find() searches the source from its first record; the
// hidden boxes then show the record found. A look-up is only a help: an
// error of the store is one of its answers, never an exception.
class LookUp {
public:
    enum class Outcome { Found, NotFound, Failed };

    LookUp() = default;
    explicit LookUp(RecordSource* source) : source_(source) {}

    // A hidden box of parent bound to the field; nothing is typed into it.
    QLineEdit* addBox(QWidget* parent, const QString& objectName, const QString& field) const;
    // The first record that meets the criterion.
    Outcome find(const QString& criterion) const;

private:
    RecordSource* source_ = nullptr;
};

} // namespace torvel
