/*
 * Installs itself as an event filter on watched widgets and mirrors the hovered widget's tooltip
 * into the label. It remembers the label's prior text in before_ and its own text in shown_. It
 * restores the prior text only while the label still holds shown_, so another writer's text
 * survives.
 */
#include "ui/window/PointerStatus.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace velmora {

PointerStatus::PointerStatus(QLabel* status, QObject* parent) : QObject(parent), status_(status) {}

void PointerStatus::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool PointerStatus::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter: enter(widget); break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (widget == hovered_) leave();
        break;
    case QEvent::ToolTipChange:
        // A tooltip change re-enters only if the label still holds our text or we put nothing
        // there, so a foreign message is not overwritten.
        if (widget == hovered_ && (shown_.isEmpty() || status_->text() == shown_)) enter(widget);
        break;
    default: break;
    }
    // Returning false lets every watched event continue to the widget.
    return false;
}

void PointerStatus::enter(QWidget* widget)
{
    // When moving from one watched widget to another, the label still shows our text; keeping
    // before_ then preserves the original text rather than the previous tooltip.
    const bool showing = !shown_.isEmpty() && status_->text() == shown_;
    if (!showing) before_ = status_->text();
    hovered_ = widget;
    shown_ = widget->toolTip();
    // An empty tooltip puts the saved text back instead of blanking the label.
    status_->setText(shown_.isEmpty() ? before_ : shown_);
}

void PointerStatus::leave()
{
    if (!shown_.isEmpty() && status_->text() == shown_) status_->setText(before_);
    hovered_ = nullptr;
    shown_.clear();
}

}  // namespace velmora
