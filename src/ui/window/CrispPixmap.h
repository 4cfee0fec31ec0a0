#pragma once
// Small pixel pictures (the games' item icons) on screens of any density:
// nearest neighbour, never blurred.

#include <QImage>
#include <QPixmap>

class QPainter;

namespace velmora {

// The picture for a screen of `pixelRatio` device pixels per layout pixel:
// every pixel of it becomes a square of whole device pixels (the ratio
// rounded down, at least one). The pixmap carries the ratio, so that it
// takes the picture's size in layout pixels on screens of whole ratios.
[[nodiscard]] QPixmap crispPixmap(const QImage& image, qreal pixelRatio);

// The same, drawn with its middle at `middle`.
void drawCrisp(QPainter& painter, const QImage& image, QPointF middle);

}  // namespace velmora
