// Every write of a mart's items: only items the game uses, and only into a
// list the game's scripts open as a mart.
#include "editing/MartWriteRule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/LoadedRoms.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::loadRom;
using test::SyntheticRom;
using test::TempDir;

constexpr std::uint32_t kScripted = 0x9000;
constexpr std::uint32_t kUnscripted = 0xA000;

TEST(MartWriteRule, OnlyItemsTheGameUsesIntoListsTheGameUses)
{
    const SyntheticRom hack = SyntheticRom::fireRed().mart(2, kScripted, {4, 13}).unscriptedMart(3, kUnscripted, {4});
    const SyntheticRom bare = SyntheticRom::fireRed().unscriptedMart(3, kUnscripted, {4});
    const struct {
        const char* what;
        const SyntheticRom& rom;
        std::uint64_t offset;
        std::vector<std::uint16_t> items;
        std::optional<MartListRefusal> refusal;
    } cases[] = {
        {"a list a script names", hack, kScripted, {20, 21}, std::nullopt},
        {"a list no script names, where scripts name others", hack, kUnscripted, {20},
         MartListRefusal{.kind = MartListRefusalKind::NotUsedByGame, .offset = kUnscripted}},
        {"any list of a ROM without pokemart commands", bare, kUnscripted, {20}, std::nullopt},
        {"an item the game leaves unused", hack, kScripted, {20, 52},
         MartListRefusal{.kind = MartListRefusalKind::UnusedItem, .position = 2, .item = 52}},
        {"an item beyond the table", hack, kScripted, {375},
         MartListRefusal{.kind = MartListRefusalKind::NoSuchItem, .position = 1, .item = 375}},
        {"no items", hack, kScripted, {}, MartListRefusal{.kind = MartListRefusalKind::NoItems}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const LoadedRom rom = loadRom(c.rom.write(dir));
        EXPECT_EQ(martWriteRefusal(rom, c.offset, c.items), c.refusal) << c.what;
    }
    // An unused item the list holds already stays where it is; only what is
    // put there is checked.
    TempDir dir;
    const LoadedRom rom = loadRom(hack.write(dir));
    const std::vector<std::uint16_t> stored{52, 13};
    EXPECT_EQ(martWriteRefusal(rom, kScripted, std::vector<std::uint16_t>{52, 20}, stored), std::nullopt);
    EXPECT_EQ(martWriteRefusal(rom, kScripted, std::vector<std::uint16_t>{20, 52}, stored),
              (MartListRefusal{.kind = MartListRefusalKind::UnusedItem, .position = 2, .item = 52}));
    // The items offered for a mart are the ones these checks let through.
    const std::vector<std::uint16_t> sellable = sellableItems(rom);
    EXPECT_TRUE(std::ranges::is_sorted(sellable));
    EXPECT_EQ(sellable.front(), 1);
    EXPECT_LE(sellable.back(), rom.items.count);
    EXPECT_NE(std::ranges::find(sellable, 20), sellable.end());
    EXPECT_EQ(std::ranges::find(sellable, 52), sellable.end());
}

// Lists that share their last items (a script names the middle of another
// list): a shorter list, as an import writes it, may not put its end mark
// on an item of the other one, which would lose its items; behind the other
// list's items, or where they do not reach, it may.
TEST(MartWriteRule, AShorterListNeverCutsAnotherListShort)
{
    constexpr std::uint32_t kInner = kScripted + 4;  // items 3 ... 5 of the outer list
    const SyntheticRom shared = SyntheticRom::fireRed().mart(2, kScripted, {4, 13, 14, 16, 17}).clerkScript(0xA100, kInner);
    TempDir dir;
    const LoadedRom rom = loadRom(shared.write(dir));
    const std::vector<std::uint16_t> outer{4, 13, 14, 16, 17};
    const std::vector<std::uint16_t> inner{14, 16, 17};
    const MartListRefusal cut{.kind = MartListRefusalKind::EndsInOtherList, .offset = kInner};
    const struct {
        const char* what;
        std::uint64_t offset;
        std::vector<std::uint16_t> items;
        std::span<const std::uint16_t> stored;
        std::optional<MartListRefusal> refusal;
    } cases[] = {
        {"outer, ending before the inner list", kScripted, {20}, outer, std::nullopt},
        {"outer, its end mark on the inner list's first item", kScripted, {20, 21}, outer, cut},
        {"outer, its end mark on the inner list's last item", kScripted, {20, 21, 22, 23}, outer, cut},
        {"outer, as long as before", kScripted, {20, 21, 22, 23, 24}, outer, std::nullopt},
        {"inner, its end mark inside the outer list", kInner, {20}, inner,
         MartListRefusal{.kind = MartListRefusalKind::EndsInOtherList, .offset = kScripted}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(martWriteRefusal(rom, c.offset, c.items, c.stored), c.refusal) << c.what;
}

}  // namespace
}  // namespace velmora
