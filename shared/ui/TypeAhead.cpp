/*
 * Completes an entry box from a look-up's hidden box and uses the shared skip flag so that the
 * completion's own text change, and the next change after it, are not looked up.
 */
#include "ui/TypeAhead.h"

#include <QLineEdit>

namespace torvel {

TypeAhead::TypeAhead(LookUp lookUp, const QLineEdit* found, bool* skip)
    : lookUp_(lookUp), found_(found), skip_(skip)
{
}

TypeAhead::Outcome TypeAhead::complete(QLineEdit* box, const QString& criterion) const
{
    // skip_ must be set, so a default-constructed TypeAhead cannot complete.
    if (*skip_) {
        *skip_ = false;
        return Outcome::Skipped;
    }
    const int typed = int(box->text().size());
    switch (lookUp_.find(criterion)) {
    case LookUp::Outcome::NotFound: return Outcome::NotFound;
    case LookUp::Outcome::Failed: return Outcome::Failed;
    case LookUp::Outcome::Found: break;
    }
    // Setting the text is no change of the user's; the next one is skipped.
    box->setText(found_->text());
    const int total = int(box->text().size());
    // With "Ma" typed and "Madrid" found, total is 6 and the call is setSelection(6, -4): "drid"
    // is selected and the caret sits after "Ma".
    box->setSelection(total, -(total - qMin(typed, total)));
    *skip_ = true;
    return Outcome::Completed;
}

} // namespace torvel
