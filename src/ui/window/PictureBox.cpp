/*
 * Paints an optional framed background, the SVG scaled into the inner rectangle and a crisp
 * overlay at its centre, and emits clicked on a left release. Each setter stores its value and
 * schedules a repaint.
 */
#include "ui/window/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/window/CrispPixmap.h"

namespace velmora {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QString& resource)
{
    picture_ = resource;
    // The load result is not checked; a failed load leaves the renderer invalid, and paintEvent
    // then skips drawing the picture.
    renderer_.load(resource);
    update();
}

void PictureBox::setOverlay(const QImage& image)
{
    overlay_ = image;
    update();
}

void PictureBox::setBorder(int pixels)
{
    border_ = pixels;
    update();
}

QRect PictureBox::pictureRect() const
{
    // Insets by the border on every side: border 2 on a 40×40 widget gives a 36×36 rectangle at
    // (2,2).
    return rect().adjusted(border_, border_, -border_, -border_);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The dark fill shows only as the frame ring, because the base fill covers everything inside
    // it.
    if (border_ > 0) {
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        painter.fillRect(pictureRect(), palette().color(QPalette::Base));
    }
    if (renderer_.isValid()) renderer_.render(&painter, QRectF(pictureRect()));
    if (!overlay_.isNull()) drawCrisp(painter, overlay_, QRectF(pictureRect()).center());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes this widget the one that receives the matching release.
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // With a mask, only the part it leaves takes the click.
    const QRegion clickable = mask().isEmpty() ? QRegion(rect()) : mask();
    if (event->button() == Qt::LeftButton && clickable.contains(event->position().toPoint())) emit clicked();
}

}  // namespace velmora
