#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace torvel {

class RecordSource;

// The arrows-and-caption widget of a record source: first, previous, the
// caption, next, last. Disabled sources ignore the arrows. A move past
// either end changes nothing.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    explicit RecordNavigator(QWidget* parent = nullptr);

    void setSource(RecordSource* source);
    QString caption() const;

    QToolButton* firstButton;
    QToolButton* previousButton;
    QLabel* captionLabel;
    QToolButton* nextButton;
    QToolButton* lastButton;

private:
    RecordSource* source_ = nullptr;
};

} // namespace torvel
