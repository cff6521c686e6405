#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace torvel {

// A row of option buttons bound to one field: each option stands for a
// value ("-1", "0", "10"). Showing a record sets the value as stored and
// checks its option (the value's leading number decides; an empty value
// counts as 0); a value of no option checks none and leaves the options as
// they were. Choosing an option, by a click or by select(), writes its value.
class OptionGroup : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit OptionGroup(QWidget* parent = nullptr);

    QRadioButton* addOption(const QString& objectName, const QString& caption, const QString& value);

    QString value() const { return value_; }
    void setValue(const QString& value);

    // The option of the value shown, or -1.
    int optionOf(const QString& value) const;
    int checkedOption() const;
    QRadioButton* option(int index) const { return options_.value(index); }
    // Checks the option and writes its value, as a click does.
    void select(int index);

signals:
    void valueChanged(const QString& value);
    // An option was chosen, by the user or by select().
    void optionChosen(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> options_;
    QStringList values_;
    QString value_;
};

} // namespace torvel
