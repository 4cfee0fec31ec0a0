// Tools > Change the Mart's Items: the mart's whole list in a window of its
// own, saved shorter in place or longer in free space: on this ROM, whose
// padding was cut off, behind the end of the file, which grows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <array>
#include <functional>

#include "rom/GbaPointer.h"
#include "support/RomHacks.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;

constexpr std::uint32_t kList = 0x9000;
constexpr std::uint32_t kEnd = 0x10000;  // of the file
constexpr std::uint32_t kMoved = kEnd + 16;

class MartListWindow : public ::testing::Test {
protected:
    MartListWindow()
    {
        ui.open(rom.path);
        ui.chooseTown(1);  // "Viridian City": items 1 ... 9
    }

    // Opens the list window, lets `edit` work in it, then saves it; the
    // window must close on that save.
    void editList(const std::function<void(QWidget&)>& edit)
    {
        bool closed = false;
        QTimer::singleShot(0, [&edit, &closed] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), "frmMartList");
            edit(*dialog);
            dialog->findChild<QPushButton*>("cmdSave")->click();
            closed = !dialog->isVisible();
            if (!closed) dialog->close();
        });
        ui.trigger("mnu_martlist");
        EXPECT_TRUE(closed);
    }

    static void add(QWidget& dialog, int item, int times)
    {
        auto* list = dialog.findChild<QListWidget*>("lstMartItems");
        list->setCurrentRow(list->count() - 1);
        auto* items = dialog.findChild<QComboBox*>("cmbItems");
        items->setCurrentIndex(items->findData(item));
        for (int i = 0; i < times; ++i) dialog.findChild<QPushButton*>("cmdAdd")->click();
    }

    static void removeFirst(QWidget& dialog, int times)
    {
        dialog.findChild<QListWidget*>("lstMartItems")->setCurrentRow(0);
        for (int i = 0; i < times; ++i) dialog.findChild<QPushButton*>("cmdRemove")->click();
    }

    TempDir dir;
    test::WrittenRom rom = SyntheticRom::fireRed()
                               .townNames({"Pallet Town", "Viridian City"})
                               .mart(2, kList, {1, 2, 3, 4, 5, 6, 7, 8, 9})
                               .bytes(0xC000, std::string(0x100, '\xFF'))  // graphics, never free space
                               .write(dir);
    std::string before = readFile(rom.path);
    MainWindowHarness ui{rom.data.folder()};
};

TEST_F(MartListWindow, AShorterListIsSavedInPlace)
{
    editList([](QWidget& dialog) { removeFirst(dialog, 7); });
    std::string expected = before;
    expected.replace(kList, 6, le16Bytes(8) + le16Bytes(9) + le16Bytes(0));
    EXPECT_EQ(test::describeDifferences(expected, readFile(rom.path)), "");
    EXPECT_EQ(ui.text("zahl"), "2");
    EXPECT_EQ(ui.visibleSlots(), 2);
    EXPECT_EQ(ui.text("Label18").section('\n', 0, 0), "Saved: Viridian City: 2 items (was 9)");
    EXPECT_EQ(ui.text("Label18").section('\n', 1, 1), "The mart now sells 2 items. Saved.");
    EXPECT_TRUE(ui.text("Label18").section('\n', 2).startsWith("A copy of the ROM as it was before this change"));
}

// Eleven more items: the list moves, the town follows it, the slots show
// its first 13 and the clerk says where it went.
TEST_F(MartListWindow, ALongerListMovesAndTheTownFollows)
{
    editList([](QWidget& dialog) { add(dialog, 30, 11); });
    std::string expected = before;
    std::string list;
    for (int item = 1; item <= 9; ++item) list += le16Bytes(static_cast<std::uint16_t>(item));
    for (int i = 0; i < 11; ++i) list += le16Bytes(30);
    expected += std::string(16, '\xFF') + list + le16Bytes(0) + std::string(2, '\xFF');  // to a multiple of 4
    expected.replace(test::pokemartPointerOf(kList), 4, le32Bytes(pointerTo(kMoved)));
    EXPECT_EQ(test::describeDifferences(expected, readFile(rom.path)), "");
    EXPECT_EQ(ui.list("List2")->item(1)->text(), QString::number(kMoved));
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kMoved));
    EXPECT_EQ(ui.text("zahl"), "20");
    EXPECT_EQ(ui.visibleSlots(), 13);
    EXPECT_EQ(ui.text("Label18").section('\n', 0, 1),
              "Saved: Viridian City: 20 items (was 9)\n"
              "The mart now sells 20 items. Its list moved from 0x9000 (36864) to 0x10010 (65552); pointers changed: 1.");
    ui.chooseTown(0);
    ui.chooseTown(1);
    EXPECT_EQ(ui.text("Label7"), "The slots show items 1 to 13 of 20; Tools > Change the Mart's Items shows them all.");
    EXPECT_EQ(ui.text("Label18"), ui.text("Label7"));

    // Export refuses what the 32-byte file cannot hold.
    ui.trigger("mnu_export");
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "A mart of 20 items does not fit into a .mart file, which holds at most 13.");
}

