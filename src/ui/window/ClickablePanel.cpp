#include "ui/window/ClickablePanel.h"

#include <QMouseEvent>

namespace velmora {

ClickablePanel::ClickablePanel(QWidget* parent) : QWidget(parent) {}

// Children that ignore the press pass it on to us; childAt tells them apart
// from the free space.
void ClickablePanel::mousePressEvent(QMouseEvent* event)
{
    pressedOnFreeSpace_ =
        event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr;
    event->accept();
}

void ClickablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressedOnFreeSpace_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedOnFreeSpace_ = false;
    event->accept();
    if (click) emit freeSpaceClicked();
}

}  // namespace velmora
