// Giving a mart a longer or shorter list: in place, or moved into free space
// with every pointer that named it; refused with the file unchanged.
#include "editing/MartListChange.h"

#include <gtest/gtest.h>

#include "editing/MartListTexts.h"
#include "editing/MartSave.h"
#include "editing/TownMart.h"
#include "rom/FreeSpace.h"
#include "rom/GbaPointer.h"
#include "strings/StringTable.h"
#include "support/Files.h"
#include "support/Files.h"
#include "support/LoadedRoms.h"
#include "support/RomHacks.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::loadRom;
using test::martListBytes;
using test::pokemartCommand;
using test::pokemartPointerOf;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;
using test::WrittenRom;

constexpr std::uint32_t kList = 0x9000;
constexpr std::uint32_t kFreeSpace = 0xF000;  // the padding at the end of the file
constexpr std::uint32_t kSecondScript = 0xA000;  // another clerk selling from the same list
const std::vector<std::uint16_t> kNine{1, 2, 3, 4, 5, 6, 7, 8, 9};

std::vector<std::uint16_t> itemsFrom(std::uint16_t first, std::size_t count)
{
    std::vector<std::uint16_t> items(count);
    for (std::size_t i = 0; i < count; ++i) items[i] = static_cast<std::uint16_t>(first + i);
    return items;
}

SyntheticRom shopWithFreeSpace(SyntheticRom rom)
{
    rom.mart(2, kList, kNine).clerkScript(kSecondScript, kList).bytes(kFreeSpace, std::string(0x1000, '\xFF'));
    return rom;
}

std::variant<MartListPlan, MartListRefusal> change(LoadedRom& rom, const std::vector<std::uint16_t>& items,
                                                   std::uint64_t list = kList)
{
    return changeMartList(rom, list, items, [&](const Patches& patches) { writePatches(rom.file.path(), patches); });
}

bool moved(const std::variant<MartListPlan, MartListRefusal>& result)
{
    return std::get<MartListPlan>(result).moved;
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
    expected.replace(kList, 6, martListBytes({20, 21}));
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
        const std::uint64_t moved = kFreeSpace + kFreeSpaceMargin;
        EXPECT_TRUE(plan.moved);
        EXPECT_EQ(plan.offset, moved);
        expected.replace(moved, 42, martListBytes(twenty));
        for (const std::uint32_t pointer : {pokemartPointerOf(kList), pokemartPointerOf(kSecondScript + 16)})
            expected.replace(pointer, 4, le32Bytes(pointerTo(moved)));
        EXPECT_EQ(readFile(written.path), expected);
        EXPECT_EQ(rom.towns[1].martOffset, std::to_string(moved));

        const LoadedRom reopened = loadRom(written);
        EXPECT_EQ(reopened.towns[1].martOffset, std::to_string(moved));
        const Mart mart = readTownMart(reopened, moved);
        EXPECT_EQ(mart.count, 20);
        EXPECT_EQ(mart.items(), twenty);
    }
}

// A ROM whose padding was cut off holds runs of FF bytes only inside its
// data (graphics, sound): a longer list never goes there. The file grows
// by the list, 16 bytes behind its data and aligned; nothing before its
// old end changes but the pointers.
TEST(MartListChange, OnATrimmedRomTheFileGrowsAndNoFfRunInsideIsUsed)
{
    TempDir dir;
    const WrittenRom written = SyntheticRom::fireRed()
                                   .mart(2, kList, kNine)
                                   .bytes(0xC000, std::string(0x2000, '\xFF'))  // graphics
                                   .bytes(0xFFFE, "\x11\x22")                   // data up to the last byte
                                   .write(dir);
    std::string expected = readFile(written.path);
    LoadedRom rom = loadRom(written);
    const std::vector<std::uint16_t> twenty = itemsFrom(13, 20);

    const auto result = change(rom, twenty);

    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    const std::uint64_t at = 0x10000 + kFreeSpaceMargin;
    EXPECT_EQ(std::get<MartListPlan>(result).offset, at);
    expected.replace(pokemartPointerOf(kList), 4, le32Bytes(pointerTo(at)));
    expected += std::string(kFreeSpaceMargin, '\xFF') + martListBytes(twenty) + std::string(2, '\xFF');  // to 4 bytes
    EXPECT_EQ(readFile(written.path), expected);
    EXPECT_EQ(readTownMart(loadRom(written), at).items(), twenty);
}

