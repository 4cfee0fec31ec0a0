// The mart at a glance: each slot's tool tip names its item, and the status
// line names the item of the slot under the pointer.
#include <gtest/gtest.h>

#include <QEnterEvent>

#include "strings/StringTable.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

class SlotTexts : public ::testing::Test {
protected:
    SlotTexts() { ui.open(rom.path); }

    [[nodiscard]] QString tip(int slot) const
    {
        return ui.find<PictureBox>(MainWindowHarness::kSlots[slot - 1])->toolTip();
    }

    // What the pointer meets over the middle of the slot's ball.
    [[nodiscard]] QWidget* underPointer(int slot) const
    {
        return ui.widgetAt(ui.centreOf(MainWindowHarness::kSlots[slot - 1]));
    }
    void pointAt(int slot)
    {
        QEnterEvent event(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QApplication::sendEvent(underPointer(slot), &event);
    }
    void leave(int slot)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(underPointer(slot), &event);
    }

    TempDir dir;
    test::WrittenRom rom = SyntheticRom::emerald()
                               .itemName(13, "POTION")
                               .itemName(14, "ANTIDOTE")
                               .itemName(20, "ETHER")
                               .unscriptedMart(1, 0x9000, {13, 14})
                               .unscriptedMart(2, 0x9100, {20, 999})  // beyond the table: no script opens it
                               .write(dir);
    MainWindowHarness ui{rom.data.folder()};
};

TEST_F(SlotTexts, EachSlotsToolTipNamesItsItem)
{
    for (int slot = 1; slot <= 13; ++slot) EXPECT_EQ(tip(slot), "") << slot;  // no mart on show yet
    ui.chooseTown(0);
    EXPECT_EQ(tip(1), "Item 1: POTION");
    EXPECT_EQ(tip(2), "Item 2: ANTIDOTE");
    for (int slot = 3; slot <= 13; ++slot) EXPECT_EQ(tip(slot), "") << slot;
    ui.chooseTown(1);
    EXPECT_EQ(tip(1), "Item 1: ETHER");
    EXPECT_EQ(tip(2), "Item 2: item number 999 is not in the item list.");
}

TEST_F(SlotTexts, ToolTipsFollowTheItemChosen)
{
    ui.chooseTown(0);
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(20);
    EXPECT_EQ(tip(2), "Item 2: ETHER");
    EXPECT_EQ(tip(1), "Item 1: POTION");
}

TEST_F(SlotTexts, ToolTipsFollowTheInterfaceLanguage)
{
    setUiLanguage(UiLanguage::German);
    ui.chooseTown(0);
    setUiLanguage(UiLanguage::English);
    EXPECT_EQ(tip(1), "Artikel 1: POTION");
}

TEST_F(SlotTexts, TheStatusLineNamesTheSlotUnderThePointer)
{
    ui.chooseTown(0);
    EXPECT_EQ(ui.text("Label7"), "Item 1");
    pointAt(2);
    EXPECT_EQ(ui.text("Label7"), "Item 2: ANTIDOTE");
    leave(2);
    EXPECT_EQ(ui.text("Label7"), "Item 1");

    pointAt(2);
    ui.click("Image19");  // the click's own status stays after the pointer leaves
    EXPECT_EQ(ui.text("Label7"), "Item 2");
    leave(2);
    EXPECT_EQ(ui.text("Label7"), "Item 2");

    pointAt(5);  // beyond the mart's count: no item, the line keeps its text
    EXPECT_EQ(ui.text("Label7"), "Item 2");
}

}  // namespace
}  // namespace velmora
