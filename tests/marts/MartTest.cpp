#include <gtest/gtest.h>

#include "editing/MartEditor.h"
#include "marts/Mart.h"
#include "marts/Towns.h"
#include "support/LoadedRoms.h"
#include "support/SyntheticRom.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

TEST(Mart, CountsUpToTheFirstEndMarkAmongFourteenNumbers)
{
    const auto list = [](std::initializer_list<std::uint16_t> items) {
        std::string bytes;
        for (auto item : items) bytes += {static_cast<char>(item & 0xFF), static_cast<char>(item >> 8)};
        return bytes;
    };
    EXPECT_EQ(countMartItems(list({13, 14, 0})), 2);
    EXPECT_EQ(countMartItems(list({0, 5})), 0);
    EXPECT_EQ(countMartItems(list({0x0100, 0x0001, 0})), 2);  // 00 01 01 00: pairs, not bytes
    EXPECT_EQ(countMartItems(list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0})), 13);
    EXPECT_EQ(countMartItems(list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0})), 0);
    EXPECT_EQ(countMartItems(list({1, 2})), 0);  // the file ends first
}

TEST(Mart, SavesItsItemsAndEndMarkOnly)
{
    Mart mart;
    mart.count = 3;
    mart.setItem(1, 0x012C);
    mart.setItem(4, 0);
    mart.setItem(5, 0xEEEE);
    EXPECT_EQ(mart.item(1), 0x012C);
    EXPECT_EQ(mart.savedBytes().size(), 8u);
    mart.count = 13;
    EXPECT_EQ(mart.savedBytes().size(), 28u);  // the end mark behind the 13 slots too
    EXPECT_EQ(mart.savedBytes().substr(26), std::string(2, '\0'));
    mart.count = 0;
    EXPECT_EQ(mart.savedBytes(), "");
}

TEST(MartEditor, OpensOnlyTheMartsSlotsAndNeverStoresItemZero)
{
    MartEditor editor;
    Mart mart;
    mart.count = 2;
    editor.replace(mart);
    EXPECT_THROW(editor.open(3), std::out_of_range);
    EXPECT_FALSE(editor.choose(5));  // no open slot
    editor.open(2);
    EXPECT_FALSE(editor.choose(0));
    EXPECT_TRUE(editor.choose(300));
    EXPECT_EQ(editor.mart().item(2), 300);
}

// Unsaved means: saving would write other bytes than the file holds. The
// same item chosen again is no change; choosing back the stored item undoes
// one; saving makes the saved mart the stored one.
TEST(MartEditor, KnowsWhetherTheMartHasUnsavedChanges)
{
    const test::TempDir dir;
    const auto rom = test::SyntheticRom::fireRed().mart(1, 0x9000, {13, 14}).write(dir);
    const RomFile file(rom.path);
    Backups noBackups(false);
    RomWriter writer(rom.path, noBackups);
    MartEditor editor;
    editor.show(file, 0x9000);
    EXPECT_FALSE(editor.hasUnsavedChanges());
    editor.open(2);
    editor.choose(14);
    EXPECT_FALSE(editor.hasUnsavedChanges());
    editor.choose(20);
    EXPECT_TRUE(editor.hasUnsavedChanges());
    editor.choose(14);
    EXPECT_FALSE(editor.hasUnsavedChanges());
    editor.choose(20);
    LoadedRom loaded = test::loadRom(rom);
    WriteReport report;
    EXPECT_TRUE(std::holds_alternative<MartListPlan>(editor.save(loaded, writer, report)));
    EXPECT_FALSE(editor.hasUnsavedChanges());
    EXPECT_EQ(readMart(file, 0x9000).item(2), 20);

    Mart shorter = editor.mart();
    shorter.count = 1;  // an imported file with fewer items moves the end mark
    editor.replace(shorter);
    EXPECT_TRUE(editor.hasUnsavedChanges());
    editor.show(file, 0x9000);
    EXPECT_FALSE(editor.hasUnsavedChanges());
    editor.clear();
    EXPECT_FALSE(editor.hasUnsavedChanges());
}

TEST(Towns, OnlyANonZeroDecimalIsAMartOffset)
{
    EXPECT_EQ(martOffsetOf("1388332"), 1388332u);
    EXPECT_FALSE(martOffsetOf("0"));
    EXPECT_FALSE(martOffsetOf("error"));
    EXPECT_FALSE(martOffsetOf("12ab"));
    EXPECT_FALSE(martOffsetOf(""));
}

}  // namespace
}  // namespace velmora
