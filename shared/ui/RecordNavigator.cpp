/*
 * Lays out four arrow buttons around a caption label and sends their clicks to the attached
 * RecordSource as moves. setSource() ties the caption and the buttons' enabled state to the
 * source's signals, copies in its current state, and registers the navigator with the source. A
 * destroyed source is forgotten, after which clicks do nothing.
 */
#include "ui/RecordNavigator.h"

#include "ui/RecordSource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace torvel {

namespace {

QToolButton* arrow(QWidget* parent, const QString& text, const QString& tip, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setObjectName(QLatin1String(name));
    // NoFocus keeps a click on an arrow from taking the focus off the window's controls.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent)
{
    firstButton = arrow(this, QStringLiteral("|◀"), QStringLiteral("Primer registro"), "firstButton");
    previousButton = arrow(this, QStringLiteral("◀"), QStringLiteral("Registro anterior"), "previousButton");
    captionLabel = new QLabel(this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setFrameShape(QFrame::Panel);
    captionLabel->setFrameShadow(QFrame::Sunken);
    captionLabel->setMinimumWidth(120);
    captionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nextButton = arrow(this, QStringLiteral("▶"), QStringLiteral("Registro siguiente"), "nextButton");
    lastButton = arrow(this, QStringLiteral("▶|"), QStringLiteral("Último registro"), "lastButton");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(firstButton);
    layout->addWidget(previousButton);
    layout->addWidget(captionLabel, 1);
    layout->addWidget(nextButton);
    layout->addWidget(lastButton);

    const auto go = [this](RecordSource::Action action) {
        // source_ is read at click time, so the connections made once here follow any source set
        // later, and do nothing when there is none.
        if (source_)
            source_->navigate(action);
    };
    connect(firstButton, &QToolButton::clicked, this, [go] { go(RecordSource::MoveFirst); });
    connect(previousButton, &QToolButton::clicked, this, [go] { go(RecordSource::MovePrevious); });
    connect(nextButton, &QToolButton::clicked, this, [go] { go(RecordSource::MoveNext); });
    connect(lastButton, &QToolButton::clicked, this, [go] { go(RecordSource::MoveLast); });
}

void RecordNavigator::setSource(RecordSource* source)
{
    if (source_ == source)
        return;
    // Connections from the old source whose receiver is this navigator are cut, the destroyed
    // handler among them.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    // With no source the caption is cleared, and the buttons keep their last enabled state.
    if (!source_) {
        captionLabel->clear();
        return;
    }
    const auto showEnabled = [this](bool enabled) {
        for (QToolButton* button : {firstButton, previousButton, nextButton, lastButton})
            button->setEnabled(enabled);
    };
    connect(source_, &RecordSource::captionChanged, captionLabel, &QLabel::setText);
    connect(source_, &RecordSource::enabledChanged, this, showEnabled);
    connect(source_, &QObject::destroyed, this, [this] { source_ = nullptr; });
    // The signals only report later changes, so the current caption and enabled state are copied
    // in now.
    captionLabel->setText(source_->caption());
    showEnabled(source_->isEnabled());
    source_->setNavigator(this);
}

QString RecordNavigator::caption() const
{
    return captionLabel->text();
}

} // namespace torvel
