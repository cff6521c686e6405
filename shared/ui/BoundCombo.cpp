#include "ui/BoundCombo.h"

#include "store/DataError.h"
#include "ui/RecordSource.h"

#include <QLineEdit>
#include <QtDebug>

namespace torvel {

BoundCombo::BoundCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The text stays as typed: no entry is added on Enter and no inline
    // completion rewrites it.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);

    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (loading_)
            return;
        lastText_ = text;
        emit userEdited(text);
    });
    // Choosing an entry (list, arrow keys, Enter on a matching text) counts
    // only when it changes the text.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (loading_)
            return;
        const QString now = text();
        if (now == lastText_)
            return;
        lastText_ = now;
        emit userEdited(now);
    });
}

void BoundCombo::setListSource(RecordSource* source, const QString& listField)
{
    if (listSource_)
        disconnect(listSource_, nullptr, this, nullptr);
    listSource_ = source;
    listField_ = listField;
    if (listSource_) {
        connect(listSource_, &RecordSource::refreshed, this, [this] {
            try {
                fillList();
            } catch (const DataError& e) {
                qWarning("BoundCombo: no se ha podido leer la lista: %s", qPrintable(e.description()));
            }
        });
        connect(listSource_, &QObject::destroyed, this, [this] { listSource_ = nullptr; });
    }
    fillList();
}

// Filling the list keeps the text the combo shows.
void BoundCombo::fillList()
{
    if (!listSource_)
        return;
    const QStringList values = listSource_->columnValues(listField_);
    const QString kept = text();
    loading_ = true;
    clear();
    addItems(values);
    setCurrentIndex(-1);
    setEditText(kept);
    loading_ = false;
}

QString BoundCombo::text() const
{
    return currentText();
}

void BoundCombo::setText(const QString& text)
{
    loading_ = true;
    const int index = findText(text, Qt::MatchExactly);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setCurrentIndex(-1);
    setEditText(text);
    lastText_ = text;
    loading_ = false;
}

QString BoundCombo::boundText() const
{
    const QString typed = text();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(typed, Qt::CaseInsensitive) == 0)
            return itemText(i);
    }
    return QString();
}

} // namespace torvel
