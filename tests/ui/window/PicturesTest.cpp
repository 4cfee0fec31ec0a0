// The main window's pictures: every one is compiled in and has the size its
// place in the window expects, and the region maps leave the markers' red
// to the markers the window draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "support/window/QtPrinting.h"

namespace velmora {
namespace {

const QRgb kMarkerColour = qRgb(0xd8, 0x28, 0x2f);
const QSize kMapSize(247, 162);

struct Picture {
    const char* name;
    QSize size;
};

const Picture kPictures[] = {
    {":/map_kanto.svg", kMapSize},
    {":/map_hoenn.svg", kMapSize},
    {":/background.svg", {768, 544}},
    {":/frame_towns.svg", {230, 161}},
    {":/frame_items.svg", {230, 226}},
    {":/cover_slots.svg", {326, 228}},
    {":/cover_towns.svg", {233, 161}},
    {":/speech_box.svg", {274, 98}},
    {":/ball_open.svg", {32, 32}},
    {":/ball_closed.svg", {32, 32}},
    {":/header_items.svg", {480, 56}},
    {":/notice.svg", {64, 64}},
    {":/velmora.svg", {64, 64}},
};

TEST(Pictures, EveryPictureIsCompiledInWithTheSizeOfItsPlace)
{
    for (const Picture& picture : kPictures) {
        QSvgRenderer renderer{QString::fromLatin1(picture.name)};
        ASSERT_TRUE(renderer.isValid()) << picture.name;
        EXPECT_EQ(renderer.defaultSize(), picture.size) << picture.name;
    }
}

QImage renderMap(const char* resource)
{
    QSvgRenderer renderer{QString::fromLatin1(resource)};
    QImage image(kMapSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The main window draws the town markers where the ROM's region map
// places the towns: a shape of the map's own in the markers' red would look
// like a town where none is.
TEST(Pictures, NoShapeOfTheMapsWearsTheMarkersRed)
{
    for (const char* map : {":/map_kanto.svg", ":/map_hoenn.svg"}) {
        const QImage image = renderMap(map);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_NE(image.pixel(x, y), kMarkerColour) << map << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace velmora
