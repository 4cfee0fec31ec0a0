#include <gtest/gtest.h>

#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/window/MainWindowHarness.h"
#include "text/TextPlaceholders.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;

constexpr std::uint32_t kFiveItems = 0x9000;
constexpr std::uint32_t kThirteen = 0x9100;
constexpr std::uint32_t kOneItem = 0x9201;  // marts need not be aligned
constexpr std::uint32_t kNoEndMark = 0x9300;

class MartSlots : public ::testing::Test {
protected:
    static SyntheticRom synthetic()
    {
        std::vector<std::uint16_t> thirteen;
        for (std::uint16_t i = 0; i < 13; ++i) thirteen.push_back(static_cast<std::uint16_t>(300 + i));
        // No script opens these marts (one lies at an odd offset, one sells
        // an item beyond the table): the data files are taken at their word.
        return SyntheticRom::emerald()
            .unscriptedMart(1, kFiveItems, {13, 14, 254, 256, 376})
            .unscriptedMart(2, kThirteen, thirteen)
            .unscriptedMart(3, kOneItem, {4})
            .unscriptedMart(4, 0, {})
            .unscriptedMart(5, kNoEndMark, {})
            .unscriptedMart(6, 0x9400, {20, 999})
            .bytes(kNoEndMark, std::string(28, '\x01'));
    }

    MartSlots() { ui.open(rom.path); }

    [[nodiscard]] std::string changes() const
    {
        return test::describeDifferences(before, readFile(rom.path));
    }

    TempDir dir;
    test::WrittenRom rom = synthetic().write(dir);
    std::string before = readFile(rom.path);
    MainWindowHarness ui{rom.data.folder()};
};

TEST_F(MartSlots, ChoosingATownShowsItsSlotsAndSelectsTheFirstItem)
{
    ui.chooseTown(0);
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kFiveItems));
    EXPECT_EQ(ui.text("zahl"), "5");
    EXPECT_EQ(ui.visibleSlots(), 5);
    EXPECT_EQ(ui.text("Label7"), "Item 1");
    EXPECT_EQ(ui.list("List1")->currentRow(), 13);
    EXPECT_FALSE(ui.find<QWidget>("Frame1")->isVisibleTo(ui.window.get()));
    EXPECT_EQ(ui.find<velmora::PictureBox>("Image18")->picture(),
              ui.find<velmora::PictureBox>("ballopen")->picture());
    EXPECT_TRUE(ui.find<QAction>("mnu_import")->isEnabled());
    EXPECT_TRUE(ui.find<QAction>("mnu_export")->isEnabled());
}

TEST_F(MartSlots, EveryItemIsSelectedUnderItsOwnNumber)
{
    ui.chooseTown(0);
    const std::pair<const char*, int> cases[] = {{"Image20", 254}, {"Image21", 256}, {"Image22", 376}};
    for (const auto& [slot, item] : cases) {
        ui.click(slot);
        EXPECT_EQ(ui.list("List1")->currentRow(), item) << slot;
    }
    ui.click("Image19");
    EXPECT_EQ(ui.text("Label7"), "Item 2");
    EXPECT_NE(ui.find<velmora::PictureBox>("Image18")->picture(),
              ui.find<velmora::PictureBox>("ballopen")->picture());
}

TEST_F(MartSlots, SavingAChosenItemChangesExactlyItsTwoBytes)
{
    ui.chooseTown(0);
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(300);
    ui.trigger("save_rom");
    const std::string after = readFile(rom.path);
    EXPECT_EQ(changes(), std::to_string(kFiveItems + 2) + " " + std::to_string(kFiveItems + 3) + " ");
    EXPECT_EQ(after.substr(kFiveItems + 2, 2), std::string("\x2C\x01", 2));
    EXPECT_TRUE(ui.prompts.messages.empty());
}

