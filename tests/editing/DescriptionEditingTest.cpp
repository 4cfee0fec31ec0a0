#include <gtest/gtest.h>

#include "editing/ItemEditing.h"
#include "game/RomIdentification.h"
#include "rom/GbaPointer.h"
#include "support/Files.h"
#include "support/SyntheticMaps.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::describeDifferences;
using test::gameText;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;

// Item n's description "DESCn" lies at 0x6000 + 16 n; the unused items
// (52 ... 62 and more) share "UNUSED" at 0x6000. Free space: the FF padding
// from 0xFC00 to the end of the file (0x10000), so new texts go to 0xFC10.
constexpr std::uint32_t kDescriptions = 0x6000;
constexpr std::uint32_t kFreeRun = 0xFC00;
constexpr std::uint32_t kFreeSpace = kFreeRun + 16;
constexpr int kUnusedItems = 67;

std::uint32_t descriptionOf(int item)
{
    return kDescriptions + 16 * static_cast<std::uint32_t>(item);
}

class DescriptionEditing : public ::testing::TestWithParam<bool> {
protected:
    static test::WrittenRom writeRom(const TempDir& dir, bool japanese)
    {
        SyntheticRom synthetic = japanese ? SyntheticRom::japaneseFireRed() : SyntheticRom::fireRed();
        return synthetic.bytes(kFreeRun, std::string(0x400, '\xFF')).write(dir);
    }

    // Item `item`'s fields as the file holds them, `text` typed over its
    // description, planned and written; the refusal when there is one.
    std::optional<DescriptionRefusal> save(int item, std::string_view text, std::optional<std::uint8_t> pocket = {},
                                           std::optional<std::uint32_t> offset = {})
    {
        const ItemEditing editing(rom);
        const ItemRecord record = editing.read(item);
        const ItemChange change{record.price(), pocket.value_or(record.pocket()), record.effectValue(),
                                offset.value_or(record.descriptionOffset())};
        const auto planned = editing.planDescription(item, change, text);
        if (const auto* refusal = std::get_if<DescriptionRefusal>(&planned)) return *refusal;
        plan = std::get<DescriptionPlan>(planned);
        (void)editing.save(writer, item, change, plan);
        return std::nullopt;
    }

    [[nodiscard]] std::size_t pointerAt(int item) const
    {
        return written.recordOffset(item) + (GetParam() ? 16 : 20);
    }

    [[nodiscard]] std::string changes(const std::string& expected) const
    {
        return describeDifferences(expected, readFile(written.path));
    }

    TempDir dir;
    test::WrittenRom written = writeRom(dir, GetParam());
    LoadedRom rom = identifyRom(RomFile(written.path), written.data).rom.value();
    std::string before = readFile(written.path);
    Backups noBackups{false};
    RomWriter writer{written.path, noBackups};
    DescriptionPlan plan;
};

TEST_P(DescriptionEditing, ANoLongerUnsharedTextIsWrittenInPlaceWithItsEndByteOnly)
{
    ASSERT_EQ(save(7, "NEW"), std::nullopt);
    std::string expected = before;
    expected.replace(descriptionOf(7), 4, gameText("NEW") + "\xFF");
    EXPECT_EQ(changes(expected), "");
    EXPECT_FALSE(plan.moved);
    EXPECT_EQ(ItemEditing(rom).description(descriptionOf(7)), "NEW");

    ASSERT_EQ(save(8, "SAME8"), std::nullopt);  // as long as "DESC8"
    expected.replace(descriptionOf(8), 6, gameText("SAME8") + "\xFF");
    EXPECT_EQ(changes(expected), "");
}

TEST_P(DescriptionEditing, ALongerTextGoesIntoFreeSpaceAndOnlyThisItemsPointerChanges)
{
    ASSERT_EQ(save(7, "A LONGER TEXT\nON TWO LINES"), std::nullopt);
    EXPECT_TRUE(plan.moved);
    EXPECT_EQ(plan.offset, kFreeSpace);
    std::string expected = before;
    const std::string text = gameText("A LONGER TEXT") + "\xFE" + gameText("ON TWO LINES") + "\xFF";
    expected.replace(kFreeSpace, text.size(), text);
    expected.replace(pointerAt(7), 4, std::string("\x10\xFC\x00\x08", 4));
    EXPECT_EQ(changes(expected), "");  // the old text "DESC7" stays where it was
    EXPECT_EQ(ItemEditing(rom).description(ItemEditing(rom).read(7).descriptionOffset()),
              "A LONGER TEXT\r\nON TWO LINES");
}

