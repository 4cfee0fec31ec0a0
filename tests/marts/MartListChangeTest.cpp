// Giving a mart a longer or shorter list: in place, or moved into free space
// with every pointer that named it; refused with the file unchanged.
#include "marts/MartListChange.h"

#include <gtest/gtest.h>

#include "marts/TownMart.h"
#include "rom/FreeSpace.h"
#include "rom/GbaPointer.h"
#include "support/Files.h"
#include "support/LoadedRoms.h"
#include "support/RomHacks.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::loadRom;
using test::pokemartPointerOf;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;
using test::WrittenRom;

// The nine-item list of mart 2 lies here, so a list of up to nine items fits in place and a longer
// one must move.
constexpr std::uint32_t kList = 0x9000;
// A 0x400-byte run of FF bytes written here is the free space a moved list goes into.
constexpr std::uint32_t kFreeSpace = 0xC000;
constexpr std::uint32_t kSecondScript = 0xA000;  // another clerk selling from the same list
const std::vector<std::uint16_t> kNine{1, 2, 3, 4, 5, 6, 7, 8, 9};

// Returns `count` consecutive item numbers starting at `first`, e.g. itemsFrom(13, 3) is {13, 14,
// 15}.
std::vector<std::uint16_t> itemsFrom(std::uint16_t first, std::size_t count)
{
    std::vector<std::uint16_t> items(count);
    for (std::size_t i = 0; i < count; ++i) items[i] = static_cast<std::uint16_t>(first + i);
    return items;
}

// Builds the expected on-disk form of a list: each item as two little-endian bytes, then a 0 end
// mark, so n items take 2n + 2 bytes.
std::string listBytes(const std::vector<std::uint16_t>& items)
{
    std::string bytes;
    for (const std::uint16_t item : items) bytes += le16Bytes(item);
    return bytes + le16Bytes(0);
}

// Takes the ROM by value so each caller builds on its own copy: mart 2 at kList, a second clerk
// script naming the same list, and the free run at kFreeSpace.
SyntheticRom shopWithFreeSpace(SyntheticRom rom)
{
    rom.mart(2, kList, kNine).clerkScript(kSecondScript, kList).bytes(kFreeSpace, std::string(0x400, '\xFF'));
    return rom;
}

// The callback is the only path by which a plan reaches the file; a refusal leaves it uncalled.
std::variant<MartListPlan, MartListRefusal> change(LoadedRom& rom, const std::vector<std::uint16_t>& items)
{
    return changeMartList(rom, kList, items, [&](const Patches& patches) { writePatches(rom.file.path(), patches); });
}

TEST(MartListChange, AShorterListChangesOnlyItsItemsAndEndMark)
{
    TempDir dir;
    const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed()).write(dir);
    std::string expected = readFile(written.path);
    LoadedRom rom = loadRom(written);

    const auto result = change(rom, {20, 21});

    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    EXPECT_FALSE(std::get<MartListPlan>(result).moved);
    // Two items plus the end mark take 6 bytes; the old list's remaining items after them stay on
    // disk unchanged.
    expected.replace(kList, 6, listBytes({20, 21}));
    EXPECT_EQ(readFile(written.path), expected);
    EXPECT_EQ(readTownMart(loadRom(written), kList).items(), (std::vector<std::uint16_t>{20, 21}));
}

// Every family: the list goes into former FF bytes, both clerks' pointers
// name it, nothing else changes, and the ROM opened again sells the new list
// in the same town.
TEST(MartListChange, ALongerListMovesIntoFreeSpaceAndEveryPointerFollows)
{
    for (const SyntheticRom& family : {SyntheticRom::fireRed(), SyntheticRom::ruby(), SyntheticRom::emerald()}) {
        TempDir dir;
        const WrittenRom written = shopWithFreeSpace(family).write(dir);
        SCOPED_TRACE(written.section);
        std::string expected = readFile(written.path);
        LoadedRom rom = loadRom(written);
        const std::vector<std::uint16_t> twenty = itemsFrom(13, 20);

        const auto result = change(rom, twenty);

        ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
        const auto& plan = std::get<MartListPlan>(result);
        // The list starts past the margin inside the FF run, not at the run's first byte.
        const std::uint64_t moved = kFreeSpace + kFreeSpaceMargin;
        EXPECT_TRUE(plan.moved);
        EXPECT_EQ(plan.offset, moved);
        // 20 items × 2 + 2 for the end mark = 42 bytes.
        expected.replace(moved, 42, listBytes(twenty));
        // Each pointer that named kList now holds the GBA pointer to the new offset, as four
        // little-endian bytes.
        for (const std::uint32_t pointer : {pokemartPointerOf(kList), pokemartPointerOf(kSecondScript + 16)})
            expected.replace(pointer, 4, le32Bytes(pointerTo(moved)));
        EXPECT_EQ(readFile(written.path), expected);
        // The loaded ROM's town table is updated in memory too, as a decimal offset string.
        EXPECT_EQ(rom.towns[1].martOffset, std::to_string(moved));

        // Reading the file afresh shows the new offset is stored on disk, not only held in memory.
        const LoadedRom reopened = loadRom(written);
        EXPECT_EQ(reopened.towns[1].martOffset, std::to_string(moved));
        const Mart mart = readTownMart(reopened, moved);
        EXPECT_EQ(mart.count, 20);
        EXPECT_EQ(mart.items(), twenty);
    }
}

