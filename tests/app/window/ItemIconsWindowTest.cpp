// Item icons in the main window: each mart slot shows its item's icon over
// its ball, the item list and the whole-list window show icons beside the
// names, decoded only as they are shown; Ruby and Sapphire look as before.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPainter>

#include "editing/window/ItemIconCache.h"
#include "support/window/IconImages.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::rgb15;
using test::SyntheticIcon;
using test::SyntheticRom;
using test::imageOf;
using test::TempDir;

constexpr std::uint32_t kIconTable = 0x8000;
constexpr int kIconEntries = 376;  // FireRed: items 0 ... 374 and the return arrow

const SyntheticIcon kPotion = SyntheticIcon::bottle(rgb15(20, 4, 28));
const SyntheticIcon kBall = SyntheticIcon::ball(rgb15(31, 8, 4));
const SyntheticIcon kOther = SyntheticIcon::box(rgb15(21, 21, 21));  // every item without an icon of its own

// Equal pixels, whatever the formats.
bool samePixels(const QImage& shown, const QImage& expected)
{
    return !shown.isNull()
           && shown.convertToFormat(QImage::Format_RGBA8888) == expected.convertToFormat(QImage::Format_RGBA8888);
}

// The icon as a list draws it: painted through the entry's icon at 24 x 24.
QImage painted(const QIcon& icon)
{
    QImage image(kItemIconSide, kItemIconSide, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

class ItemIconsWindow : public ::testing::Test {
protected:
    ItemIconsWindow() { ui.open(rom.path); }

    [[nodiscard]] PictureBox* slot(int number) const
    {
        return ui.find<PictureBox>(MainWindowHarness::kSlots[number - 1]);
    }
    [[nodiscard]] const ItemIconCache& icons() const { return ui.window->itemIcons(); }

    TempDir dir;
    test::WrittenRom rom = SyntheticRom::fireRed()
                               .townNames({"Pallet Town", "Viridian City"})
                               .itemIcons(kIconTable, kIconEntries, {{13, kPotion}, {4, kBall}})
                               .mart(2, 0x9000, {13, 4, 20})
                               .write(dir);
    MainWindowHarness ui{rom.data.folder()};
};

TEST_F(ItemIconsWindow, EachSlotShowsItsItemsIconOverItsBall)
{
    for (int number = 1; number <= 13; ++number) EXPECT_TRUE(slot(number)->overlay().isNull()) << number;
    ui.chooseTown(1);
    EXPECT_TRUE(samePixels(slot(1)->overlay(), imageOf(kPotion)));
    EXPECT_TRUE(samePixels(slot(2)->overlay(), imageOf(kBall)));
    EXPECT_TRUE(samePixels(slot(3)->overlay(), imageOf(kOther)));
    for (int number = 4; number <= 13; ++number) EXPECT_TRUE(slot(number)->overlay().isNull()) << number;
    // The ball stays as the frame: the open one for slot 1, closed for the others.
    EXPECT_EQ(slot(1)->picture(), ui.find<PictureBox>("ballopen")->picture());
    EXPECT_EQ(slot(2)->picture(), ui.find<PictureBox>("ballclose")->picture());

    // Drawn in the middle of the slot, pixel for pixel.
    const QImage drawn = slot(1)->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    const QImage potion = imageOf(kPotion);
    const int margin = (slot(1)->width() - kItemIconSide) / 2;
    int compared = 0;
    for (int y = 0; y < kItemIconSide; ++y)
        for (int x = 0; x < kItemIconSide; ++x)
            if (qAlpha(potion.pixel(x, y)) == 255) {
                EXPECT_EQ(drawn.pixel(margin + x, margin + y), potion.pixel(x, y)) << x << ", " << y;
                ++compared;
            }
    EXPECT_GT(compared, 100);

    // Choosing another item for the open slot shows that item's icon.
    ui.click("Image19");
    ui.clickEntry("List1", 13);
    EXPECT_TRUE(samePixels(slot(2)->overlay(), imageOf(kPotion)));
}

TEST_F(ItemIconsWindow, TheItemListShowsIconsDecodedOnlyAsTheyAreShown)
{
    EXPECT_EQ(icons().decodedCount(), 0);  // opening decodes none
    QListWidget* list = ui.list("List1");
    EXPECT_EQ(list->iconSize(), QSize(24, 24));
    EXPECT_TRUE(list->item(0)->icon().isNull());  // "No Item"
    ASSERT_FALSE(list->item(13)->icon().isNull());
    EXPECT_EQ(icons().decodedCount(), 0);

    (void)ui.window->grab();  // the list paints the entries it shows
    EXPECT_GT(icons().decodedCount(), 0);
    EXPECT_LT(icons().decodedCount(), 40);
    EXPECT_TRUE(samePixels(painted(list->item(13)->icon()), imageOf(kPotion)));
    EXPECT_TRUE(samePixels(painted(list->item(4)->icon()), imageOf(kBall)));
}

TEST_F(ItemIconsWindow, TheWholeListWindowShowsIconsBesideTheNames)
{
    ui.chooseTown(1);
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>("lstMartItems");
        auto* items = dialog->findChild<QComboBox*>("cmbItems");
        EXPECT_EQ(list->iconSize(), QSize(24, 24));
        EXPECT_TRUE(samePixels(painted(list->item(0)->icon()), imageOf(kPotion)));
        EXPECT_TRUE(samePixels(painted(list->item(1)->icon()), imageOf(kBall)));
        EXPECT_TRUE(samePixels(painted(items->itemIcon(items->findData(13))), imageOf(kPotion)));
        checked = true;
        dialog->close();
    });
    ui.trigger("mnu_martlist");
    EXPECT_TRUE(checked);
}

// Ruby and Sapphire, and a ROM without a readable icon table opened after
// one with icons: the balls alone and the list words only, as before.
TEST_F(ItemIconsWindow, WithoutIconsTheWindowKeepsItsLook)
{
    const QSize wordsOnly = MainWindowHarness(rom.data.folder()).list("List1")->iconSize();
    ui.chooseTown(1);
    const auto noTable = SyntheticRom::fireRed()
                             .townNames({"Pallet Town", "Viridian City"})
                             .mart(2, 0x9000, {13, 4, 20})
                             .write(dir, "hack.gba");
    TempDir other;
    const auto ruby = SyntheticRom::ruby().mart(2, 0x9000, {13, 4, 20}).write(other);
    MainWindowHarness rubyUi(ruby.data.folder());
    const std::pair<MainWindowHarness*, std::filesystem::path> cases[] = {{&ui, noTable.path}, {&rubyUi, ruby.path}};
    for (const auto& [window, path] : cases) {
        window->open(path);
        window->chooseTown(1);
        ASSERT_EQ(window->text("zahl"), "3") << path;
        EXPECT_FALSE(window->window->itemIcons().hasIcons()) << path;
        for (int number = 1; number <= 13; ++number)
            EXPECT_TRUE(window->find<PictureBox>(MainWindowHarness::kSlots[number - 1])->overlay().isNull())
                << path << ", slot " << number;
        QListWidget* list = window->list("List1");
        EXPECT_EQ(list->iconSize(), wordsOnly) << path;
        int withIcons = 0;
        for (int row = 0; row < list->count(); ++row) withIcons += !list->item(row)->icon().isNull();
        EXPECT_EQ(withIcons, 0) << path;
    }
}

}  // namespace
}  // namespace velmora
