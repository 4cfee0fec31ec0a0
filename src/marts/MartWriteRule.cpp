/*
 * Rules shared by the writers of mart lists: whether the game uses a list at an offset, and the
 * first item of a list that is not sold.
 */
#include "marts/MartWriteRule.h"

namespace velmora {

bool gameUsesList(const LoadedRom& rom, std::uint64_t offset)
{
    // With no lists discovered, every offset is taken as used.
    return rom.martLists.empty() || findScriptedList(rom.martLists, offset) != nullptr;
}

std::optional<MartListRefusal> refusedItem(const ItemTable& table, const UsedItems& used,
                                           std::span<const std::uint16_t> items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first bad item is reported at its 1-based position: in {4, 9999}, with 9999 not in
        // the table, position 2.
        if (!table.contains(items[i]))
            return MartListRefusal{.kind = MartListRefusalKind::NoSuchItem, .position = i + 1, .item = items[i]};
        if (!used.contains(items[i]))
            return MartListRefusal{.kind = MartListRefusalKind::UnusedItem, .position = i + 1, .item = items[i]};
    }
    return std::nullopt;
}

std::optional<MartListRefusal> martWriteRefusal(const LoadedRom& rom, std::uint64_t offset,
                                                std::span<const std::uint16_t> items)
{
    // Checked in order: the offset, the emptiness, then the items.
    if (!gameUsesList(rom, offset)) return MartListRefusal{.kind = MartListRefusalKind::NotUsedByGame, .offset = offset};
    if (items.empty()) return MartListRefusal{.kind = MartListRefusalKind::NoItems};
    return refusedItem(rom.items, rom.usedItems, items);
}

}  // namespace velmora