// The list is checked before the dialog closes: a refused save writes
// nothing and keeps the dialog with every item added, so that the user can
// mend the list and save again.
TEST_F(MartListWindow, ARefusedSaveKeepsTheDialogAndEveryAddition)
{
    bool keptOpen = false;
    int kept = 0;
    std::string afterRefusal;
    editList([&](QWidget& dialog) {
        add(dialog, 30, 1016);  // 1,025 items: more than a mart sells
        dialog.findChild<QPushButton*>("cmdSave")->click();
        keptOpen = dialog.isVisible();
        kept = dialog.findChild<QListWidget*>("lstMartItems")->count();
        afterRefusal = readFile(rom.path);
        auto* list = dialog.findChild<QListWidget*>("lstMartItems");
        list->setCurrentRow(list->count() - 1);
        for (int i = 0; i < 1005; ++i) dialog.findChild<QPushButton*>("cmdRemove")->click();
    });
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(kept, 1025);
    EXPECT_EQ(afterRefusal, before);
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "A mart sells at most 1024 items; Velmora would not find a longer list again "
                                           "when the ROM is next opened. Nothing was changed.");
    EXPECT_EQ(ui.text("zahl"), "20");  // saved the second time
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kMoved));
}

// Only what can be saved is offered; the dialog names the town and gives
// its list most of its height.
TEST_F(MartListWindow, TheDialogNamesTheTownAndOffersOnlyItemsTheGameUses)
{
    QString title, town;
    bool unusedOffered = true, usedOffered = false;
    double listShare = 0;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        town = dialog->findChild<QLabel*>("lblTown")->text();
        const auto* items = dialog->findChild<QComboBox*>("cmbItems");
        unusedOffered = items->findData(52) >= 0 || items->findData(226) >= 0;
        usedOffered = items->findData(30) >= 0 && items->findData(374) >= 0;
        listShare = double(dialog->findChild<QListWidget*>("lstMartItems")->height()) / dialog->height();
        dialog->close();
    });
    ui.trigger("mnu_martlist");
    EXPECT_EQ(title, "Items of the Mart of Viridian City");
    EXPECT_EQ(town, "Viridian City");
    EXPECT_FALSE(unusedOffered);
    EXPECT_TRUE(usedOffered);
    EXPECT_GT(listShare, 0.6);
}

// Only what can be done is offered: nothing to remove or move in an empty
// list, no step beyond either end.
TEST_F(MartListWindow, OnlyTheCommandsThatCanActAreEnabled)
{
    std::vector<std::array<bool, 4>> states;  // Remove, Up, Down, Save
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        const auto state = [&] {
            std::array<bool, 4> enabled{};
            int i = 0;
            for (const char* name : {"cmdRemove", "cmdUp", "cmdDown", "cmdSave"})
                enabled[static_cast<std::size_t>(i++)] = dialog->findChild<QPushButton*>(name)->isEnabled();
            states.push_back(enabled);
        };
        auto* list = dialog->findChild<QListWidget*>("lstMartItems");
        state();  // the first of nine
        list->setCurrentRow(8);
        state();  // the last
        removeFirst(*dialog, 9);
        state();  // none
        add(*dialog, 30, 1);
        state();  // the only one
        dialog->close();
    });
    ui.trigger("mnu_martlist");
    const std::vector<std::array<bool, 4>> expected = {
        {true, false, true, true}, {true, true, false, true}, {false, false, false, false}, {true, false, false, true}};
    EXPECT_EQ(states, expected);
}

// A list that grew into free space is found again on the next open, and
// no slot of it takes an item the game does not use: saved with one, the
// list would no longer be found, and the stale copy would be shown.
TEST_F(MartListWindow, AGrownListKeepsItsPlaceThroughSlotEditsAndReopening)
{
    editList([](QWidget& dialog) { add(dialog, 30, 11); });
    ui.open(rom.path);
    ui.chooseTown(1);
    ASSERT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kMoved));
    ui.click("Image18");
    ui.list("List1")->setCurrentRow(52);
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "Slot 1, number 52, is an item the game does not use.");
    ui.list("List1")->setCurrentRow(31);
    ui.trigger("save_rom");
    ui.open(rom.path);
    ui.chooseTown(1);
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kMoved));
    EXPECT_EQ(ui.text("zahl"), "20");
    EXPECT_EQ(ui.window->martEditor().mart().item(1), 31);
}

// Edit > Undo puts a moved list back, pointers included, cuts the file
// back to its length, and the window shows the mart where it lies again.
TEST_F(MartListWindow, EditUndoPutsAMovedListBack)
{
    editList([](QWidget& dialog) { add(dialog, 30, 11); });
    ASSERT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kMoved));
    ui.trigger("mnu_undo");
    EXPECT_EQ(test::describeDifferences(before, readFile(rom.path)), "");
    EXPECT_EQ(ui.list("List2")->item(1)->text(), QString::number(kList));
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(kList));
    EXPECT_EQ(ui.text("zahl"), "9");
    EXPECT_FALSE(ui.find<QAction>("mnu_undo")->isEnabled());
}

}  // namespace
}  // namespace velmora
