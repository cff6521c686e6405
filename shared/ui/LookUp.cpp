/*
 * Creates a look-up's hidden read-only boxes, bound to source fields, and turns a search of the
 * source into an Outcome.
 */
#include "ui/LookUp.h"

#include "store/DataError.h"
#include "ui/General.h"
#include "ui/RecordSource.h"

#include <QLineEdit>

namespace torvel {

QLineEdit* LookUp::addBox(QWidget* parent, const QString& objectName, const QString& field) const
{
    QLineEdit* box = General::hiddenBox(parent, objectName);
    box->setReadOnly(true);
    source_->bind(box, field);
    return box;
}

LookUp::Outcome LookUp::find(const QString& criterion) const
{
    try {
        // A DataError from the store becomes Failed rather than leaving find().
        return source_->findFirst(criterion) ? Outcome::Found : Outcome::NotFound;
    } catch (const DataError&) {
        return Outcome::Failed;
    }
}

} // namespace torvel