// A 32 MiB cartridge whose padding lies in its second half: the list moves
// there, and both clerks' pointers name it as 0x09..., the high byte the
// game's bus gives that half; the ROM opened again sells it.
TEST(MartListChange, AListMovedIntoTheSecondHalfOfA32MiBRomGetsA09Pointer)
{
    TempDir dir;
    const WrittenRom written = SyntheticRom::fireRed()
                                   .size(0x2000000)
                                   .mart(2, kList, kNine)
                                   .clerkScript(kSecondScript, kList)
                                   .bytes(0x1800000, std::string(0x800000, '\xFF'))
                                   .write(dir);
    LoadedRom rom = loadRom(written);
    const std::vector<std::uint16_t> twenty = itemsFrom(13, 20);
    const auto result = change(rom, twenty);
    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    const std::uint64_t at = 0x1800000 + kFreeSpaceMargin;
    EXPECT_EQ(std::get<MartListPlan>(result).offset, at);
    const std::string image = readFile(written.path);
    EXPECT_EQ(image.size(), 0x2000000u);
    EXPECT_EQ(image.substr(pokemartPointerOf(kList), 4), std::string("\x10\x00\x80\x09", 4));
    EXPECT_EQ(image.substr(kSecondScript + 2, 4), std::string("\x10\x00\x80\x09", 4));
    EXPECT_EQ(readTownMart(loadRom(written), at).items(), twenty);
}

// Discovery reads lists of up to 1,024 items: such a list is written and
// found again, a longer one refused.
TEST(MartListChange, TheLongestListWrittenIsTheLongestFoundAgain)
{
    TempDir dir;
    const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed()).write(dir);
    LoadedRom rom = loadRom(written);
    const std::vector<std::uint16_t> longest(kMaxMartListItems, 13);
    const auto result = change(rom, longest);
    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    const LoadedRom reopened = loadRom(written);
    const MartList* list = findScriptedList(reopened.martLists, std::get<MartListPlan>(result).offset);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items, longest);
}

// A change of one of two lists that share their last items.
struct SharedListCase {
    const char* what;
    std::uint64_t list;  // the one changed
    std::vector<std::uint16_t> items;
    bool moves;
};

// After a change of one of two lists that share their last items: the
// other list keeps every item, the changed one sells `items`.
void expectOnlyThisListChanged(const WrittenRom& written, const MartList& other,
                               const std::variant<MartListPlan, MartListRefusal>& result,
                               const std::vector<std::uint16_t>& items, bool moves)
{
    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    EXPECT_EQ(moved(result), moves);
    const LoadedRom reopened = loadRom(written);
    const MartList* kept = findScriptedList(reopened.martLists, other.offset);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->items, other.items);
    EXPECT_EQ(readTownMart(reopened, std::get<MartListPlan>(result).offset).items(), items);
}

// Lists that share their last items (a pokemart names the middle of
// another list): a list written in place never reaches into the other
// one; it is moved instead, and the other list keeps every item.
TEST(MartListChange, AListWrittenNeverReachesIntoAnotherOne)
{
    constexpr std::uint32_t kInner = kList + 4;  // items 3 ... 9 of the outer list
    const SharedListCase cases[] = {
        {"outer, ending before the inner one", kList, {20}, false},
        {"outer, its end mark on the inner one's first item", kList, {20, 21}, true},
        {"outer, as long as before", kList, itemsFrom(20, 9), true},
        {"inner, inside the outer one", kInner, {20}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed()).clerkScript(0xA100, kInner).write(dir);
        LoadedRom rom = loadRom(written);
        const MartList other = *findScriptedList(rom.martLists, c.list == kList ? kInner : kList);
        const auto result = change(rom, c.items, c.list);
        expectOnlyThisListChanged(written, other, result, c.items, c.moves);
    }
}

