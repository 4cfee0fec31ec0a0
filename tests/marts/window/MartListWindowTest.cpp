// Tools > Change the Mart's Items: the mart's whole list in a window of its
// own, saved shorter in place or longer in free space: on this ROM, whose
// padding was cut off, behind the end of the file, which grows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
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

    // Opens the list window, lets `edit` work in it, then saves it.
    void editList(const std::function<void(QWidget&)>& edit)
    {
        QTimer::singleShot(0, [&edit] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), "frmMartList");
            edit(*dialog);
            dialog->findChild<QPushButton*>("cmdSave")->click();
        });
        ui.trigger("mnu_martlist");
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
    EXPECT_EQ(ui.text("Label18").section('\n', 0, 0), "The mart now sells 2 items. Saved.");
    EXPECT_TRUE(ui.text("Label18").section('\n', 1).startsWith("A copy of the ROM as it was before this change"));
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
    EXPECT_EQ(ui.text("ro"), QString::number(kMoved));
    EXPECT_EQ(ui.text("zahl"), "20");
    EXPECT_EQ(ui.visibleSlots(), 13);
    EXPECT_EQ(ui.text("Label18").section('\n', 0, 0),
              "The mart now sells 20 items. Its list now lies at 0x10010 (before: 0x9000); pointers changed: 1.");

    // Export refuses what the 32-byte file cannot hold.
    ui.trigger("mnu_export");
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "A mart of 20 items does not fit into a .mart file, which holds at most 13.");
}

TEST_F(MartListWindow, ARefusedListChangesNothingAndSaysWhy)
{
    editList([](QWidget& dialog) { add(dialog, 52, 1); });
    EXPECT_EQ(readFile(rom.path), before);
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "Item 10 of the list, number 52, is an item the game does not use.");
    EXPECT_EQ(ui.text("zahl"), "9");
}

// Edit > Undo puts a moved list back, pointers included, cuts the file
// back to its length, and the window shows the mart where it lies again.
TEST_F(MartListWindow, EditUndoPutsAMovedListBack)
{
    editList([](QWidget& dialog) { add(dialog, 30, 11); });
    ASSERT_EQ(ui.text("ro"), QString::number(kMoved));
    ui.trigger("mnu_undo");
    EXPECT_EQ(test::describeDifferences(before, readFile(rom.path)), "");
    EXPECT_EQ(ui.list("List2")->item(1)->text(), QString::number(kList));
    EXPECT_EQ(ui.text("ro"), QString::number(kList));
    EXPECT_EQ(ui.text("zahl"), "9");
    EXPECT_FALSE(ui.find<QAction>("mnu_undo")->isEnabled());
}

}  // namespace
}  // namespace velmora