// "No Item" for a slot takes its item out of the mart: the items behind it
// move up, the mart is one shorter, the highlight ends on the item the slot
// now holds, and saving writes the shorter list (items and end mark).
TEST_F(MartSlots, NoItemTakesTheSlotsItemOutOfTheMart)
{
    ui.chooseTown(0);
    ui.click("Image19");
    ui.clickEntry("List1", 0);
    EXPECT_EQ(ui.text("zahl"), "4");
    EXPECT_EQ(ui.visibleSlots(), 4);
    EXPECT_EQ(ui.window->martEditor().mart().items(), (std::vector<std::uint16_t>{13, 254, 256, 376}));
    QListWidget* items = ui.list("List1");
    EXPECT_EQ(items->currentRow(), 254);
    ASSERT_EQ(items->selectedItems().size(), 1);
    EXPECT_EQ(items->row(items->selectedItems()[0]), 254);
    EXPECT_EQ(ui.text("Label7"), "Slot 2: ITEM14 was taken out of the mart; the items behind it moved up. "
                                 "Save ROM writes the mart one item shorter.");
    EXPECT_EQ(ui.text("Label18"), ui.text("Label7")) << "said in the speech box too, whole";
    EXPECT_TRUE(ui.window->isWindowModified());
    ui.trigger("save_rom");
    EXPECT_EQ(readFile(rom.path).substr(kFiveItems, 10), std::string("\x0D\x00\xFE\x00\x00\x01\x78\x01\0\0", 10));
    EXPECT_EQ(readFile(rom.path).substr(kFiveItems + 10), before.substr(kFiveItems + 10)) << "nothing behind it";
    EXPECT_EQ(readFile(rom.path).substr(0, kFiveItems), before.substr(0, kFiveItems));
    EXPECT_TRUE(ui.prompts.messages.empty());
}

TEST_F(MartSlots, TheLastItemOfAMartStays)
{
    ui.chooseTown(2);
    ui.click("Image18");
    ui.clickEntry("List1", 0);
    EXPECT_EQ(ui.text("zahl"), "1");
    EXPECT_EQ(ui.window->martEditor().mart().item(1), 4);
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "A mart must sell at least one item.");
    EXPECT_EQ(ui.list("List1")->currentRow(), 4);
    EXPECT_FALSE(ui.window->isWindowModified());
}

// The balls overlap; the one under the middle of the pointer is chosen,
// named by the tool tip and the status line, whichever was opened last.
TEST_F(MartSlots, TheBallUnderThePointerIsTheOneChosen)
{
    ui.chooseTown(0);
    const int items[] = {13, 14, 254, 256, 376};
    for (int opened = 1; opened <= 5; ++opened) {
        for (int slot = 1; slot <= 5; ++slot) {
            ui.click(MainWindowHarness::kSlots[opened - 1]);
            const QPoint middle = ui.centreOf(MainWindowHarness::kSlots[slot - 1]);
            EXPECT_EQ(ui.widgetAt(middle)->toolTip(),
                      QStringLiteral("Item %1: %2").arg(slot).arg(ui.list("List1")->item(items[slot - 1])->text()))
                << opened << " then " << slot;
            ui.clickAt(middle);
            EXPECT_EQ(ui.text("Label7"), "Item " + QString::number(slot)) << opened << " then " << slot;
            EXPECT_EQ(ui.window->martEditor().openSlot(), slot) << opened << " then " << slot;
        }
    }
}

TEST_F(MartSlots, AMartOfThirteenShowsEverySlotAndKeepsTheBytesBehindIt)
{
    ui.chooseTown(1);
    EXPECT_EQ(ui.visibleSlots(), 13);
    ui.click("Image37");
    ui.list("List1")->setCurrentRow(5);
    ui.trigger("save_rom");
    EXPECT_EQ(changes(), std::to_string(kThirteen + 24) + " " + std::to_string(kThirteen + 25) + " ");
}

TEST_F(MartSlots, AMartOfOneItemShowsOneSlotAndKeepsItsEndMark)
{
    ui.chooseTown(2);
    EXPECT_EQ(ui.text("zahl"), "1");
    EXPECT_EQ(ui.visibleSlots(), 1);
    ui.click("Image19");  // hidden, and no slot of this mart
    ui.list("List1")->setCurrentRow(7);
    ui.trigger("save_rom");
    const std::string after = readFile(rom.path);
    EXPECT_EQ(after.substr(kOneItem, 4), std::string("\x07\x00\x00\x00", 4));
    EXPECT_EQ(changes(), std::to_string(kOneItem) + " ");
}

