// Icons drawn for the screen: every pixel a square of whole screen pixels.
#include "ui/window/CrispPixmap.h"

#include <gtest/gtest.h>

#include "support/SyntheticIcons.h"
#include "support/window/IconImages.h"

namespace velmora {
namespace {

using test::imageOf;
using test::SyntheticIcon;

// Every icon pixel a square of whole screen pixels, never blurred.
TEST(CrispPixmap, EveryPixelBecomesASquareOfWholeDevicePixels)
{
    const QImage icon = imageOf(SyntheticIcon::pattern());
    const struct {
        qreal ratio;
        int scale;
    } cases[] = {{1.0, 1}, {1.25, 1}, {1.5, 1}, {2.0, 2}, {2.5, 2}, {3.0, 3}};
    for (const auto& c : cases) {
        const QPixmap pixmap = crispPixmap(icon, c.ratio);
        EXPECT_EQ(pixmap.size(), QSize(24, 24) * c.scale) << c.ratio;
        EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
        const QImage pixels = pixmap.toImage().convertToFormat(QImage::Format_RGBA8888);
        bool crisp = true;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                crisp = crisp && pixels.pixel(x, y) == icon.pixel(x / c.scale, y / c.scale);
        EXPECT_TRUE(crisp) << c.ratio;
    }
}

}  // namespace
}  // namespace velmora
