#pragma once

#include <QString>
#include <QWidget>

namespace torvel {

// The one simple text of a status bar. A text wider than the bar is shown
// cut short with "…" instead of widening its window; text() is the whole text.
class StatusText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit StatusText(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace torvel
