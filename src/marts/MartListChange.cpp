/*
 * Plans and applies a change to a mart list. planMartList refuses an empty list, items that are
 * not in the table or not used, and a list no command names; a list no longer than before is
 * overwritten in place, and a longer one goes to free space and its followed pointers are
 * redirected. changeMartList reads the whole image, plans, writes the patches through the writer,
 * then recordChange brings the loaded ROM's lists, named offsets and towns up to date.
 */
#include "marts/MartListChange.h"

#include <algorithm>
#include <optional>
#include <string>

#include "rom/FreeSpace.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

std::string listBytes(std::span<const std::uint16_t> items)
{
    std::string bytes;
    for (const std::uint16_t item : items) bytes += le16Bytes(item);
    return bytes + le16Bytes(0);
}

// The pointers a moved list's commands keep: where the maps are known, only
// those of commands a map reaches; bytes that merely look like a command
// naming the list (in a description, in a copy no map runs) stay as they are.
const std::vector<std::uint64_t>& followedReferences(const MartList& list)
{
    return list.reached ? list.reachedReferences : list.references;
}

MartListPlan movedList(std::uint64_t to, std::string bytes, const MartList& list)
{
    // The list's bytes come first, then one 4-byte little-endian pointer at each followed
    // reference.
    MartListPlan plan{.patches = {{to, std::move(bytes)}}, .offset = to, .moved = true};
    const std::string pointer = le32Bytes(pointerTo(static_cast<std::uint32_t>(to)));
    for (const std::uint64_t reference : followedReferences(list)) plan.patches.push_back({reference, pointer});
    return plan;
}

void recordChange(LoadedRom& rom, std::uint64_t oldOffset, const MartListPlan& plan,
                  std::span<const std::uint16_t> items)
{
    // Only reached for a plan, which needs references, so the list is one of rom.martLists.
    MartList* list = findScriptedList(rom.martLists, oldOffset);
    list->offset = plan.offset;
    list->items.assign(items.begin(), items.end());
    if (plan.moved) {
        // Only the followed pointers now name the new place.
        list->references = followedReferences(*list);
        // Kept ascending and each offset once.
        const auto at = std::lower_bound(rom.namedLists.begin(), rom.namedLists.end(), plan.offset);
        if (at == rom.namedLists.end() || *at != plan.offset) rom.namedLists.insert(at, plan.offset);
    }
    // findScriptedList searches by offset in ascending order, and a moved list changes its place.
    std::sort(rom.martLists.begin(), rom.martLists.end(),
              [](const MartList& a, const MartList& b) { return a.offset < b.offset; });
    // Towns hold the offset as decimal text.
    const std::string oldText = std::to_string(oldOffset);
    for (Town& town : rom.towns) {
        if (town.martOffset != oldText) continue;
        town.martOffset = std::to_string(plan.offset);
        // Set once: later moves keep the first offset the town listed.
        if (plan.moved && town.number && !town.listedOffset) town.listedOffset = oldOffset;
    }
}

}  // namespace

std::vector<ByteRange> knownData(const ItemTable& table, const std::vector<MartList>& lists)
{
    // The item table from one record before its first record to its end, then each list with its
    // end mark: 3 items at 0x100 give [0x100, 0x108).
    std::vector<ByteRange> known{{table.firstRecord - table.recordSize, table.firstRecord + table.byteLength()}};
    for (const MartList& list : lists) known.push_back({list.offset, list.offset + 2 * list.items.size() + 2});
    return known;
}

std::variant<MartListPlan, MartListRefusal> planMartList(std::string_view rom, const ItemTable& table,
                                                         const std::vector<MartList>& lists, const MartList& list,
                                                         std::span<const std::uint16_t> items)
{
    // Checked in order: no items, then a bad item, then a list no command names.
    if (items.empty()) return MartListRefusal{.kind = MartListRefusalKind::NoItems};
    if (const auto refusal = refusedItem(table, UsedItems(rom, table), items)) return *refusal;
    if (list.references.empty()) return MartListRefusal{.kind = MartListRefusalKind::NoScript};
    std::string bytes = listBytes(items);
    // A shorter list leaves the old bytes behind its new end mark, where the game stops reading.
    if (items.size() <= list.items.size())
        return MartListPlan{.patches = {{list.offset, std::move(bytes)}}, .offset = list.offset, .moved = false};
    const std::vector<ByteRange> known = knownData(table, lists);
    // 20 items need 42 bytes, end mark included.
    const auto freeSpace = findFreeSpace(rom, bytes.size(), known);
    if (!freeSpace) return MartListRefusal{.kind = MartListRefusalKind::NoFreeSpace, .bytesNeeded = bytes.size()};
    return movedList(*freeSpace, std::move(bytes), list);
}

std::variant<MartListPlan, MartListRefusal> changeMartList(LoadedRom& rom, std::uint64_t listOffset,
                                                           std::span<const std::uint16_t> items,
                                                           const PatchWriter& write)
{
    if (!gameUsesList(rom, listOffset))
        return MartListRefusal{.kind = MartListRefusalKind::NotUsedByGame, .offset = listOffset};
    const MartList* list = findScriptedList(rom.martLists, listOffset);
    MartList unscripted;
    unscripted.offset = listOffset;
    const std::string image = rom.file.read(0, static_cast<std::size_t>(rom.file.size()));
    auto result = planMartList(image, rom.items, rom.martLists, list ? *list : unscripted, items);
    if (const auto* plan = std::get_if<MartListPlan>(&result)) {
        write(plan->patches);
        recordChange(rom, listOffset, *plan, items);
    }
    return result;
}

}  // namespace velmora