TEST_P(DescriptionEditing, ASharedTextIsNeverChangedForTheOtherItems)
{
    const ItemEditing editing(rom);
    const std::vector<int> sharing = editing.descriptionSharing(52).items;
    ASSERT_EQ(sharing.size(), kUnusedItems - 1u);
    EXPECT_EQ(sharing.front(), 53);
    EXPECT_EQ(sharing.back(), 348);
    EXPECT_TRUE(editing.descriptionSharing(7).items.empty());

    ASSERT_EQ(save(52, "OWN"), std::nullopt);  // shorter, yet not in place
    EXPECT_TRUE(plan.moved);
    EXPECT_EQ(plan.sharing.items, sharing);
    std::string expected = before;
    expected.replace(kFreeSpace, 4, gameText("OWN") + "\xFF");
    expected.replace(pointerAt(52), 4, std::string("\x10\xFC\x00\x08", 4));
    EXPECT_EQ(changes(expected), "");
    EXPECT_EQ(editing.description(editing.read(53).descriptionOffset()), "UNUSED");
    EXPECT_TRUE(editing.descriptionSharing(52).items.empty());
}

TEST_P(DescriptionEditing, ATextStartingInsideAnotherCountsAsShared)
{
    // Item 9's pointer names the "7" of item 7's "DESC7".
    const std::uint32_t inside = descriptionOf(7) + 4;
    test::writeFile(written.path, std::string(before).replace(pointerAt(9), 4, std::string{
        static_cast<char>(inside & 0xFF), static_cast<char>(inside >> 8), '\0', '\x08'}));
    writer.startOver();
    EXPECT_EQ(ItemEditing(rom).descriptionSharing(7).items, std::vector<int>{9});
    EXPECT_EQ(ItemEditing(rom).descriptionSharing(9).items, std::vector<int>{7});
    ASSERT_EQ(save(7, "X"), std::nullopt);
    EXPECT_TRUE(plan.moved);
}

// As FireRed's TMs name their moves' descriptions, which the move screens
// reach through a table of their own.
TEST_P(DescriptionEditing, ATextOtherDataPointsAtIsChangedForThisItemAlone)
{
    const ItemEditing editing(rom);
    EXPECT_EQ(editing.descriptionSharing(7).pointers, 0);
    test::writeFile(written.path, std::string(before).replace(0x8000, 4, std::string("\x72\x60\x00\x08", 4)));
    writer.startOver();
    EXPECT_TRUE(editing.descriptionSharing(7).items.empty());
    EXPECT_EQ(editing.descriptionSharing(7).pointers, 1) << "a pointer into the text counts";
    EXPECT_EQ(editing.descriptionSharing(8).pointers, 0);
    ASSERT_EQ(save(7, "NEW"), std::nullopt);
    EXPECT_TRUE(plan.moved);
    EXPECT_EQ(plan.sharing.pointers, 1);
    EXPECT_EQ(editing.description(descriptionOf(7)), "DESC7");
}

// A script of the game that shows the text (loadword 0, TEXT; callstd 4)
// names it at whatever offset the command lies, aligned or not: the text
// is the script's too, so a new text moves and the script keeps the old.
TEST(DescriptionSharedWithAScript, AnUnalignedScriptOperandKeepsTheTextWhereItIs)
{
    TempDir dir;
    constexpr std::uint32_t kScript = 0x9101;  // odd: the operand lies unaligned
    SyntheticRom synthetic = SyntheticRom::fireRed().size(0x30000).bytes(0x2FC00, std::string(0x400, '\xFF'));
    synthetic.bytes(kScript, test::script::greet() + test::script::showText(descriptionOf(7)) + test::script::release());
    test::SyntheticMaps maps(0x20000);
    maps.map(0, 0, 5).person(1, 2, 3, kScript);
    maps.applyTo(synthetic);
    const auto written = synthetic.write(dir);
    const LoadedRom rom = identifyRom(RomFile(written.path), written.data).rom.value();
    const ItemEditing editing(rom);
    EXPECT_EQ(editing.descriptionSharing(7).pointers, 1);
    EXPECT_EQ(editing.descriptionSharing(8).pointers, 0);

    const ItemRecord record = editing.read(7);
    const ItemChange change{record.price(), record.pocket(), record.effectValue(), record.descriptionOffset()};
    const auto planned = editing.planDescription(7, change, "NEW");
    ASSERT_TRUE(std::holds_alternative<DescriptionPlan>(planned));
    EXPECT_TRUE(std::get<DescriptionPlan>(planned).moved);
}

