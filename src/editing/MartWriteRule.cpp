/*
 * Decides whether mart items may be written. martWriteRefusal checks that the game uses the list,
 * then each item the user changed, then whether a shortened list's end mark would land inside
 * another list. Lists take two bytes per item, so an item count becomes a byte range.
 */
#include "editing/MartWriteRule.h"

#include <algorithm>

namespace velmora {

bool gameUsesList(const LoadedRom& rom, std::uint64_t offset)
{
    // binary_search needs namedLists sorted ascending. An empty one means no pokemart command, so
    // every offset counts.
    return rom.namedLists.empty() || std::binary_search(rom.namedLists.begin(), rom.namedLists.end(), offset);
}

bool isStaleCopy(const LoadedRom& rom, std::uint64_t offset)
{
    const MartList* list = findScriptedList(rom.martLists, offset);
    return rom.maps && list != nullptr && !list->reached;
}

std::optional<MartListRefusal> refusedItem(const ItemTable& table, const UsedItems& used,
                                           std::span<const std::uint16_t> items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!table.contains(items[i]))
            return MartListRefusal{.kind = MartListRefusalKind::NoSuchItem, .position = i + 1, .item = items[i]};
        if (!used.contains(items[i]))
            return MartListRefusal{.kind = MartListRefusalKind::UnusedItem, .position = i + 1, .item = items[i]};
    }
    return std::nullopt;
}

std::vector<std::uint16_t> sellableItems(const LoadedRom& rom)
{
    std::vector<std::uint16_t> sellable;
    for (int number = 1; number <= rom.items.count; ++number) {
        const auto item = static_cast<std::uint16_t>(number);
        // Starting at 1 leaves item 0 out, and each number is checked as a one-item span.
        if (!refusedItem(rom.items, rom.usedItems, std::span(&item, 1))) sellable.push_back(item);
    }
    return sellable;
}

namespace {

// The list a script names on one of whose items an end mark at `endMark`
// would fall; none when it falls on no other list's item.
const MartList* listCutAt(const LoadedRom& rom, std::uint64_t offset, std::uint64_t endMark)
{
    // A list at 0x100 with 4 items covers 0x100 to 0x107, so an end mark at 0x104 falls inside it.
    for (const MartList& other : rom.martLists)
        if (other.offset != offset && other.offset <= endMark && endMark < other.offset + 2 * other.items.size())
            return &other;
    return nullptr;
}

}  // namespace

std::optional<MartListRefusal> martWriteRefusal(const LoadedRom& rom, std::uint64_t offset,
                                                std::span<const std::uint16_t> items,
                                                std::span<const std::uint16_t> stored)
{
    if (!gameUsesList(rom, offset)) return MartListRefusal{.kind = MartListRefusalKind::NotUsedByGame, .offset = offset};
    if (items.empty()) return MartListRefusal{.kind = MartListRefusalKind::NoItems};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Unchanged positions pass unchecked. refusedItem sees a one-item subspan and reports
        // position 1, hence i + 1.
        if (i < stored.size() && items[i] == stored[i]) continue;
        if (auto refusal = refusedItem(rom.items, rom.usedItems, items.subspan(i, 1))) {
            refusal->position = i + 1;
            return refusal;
        }
    }
    // Only a shorter list moves its end mark: 3 items at 0x100 put it at 0x106.
    if (items.size() < stored.size())
        if (const MartList* cut = listCutAt(rom, offset, offset + 2 * items.size()))
            return MartListRefusal{.kind = MartListRefusalKind::EndsInOtherList, .offset = cut->offset};
    return std::nullopt;
}

}  // namespace velmora
