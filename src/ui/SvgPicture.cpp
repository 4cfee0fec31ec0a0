/*
 * Renders an SVG resource into a transparent pixmap scaled by the pixel ratio.
 */
#include "ui/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace velmora {

QPixmap svgPixmap(const QString& resource, QSize size, qreal pixelRatio)
{
    // The physical size is size × ratio; with the ratio set, it paints as `size`: 100×50 at 2.0 is
    // 200×100 pixels.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

}  // namespace velmora