TEST(MartListChange, RefusalsLeaveTheFileAsItWas)
{
    // In the free-space case the ROM has no FF run; ten items need 10 × 2 + 2 = 22 bytes, and nine
    // fit in place, so only the tenth forces the move.
    const struct {
        const char* what;
        SyntheticRom rom;
        std::vector<std::uint16_t> items;
        MartListRefusal refusal;
    } cases[] = {
        {"no items", shopWithFreeSpace(SyntheticRom::fireRed()), {}, {.kind = MartListRefusalKind::NoItems}},
        {"item 0", shopWithFreeSpace(SyntheticRom::fireRed()), {1, 0},
         {.kind = MartListRefusalKind::NoSuchItem, .position = 2, .item = 0}},
        {"beyond the table", shopWithFreeSpace(SyntheticRom::fireRed()), {375},
         {.kind = MartListRefusalKind::NoSuchItem, .position = 1, .item = 375}},
        {"an item the game leaves unused", shopWithFreeSpace(SyntheticRom::fireRed()), {1, 2, 52},
         {.kind = MartListRefusalKind::UnusedItem, .position = 3, .item = 52}},
        {"no script names the list, nor any other", SyntheticRom::fireRed().unscriptedMart(2, kList, kNine), {1, 2},
         {.kind = MartListRefusalKind::NoScript}},
        {"no script names the list, but others", SyntheticRom::fireRed().unscriptedMart(2, kList, kNine).mart(3, 0xB000, {4}),
         {1, 2}, {.kind = MartListRefusalKind::NotUsedByGame, .offset = kList}},
        {"no free space", SyntheticRom::fireRed().mart(2, kList, kNine), itemsFrom(1, 10),
         {.kind = MartListRefusalKind::NoFreeSpace, .bytesNeeded = 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const WrittenRom written = c.rom.write(dir);
        const std::string before = readFile(written.path);
        LoadedRom rom = loadRom(written);
        const auto result = change(rom, c.items);
        ASSERT_TRUE(std::holds_alternative<MartListRefusal>(result));
        EXPECT_EQ(std::get<MartListRefusal>(result), c.refusal);
        // A refusal must write nothing, compared byte for byte with the file as written.
        EXPECT_EQ(readFile(written.path), before);
    }
}

TEST(FreeSpace, TheLargestRunOfFfBytesAfterItsMarginAndAligned)
{
    std::string rom(0x400, '\0');
    rom.replace(0x101, 0x40, std::string(0x40, '\xFF'));   // small
    rom.replace(0x203, 0x100, std::string(0x100, '\xFF'));  // largest
    const std::vector<ByteRange> none;
    // The 16-byte margin puts the start at 0x213, and aligning up to a multiple of 4 gives 0x214.
    EXPECT_EQ(findFreeSpace(rom, 8, none), 0x214u);       // 0x203 + 16, aligned up
    // The run ends at 0x303, and 0x303 − 0x214 = 0xEF, so 0xEF bytes fit exactly and 0xF0 is one
    // too many.
    EXPECT_EQ(findFreeSpace(rom, 0xEF, none), 0x214u);    // fills the run to its end
    EXPECT_EQ(findFreeSpace(rom, 0xF0, none), std::nullopt);
    const std::vector<ByteRange> largestInUse{{0x280, 0x284}};
    // A run touching an in-use range is passed over whole, although 0x203..0x280 alone would hold
    // 8 bytes; the small run gives 0x101 + 16 = 0x111, aligned up to 0x114.
    EXPECT_EQ(findFreeSpace(rom, 8, largestInUse), 0x114u);
}

}  // namespace
}  // namespace velmora
