/*
 * A label that shows a pointing-hand cursor and emits clicked on a left-button release inside it.
 */
#include "ui/ClickablePicture.h"

#include <QMouseEvent>

namespace velmora {

ClickablePicture::ClickablePicture(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event)
{
    // Accepted, so the press never reaches the parent.
    event->accept();
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace velmora
