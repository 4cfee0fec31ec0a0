#pragma once
// The item icon table of FireRed, LeafGreen and Emerald, found through the
// game's own references: one entry per item number, from item 0 on, each
// a pointer to the icon's compressed tiles (LZ77, see rom/Lz77.h) and one
// to its compressed palette. The games close the table with one entry more
// (the bag's "return" arrow).
//
// Nothing in the ROM gives the table's length. From the referenced place
// on, every entry is checked: an icon is an entry whose pointers both lead
// inside the ROM to streams that decompress to an icon's and a palette's
// size. The table runs while both words of an entry point into the ROM and
// ends with its last icon; item 0's entry must be an icon. An entry in
// between that leads to no icon (a hack's broken picture) gives that item
// no icon and leaves the others theirs. Ruby and Sapphire have no such
// table, and neither has a hack that removed it: they simply have no icons.
// The icons themselves are decoded only when asked for, from the file as
// it is then.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "items/ItemIcon.h"
#include "rom/PointerCensus.h"
#include "rom/RomFile.h"

namespace velmora {

struct ItemIconTable {
    std::uint32_t offset = 0;  // of item 0's entry
    int count = 0;             // entries: items 0 ... count - 1 have icons
    // File offsets of the aligned words in the code that point at it.
    std::vector<std::uint32_t> references;

    [[nodiscard]] bool holds(int item) const { return item >= 0 && item < count; }
};

inline constexpr std::uint32_t kItemIconEntrySize = 8;
// Fewer icons than these are no table (a single picture and palette).
inline constexpr int kMinItemIconEntries = 2;

// The referenced table of the most icons (of two with as many, the one more
// references name); none when no referenced place holds a table.
[[nodiscard]] std::optional<ItemIconTable> findItemIconTable(std::string_view rom, const PointerCensus& census);

// The icon of `item` in a ROM image; none for an item the table does not
// hold or an entry that no longer leads to an icon.
[[nodiscard]] std::optional<ItemIcon> itemIconIn(std::string_view rom, const ItemIconTable& table, int item);

// The same, read from the file now. Throws RomError when it cannot be read.
[[nodiscard]] std::optional<ItemIcon> readItemIcon(const RomFile& file, const ItemIconTable& table, int item);

}  // namespace velmora