TEST_P(DescriptionEditing, TheSameTextWritesNothingForTheDescription)
{
    ASSERT_EQ(save(7, "DESC7"), std::nullopt);
    EXPECT_TRUE(plan.patches.empty());
    EXPECT_FALSE(plan.moved);
    EXPECT_EQ(changes(before), "");
}

TEST_P(DescriptionEditing, RefusalsLeaveTheFileAsItWas)
{
    using enum DescriptionRefusalKind;
    const std::pair<std::optional<DescriptionRefusal>, DescriptionRefusalKind> cases[] = {
        {save(7, ""), Empty},
        {save(7, "PRICE: 5 \xE2\x82\xAC"), Unstorable},
        {save(7, "ONE\nTWO\nTHREE\nFOUR"), TooManyLines},
        {save(7, std::string(40, 'W')), LineTooWide},
        {save(7, "NEW TEXT", {}, descriptionOf(8)), OffsetChangedToo},
    };
    for (const auto& [refusal, kind] : cases) {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, kind);
    }
    EXPECT_EQ(save(7, "ONE\nTWO\nTHREE", 5)->kind, TooManyLines);
    EXPECT_EQ(changes(before), "");
    // Without a new text, a new offset is saved as before.
    ASSERT_EQ(save(7, "DESC7", {}, descriptionOf(8)), std::nullopt);
    EXPECT_EQ(ItemEditing(rom).read(7).descriptionOffset(), descriptionOf(8));
}

// Free space is only the padding at the end of the file: without it (a
// trimmed ROM) the file grows by the text, 16 bytes behind its data and to
// a multiple of 4 bytes; runs of FF bytes inside the data are never used.
TEST_P(DescriptionEditing, WithoutPaddingTheFileGrowsByTheText)
{
    std::string trimmed = before.substr(0, kFreeRun);
    trimmed.replace(0xC000, 0x400, std::string(0x400, '\xFF'));  // graphics, say
    test::writeFile(written.path, trimmed);
    writer.startOver();
    ASSERT_EQ(save(7, "A LONGER TEXT"), std::nullopt);
    EXPECT_TRUE(plan.moved);
    EXPECT_EQ(plan.offset, kFreeRun + 16);
    std::string expected = trimmed + std::string(16, '\xFF') + gameText("A LONGER TEXT") + "\xFF" + "\xFF\xFF";
    expected.replace(pointerAt(7), 4, std::string("\x10\xFC\x00\x08", 4));
    EXPECT_EQ(changes(expected), "");
}

// The file never grows beyond the 32 MiB a cartridge holds: a full one has
// no room for a longer text.
TEST_P(DescriptionEditing, AFull32MiBRomRefusesALongerText)
{
    std::string full = before;
    full.resize(kMaxRomSize, '\0');
    test::writeFile(written.path, full);
    writer.startOver();
    const auto refusal = save(7, "A LONGER TEXT");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, DescriptionRefusalKind::NoFreeSpace);
    EXPECT_EQ(refusal->bytesNeeded, 14u);
    EXPECT_EQ(changes(full), "");
}

TEST_P(DescriptionEditing, UndoPutsBackTheTextAndThePointer)
{
    ASSERT_EQ(save(7, "NEW"), std::nullopt);
    ASSERT_EQ(save(8, "A LONGER TEXT"), std::nullopt);
    writer.undo();
    writer.undo();
    EXPECT_EQ(changes(before), "");
}

INSTANTIATE_TEST_SUITE_P(Editions, DescriptionEditing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Japanese" : "Western"; });

}  // namespace
}  // namespace velmora
