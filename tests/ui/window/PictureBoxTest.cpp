#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "ui/window/PictureBox.h"

namespace velmora {
namespace {

QImage drawnAt(PictureBox& box, qreal ratio)
{
    QPixmap pixmap(box.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    box.render(&pixmap, {}, {}, QWidget::DrawChildren);
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage svgAt(const QString& picture, QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(picture).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// On a screen of twice the density the pictures are drawn from the SVG at
// twice the pixels, never a picture of the first size scaled up.
TEST(PictureBox, DrawsItsSvgAtTheDevicePixelRatio)
{
    for (const char* picture : {":/map_kanto.svg", ":/ball_open.svg"}) {
        PictureBox box;
        box.setPicture(QString::fromLatin1(picture));
        box.resize(QSvgRenderer(box.picture()).defaultSize());
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage drawn = drawnAt(box, ratio);
            ASSERT_EQ(drawn.size(), box.size() * ratio) << picture;
            EXPECT_TRUE(drawn == svgAt(box.picture(), box.size(), ratio)) << picture << " at " << ratio;
        }
        QImage scaledUp = svgAt(box.picture(), box.size(), 1.0).scaled(box.size() * 2);
        scaledUp.setDevicePixelRatio(2.0);
        EXPECT_FALSE(drawnAt(box, 2.0) == scaledUp) << picture;  // the check can tell them apart
    }
}

}  // namespace
}  // namespace velmora
