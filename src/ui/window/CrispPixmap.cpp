/*
 * Scales a small image up by a whole factor with nearest-neighbour sampling and tags the pixmap
 * with the screen's ratio, so each source pixel becomes a sharp square of device pixels. drawCrisp
 * reads the ratio from the painter's device, builds the pixmap through crispPixmap and centres it
 * on the given point.
 */
#include "ui/window/CrispPixmap.h"

#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace velmora {

QPixmap crispPixmap(const QImage& image, qreal pixelRatio)
{
    // The tiny epsilon keeps a ratio just under a whole number from dropping a step; ratio 1.5
    // gives scale 1, ratio 2 gives 2, and a ratio below 1 still gives 1.
    const int scale = std::max(1, static_cast<int>(std::floor(pixelRatio + 1e-6)));
    QPixmap pixmap =
        QPixmap::fromImage(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

void drawCrisp(QPainter& painter, const QImage& image, QPointF middle)
{
    const QPixmap pixmap = crispPixmap(image, painter.device()->devicePixelRatioF());
    // Device-independent size is pixel size over ratio: a 16×16 image at ratio 2 becomes 32×32
    // device pixels, which is 16×16 layout pixels.
    const QSizeF size = pixmap.deviceIndependentSize();
    painter.drawPixmap(middle - QPointF(size.width(), size.height()) / 2, pixmap);
}

}  // namespace velmora
