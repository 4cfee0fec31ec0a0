#pragma once
// Giving a mart another range of goods: a list of any length replaces the
// list the game's `pokemart` commands name.
//
// A list no longer than the old one is written in place: its items and its
// end mark, nothing behind them (in the games script code follows the
// list). A longer list goes into free space (see FreeSpace.h: the padding
// at the end of the file, which grows when needed) and every `pokemart`
// pointer that named the old list is made to name the new one (where the
// game's maps are known, every one of a command a map reaches); the old
// list is left as it is, so that nothing the program cannot see (another
// tool's copy of a pointer, say) is left pointing at freed bytes.
//
// Every list written stays one that discovery finds again: no longer than
// kMaxMartListItems, and a list written in place that would change other
// data discovery relies on (another list the scripts name, as lists that
// share their last items do; the item table; a `pokemart` command or the
// command behind it) is moved instead.
// A list the game does not use as a mart is never changed (see
// MartWriteRule.h); in a ROM without any `pokemart` command no list
// changes its length: the game would not follow it.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "editing/MartWriteRule.h"
#include "game/LoadedRom.h"
#include "items/ItemTable.h"
#include "marts/MartFinder.h"
#include "rom/RomPatch.h"

namespace velmora {

struct MartListPlan {
    Patches patches;
    std::uint64_t offset = 0;  // where the list lies afterwards
    bool moved = false;
    std::size_t commands = 0;  // the `pokemart` commands that open it: more than one sell it in several marts
};

// The bytes that give `list` these items, from the ROM's whole image;
// `namedOffsets` is how many offsets the ROM's commands name (see
// findMartLists). A plan after which discovery would refuse the ROM as over
// its budget is refused itself.
[[nodiscard]] std::variant<MartListPlan, MartListRefusal> planMartList(std::string_view rom, const ItemTable& table,
                                                                       const std::vector<MartList>& lists,
                                                                       std::size_t namedOffsets, const MartList& list,
                                                                       std::span<const std::uint16_t> items);

// Writes what the plan says and brings the loaded ROM up to date (the list,
// every town that sells from it). `write` puts the patches into the file
// all or nothing. Refusals change nothing. Throws RomError.
using PatchWriter = std::function<void(const Patches&)>;
[[nodiscard]] std::variant<MartListPlan, MartListRefusal> changeMartList(LoadedRom& rom, std::uint64_t listOffset,
                                                                         std::span<const std::uint16_t> items,
                                                                         const PatchWriter& write);

}  // namespace velmora