// Slots set and a .mart file imported keep the list's length (or shorten
// it), and are written in place, unless a byte they change belongs to
// another list a script opens (the two share their last items): then the
// list moves as a new one does, and the other mart keeps every item.
TEST(MartListChange, SlotsAndImportsNeverChangeAnotherMartsList)
{
    constexpr std::uint32_t kInner = kList + 4;  // items 3 ... 9 of the outer list
    const std::vector<std::uint16_t> inner(kNine.begin() + 2, kNine.end());
    const SharedListCase cases[] = {
        {"outer, slot 1 (before the inner list)", kList, {20, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"outer, slot 5 (in the inner list)", kList, {1, 2, 3, 4, 20, 6, 7, 8, 9}, true},
        {"outer, imported shorter: its end mark on the inner list", kList, {20, 21, 22}, true},
        {"outer, imported shorter, ending before the inner list", kList, {20}, false},
        {"inner, slot 1 (inside the outer list)", kInner, {20, 4, 5, 6, 7, 8, 9}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed()).clerkScript(0xA100, kInner).write(dir);
        LoadedRom rom = loadRom(written);
        const std::vector<std::uint16_t> stored = c.list == kList ? kNine : inner;
        const MartList other = *findScriptedList(rom.martLists, c.list == kList ? kInner : kList);
        Mart mart{.offset = c.list, .count = static_cast<int>(c.items.size())};
        for (std::size_t slot = 1; slot <= c.items.size(); ++slot) mart.setItem(static_cast<int>(slot), c.items[slot - 1]);
        const auto result = saveMartItems(rom, mart, stored, [&](const Patches& patches) { writePatches(written.path, patches); });
        expectOnlyThisListChanged(written, other, result, c.items, c.moves);
    }
}

// A list that begins with the script command behind its own pokemart
// (86 <pointer> 02 00 0D 00 00 00: the end command is item 2 as well)
// would lose its script if written in place: it is moved, and found again.
TEST(MartListChange, AListNeverOverwritesTheScriptThatOpensIt)
{
    constexpr std::uint32_t kTight = 0x9400;
    TempDir dir;
    const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed())
                                   .bytes(kTight - 5, "\x86" + le32Bytes(pointerTo(kTight)) + martListBytes({2, 13}))
                                   .write(dir);
    LoadedRom rom = loadRom(written);
    ASSERT_NE(findScriptedList(rom.martLists, kTight), nullptr);
    const auto result = change(rom, {14}, kTight);
    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    EXPECT_TRUE(moved(result));
    const LoadedRom reopened = loadRom(written);
    const MartList* list = findScriptedList(reopened.martLists, std::get<MartListPlan>(result).offset);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items, std::vector<std::uint16_t>{14});
}

// Changing a list that two scripts open changes both marts, and the clerk
// says so, whether the list shrinks in place or moves.
TEST(MartListChange, AListTwoScriptsOpenSaysSo)
{
    setUiLanguage(UiLanguage::English);
    TempDir dir;
    const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed()).write(dir);
    LoadedRom rom = loadRom(written);
    const auto shorter = change(rom, {20, 21});
    ASSERT_FALSE(moved(shorter));
    EXPECT_EQ(martListResultText(std::get<MartListPlan>(shorter), kList, 2),
              "The mart now sells 2 items. Saved. 2 scripts open this list: all of their marts sell these items now.");
    const auto longer = change(rom, itemsFrom(13, 20));
    ASSERT_TRUE(moved(longer));
    EXPECT_NE(martListResultText(std::get<MartListPlan>(longer), kList, 20).find("pointers changed: 2. 2 scripts open"),
              std::string::npos);
}

// A list that would take the ROM past discovery's budget (here 66 lists
// that share a tail of 1,024 items already hold 65,439 of the 65,536 a file
// of 128 KiB may) is refused: the next open would refuse the ROM.
TEST(MartListChange, NoListTakesTheRomPastWhatDiscoveryHolds)
{
    std::string commands;
    for (std::uint32_t i = 0; i < 66; ++i) commands += pokemartCommand(0x10000 + 2 * i);
    std::vector<std::uint16_t> tail(1024, 13);
    TempDir dir;
    const WrittenRom written = shopWithFreeSpace(SyntheticRom::fireRed().size(0x20000))
                                   .bytes(0xA800, commands)
                                   .bytes(0x10000, martListBytes(tail))
                                   .bytes(0x1F000, std::string(0x1000, '\xFF'))
                                   .write(dir);
    const std::string before = readFile(written.path);
    LoadedRom rom = loadRom(written);
    const auto refused = change(rom, std::vector<std::uint16_t>(200, 13));
    ASSERT_TRUE(std::holds_alternative<MartListRefusal>(refused));
    EXPECT_EQ(std::get<MartListRefusal>(refused).kind, MartListRefusalKind::OverBudget);
    EXPECT_EQ(readFile(written.path), before);
    EXPECT_TRUE(std::holds_alternative<MartListPlan>(change(rom, itemsFrom(13, 20))));
    EXPECT_NO_THROW((void)loadRom(written));
}

TEST(MartListChange, RefusalsLeaveTheFileAsItWas)
{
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
        {"a full cartridge", SyntheticRom::fireRed().size(kMaxRomSize).mart(2, kList, kNine), itemsFrom(1, 10),
         {.kind = MartListRefusalKind::NoFreeSpace, .bytesNeeded = 22}},
        {"longer than discovery reads", shopWithFreeSpace(SyntheticRom::fireRed()), std::vector<std::uint16_t>(1025, 13),
         {.kind = MartListRefusalKind::TooLong}},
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
        EXPECT_EQ(readFile(written.path), before);
    }
}

}  // namespace
}  // namespace velmora
