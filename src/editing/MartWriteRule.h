#pragma once
// The rules every write of a mart's items follows, whether it sets slots,
// imports a .mart file or gives the mart a whole new list: only items the
// game uses, and only into a list the game uses as a mart.
//
// When the ROM's scripts open marts at all, a list that none of their
// `pokemart` commands names is no mart, whatever the data files say: writing there would change
// whatever else the bytes hold (graphics, code, another table). A ROM with
// no `pokemart` command at all (a bare file) has nothing to tell, so the
// data files are taken at their word there.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/LoadedRom.h"

namespace velmora {

enum class MartListRefusalKind {
    NoItems,         // an empty list
    NoSuchItem,      // item 0, or beyond the item table
    UnusedItem,      // an item whose record the game leaves empty
    NoScript,        // no `pokemart` command names the list, and the ROM has none at all
    NotUsedByGame,   // the ROM's scripts open marts, but none with this list
    NoFreeSpace,     // the file would grow beyond 32 MiB
    TooLong,         // more than kMaxMartListItems items: discovery would not find it again
    OverBudget,      // discovery would refuse the ROM afterwards (see DiscoveryBudget)
    EndsInOtherList, // a shorter list whose end mark would cut another list short (at `offset`)
};

struct MartListRefusal {
    MartListRefusalKind kind = MartListRefusalKind::NoItems;
    std::size_t position = 0;  // 1 ... of the item refused
    std::uint16_t item = 0;
    std::size_t bytesNeeded = 0;
    std::uint64_t offset = 0;  // of the list refused

    bool operator==(const MartListRefusal&) const = default;
};

// Whether the game uses the list at `offset` as a mart (see above).
[[nodiscard]] bool gameUsesList(const LoadedRom& rom, std::uint64_t offset);

// Whether the list at `offset` is a stale copy: the game's maps are known,
// scripts name the list, but none that a map reaches. A hack that moved a
// list leaves such copies; the game does not sell from them, so writing
// there is done only when the user asks for it.
[[nodiscard]] bool isStaleCopy(const LoadedRom& rom, std::uint64_t offset);

// The first item of `items` that no mart may sell: item 0, one beyond the
// table, or one the game leaves unused.
[[nodiscard]] std::optional<MartListRefusal> refusedItem(const ItemTable& table, const UsedItems& used,
                                                         std::span<const std::uint16_t> items);
// The items a mart may sell, ascending: every one refusedItem lets through.
[[nodiscard]] std::vector<std::uint16_t> sellableItems(const LoadedRom& rom);

// Why `items` may not be written as the mart at `offset`; none when they
// may. Slot edits keep the list's length and an import never lengthens it,
// so the list, the items and, for a shorter list, its new end mark are
// checked: it may not fall on an item of another list a script names
// (lists that share their last items), which would lose items. An item the
// list holds already at that place (`stored`, the list as the file holds
// it) stays whatever it is: only what the user puts there is checked.
[[nodiscard]] std::optional<MartListRefusal> martWriteRefusal(const LoadedRom& rom, std::uint64_t offset,
                                                              std::span<const std::uint16_t> items,
                                                              std::span<const std::uint16_t> stored = {});

}  // namespace velmora
