/*
 * Keeps a row of radio buttons and a list of values in step: an option's id in the button group,
 * its index in options_ and values_, and its place in the row are one number. Clicks and select()
 * write the option's value, while setValue() finds the option by the value's leading number.
 */
#include "ui/OptionGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace torvel {

namespace {

// The number a text starts with (blanks skipped, an optional sign); 0 when
// it starts with none.
qint64 leadingNumber(const QString& text)
{
    int i = 0;
    // Only spaces are skipped. A lone sign, or no digits, fails toLongLong and gives 0, so " -3x"
    // gives -3 and "+" gives 0.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    const int start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 0x80)
        ++i;
    bool ok = false;
    const qint64 n = text.mid(start, i - start).toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

OptionGroup::OptionGroup(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { select(id); });
}

QRadioButton* OptionGroup::addOption(const QString& objectName, const QString& caption, const QString& value)
{
    auto* button = new QRadioButton(caption, this);
    button->setObjectName(objectName);
    const int index = int(options_.size());
    group_->addButton(button, index);
    options_ << button;
    values_ << value;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Inserting at index keeps each option before the constructor's stretch, so the options pack
    // to the left in the order they were added.
    row->insertWidget(index, button);
    return button;
}

int OptionGroup::optionOf(const QString& value) const
{
    const qint64 n = leadingNumber(value);
    for (int i = 0; i < values_.size(); ++i)
        if (leadingNumber(values_.at(i)) == n)
            return i;
    return -1;
}

int OptionGroup::checkedOption() const
{
    return group_->checkedId();
}

void OptionGroup::setValue(const QString& value)
{
    const int index = optionOf(value);
    if (index >= 0)
        options_.at(index)->setChecked(true);
    if (value_ == value)
        return;
    value_ = value;
    emit valueChanged(value_);
}

void OptionGroup::select(int index)
{
    if (index < 0 || index >= options_.size())
        return;
    options_.at(index)->setChecked(true);
    if (value_ != values_.at(index)) {
        value_ = values_.at(index);
        emit valueChanged(value_);
    }
    emit optionChosen(index);
}

} // namespace torvel
