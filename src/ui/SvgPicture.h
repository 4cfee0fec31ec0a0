#pragma once
// The program's pictures are SVG drawings in the Qt resources; windows show
// them as pixmaps of the size their layout gives them.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace velmora {

// The drawing `resource` (e.g. ":/about_logo.svg") rendered at `size`
// device-independent pixels, sharp on a screen of the given pixel ratio;
// a transparent pixmap when the drawing cannot be read.
[[nodiscard]] QPixmap svgPixmap(const QString& resource, QSize size, qreal pixelRatio = 1.0);

}  // namespace velmora