TEST_F(MartSlots, TownsWithoutAMartShowNone)
{
    const std::pair<int, const char*> towns[] = {
        {3, "There is no mart in this town."},              // offset 0
        {4, "No mart list could be read at 0x9300 (37632)."},  // no end mark among 14 numbers
    };
    for (const auto& [town, said] : towns) {
        ui.chooseTown(town);
        EXPECT_EQ(ui.text("zahl"), "0");
        EXPECT_TRUE(ui.find<QWidget>("Frame1")->isVisibleTo(ui.window.get()));
        EXPECT_EQ(ui.text("Label7"), said);
        EXPECT_FALSE(ui.find<QAction>("mnu_export")->isEnabled());
        ui.trigger("save_rom");
    }
    EXPECT_EQ(changes(), "");
}

TEST(MartOffsets, AnOffsetPastTheEndOfTheFileIsNamedInTheStatus)
{
    TempDir dir;
    const auto rom = SyntheticRom::emerald().mart(2, 0x9000, {13, 14}).write(dir);
    const auto offsets = rom.data.offsetsFile();
    test::writeFile(offsets, replaceAll(readFile(offsets), "Shops(2)=36864", "Shops(2)=999999"));
    MainWindowHarness ui{rom.data.folder()};
    ui.open(rom.path);
    ui.chooseTown(1);  // town 2
    EXPECT_EQ(ui.text("zahl"), "0");
    EXPECT_EQ(ui.text("Label7"), "The mart offset 0xF423F (999999) lies past the end of the file (65536 bytes).");
    EXPECT_EQ(ui.find<QLabel>("ro")->toolTip(), "0xF423F (999999)");  // the offset label's decimal, matched
}

TEST_F(MartSlots, TheCoverHidesTheSlotsOpenedBefore)
{
    ui.chooseTown(0);  // opens slot 1
    ui.click("Image22");
    ui.chooseTown(3);  // no mart: the cover is back over the slot area
    QWidget* area = ui.window->centralWidget();
    for (const char* slot : MainWindowHarness::kSlots) {
        const QWidget* seen = area->childAt(ui.find<PictureBox>(slot)->geometry().center());
        EXPECT_TRUE(ui.find<QWidget>("Frame1")->isAncestorOf(seen)) << slot;
    }
}

TEST_F(MartSlots, ASlotBeyondTheItemListKeepsItsNumber)
{
    ui.chooseTown(5);
    ui.click("Image19");
    EXPECT_EQ(ui.list("List1")->currentRow(), -1);
    EXPECT_EQ(ui.text("Label7"), "Item 2: item number 999 is not in the item list.");
    ui.trigger("save_rom");
    EXPECT_EQ(changes(), "");
}

// The disk fills up part-way through the save: what was written is put
// back and the message says so.
#ifndef _WIN32  // no file size limit to set on Windows
TEST_F(MartSlots, ASaveThatFailsSaysSoAndWritesNothing)
{
    ui.chooseTown(0);
    ui.list("List1")->setCurrentRow(9);
    ui.trigger("save_rom");  // the first save of the run also makes the backup copy
    ASSERT_TRUE(ui.prompts.messages.empty());
    const std::string saved = readFile(rom.path);
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(10);
    {
        const test::FileSizeLimit fullDiskAt(kFiveItems + 1);
        ui.trigger("save_rom");
    }
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error);
    EXPECT_TRUE(ui.prompts.messages[0].text.contains("cannot be written")) << ui.prompts.messages[0].text;
    EXPECT_EQ(ui.text("Label7"), "The mart was not saved!");
    EXPECT_EQ(readFile(rom.path), saved);
}
#endif

// A file another program shortened is not written to at all: the window
// says so first and reads the file again.
TEST_F(MartSlots, ASaveIntoAFileAnotherProgramShortenedWritesNothing)
{
    ui.chooseTown(0);
    ui.list("List1")->setCurrentRow(9);
    std::filesystem::resize_file(rom.path, kFiveItems + 4);  // the mart now passes the end
    ui.trigger("save_rom");
    ASSERT_GE(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error);
    EXPECT_TRUE(ui.prompts.messages[0].text.contains("Another program has changed the file"));
    EXPECT_EQ(readFile(rom.path), before.substr(0, kFiveItems + 4));
}

}  // namespace
}  // namespace velmora
