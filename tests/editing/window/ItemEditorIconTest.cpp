// The item editor shows the chosen item's icon beside its description in
// FireRed, LeafGreen and Emerald; Ruby and Sapphire have no icons.
#include "ItemEditorHarness.h"
#include "support/window/IconImages.h"

namespace velmora::test {
namespace {

// The pixels of the icon label, or a null image when it shows none.
QImage shownIcon(const ItemEditorHarness& ui)
{
    const QPixmap pixmap = ui.find<QLabel>("lblItemIcon")->pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_RGBA8888);
}

TEST(ItemEditorIcon, ShowsTheChosenItemsIcon)
{
    const SyntheticIcon master = SyntheticIcon::ball(rgb15(20, 4, 28));
    const SyntheticIcon potion = SyntheticIcon::bottle(rgb15(8, 8, 31));
    ItemEditorHarness ui(SyntheticRom::emerald().itemIcons(0x8000, 378, {{1, master}, {13, potion}}));
    EXPECT_TRUE(ui.find<QLabel>("lblItemIcon")->isVisible());
    EXPECT_EQ(shownIcon(ui), imageOf(master));  // item 1 is shown first
    ui.choose(13);
    EXPECT_EQ(shownIcon(ui), imageOf(potion));
    ui.choose(14);
    EXPECT_EQ(shownIcon(ui), imageOf(SyntheticIcon::box(rgb15(21, 21, 21))));
}

TEST(ItemEditorIcon, RubyAndSapphireShowNone)
{
    ItemEditorHarness ui(SyntheticRom::ruby());
    EXPECT_FALSE(ui.find<QLabel>("lblItemIcon")->isVisible());
    EXPECT_TRUE(shownIcon(ui).isNull());
}

}  // namespace
}  // namespace velmora::test
