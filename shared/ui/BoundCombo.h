#pragma once

#include <QComboBox>

namespace torvel {

class RecordSource;

// The data-bound combo: its list holds one field of every record of a list
// source and is filled again whenever that source is re-read; its text is
// bound to a field of another source (RecordSource::bind). Showing a record
// sets the text without raising userEdited(); a user's typing or choice
// raises it once per change.
class BoundCombo : public QComboBox {
    Q_OBJECT
    // The bound value: the combo's text.
    Q_PROPERTY(QString text READ text WRITE setText USER true)
public:
    explicit BoundCombo(QWidget* parent = nullptr);

    void setListSource(RecordSource* source, const QString& listField);
    void fillList();

    QString text() const;
    void setText(const QString& text); // no userEdited()
    // The list field of the chosen row; empty when the text is not in the list.
    QString boundText() const;

signals:
    void userEdited(const QString& text);

private:
    RecordSource* listSource_ = nullptr;
    QString listField_;
    bool loading_ = false;
    QString lastText_; // the text at the last load or user change
};

} // namespace torvel
