#include "editing/MartListChange.h"

#include <algorithm>
#include <optional>
#include <string>

#include "marts/Mart.h"
#include "rom/FreeSpace.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// The pointers a moved list's commands keep: where the maps are known, only
// those of commands a map reaches; bytes that merely look like a command
// naming the list (in a description, in a copy no map runs) stay as they are.
const std::vector<std::uint64_t>& followedReferences(const MartList& list)
{
    return list.reached ? list.reachedReferences : list.references;
}

MartListPlan movedList(FreeSpacePlacement placed, const MartList& list)
{
    MartListPlan plan{.patches = std::move(placed.patches), .offset = placed.offset, .moved = true,
                      .commands = followedReferences(list).size()};
    plan.patches.reserve(plan.patches.size() + plan.commands);
    const std::string pointer = le32Bytes(pointerTo(static_cast<std::uint32_t>(placed.offset)));
    for (const std::uint64_t reference : followedReferences(list)) plan.patches.push_back({reference, pointer});
    return plan;
}

// How far behind a `pokemart` pointer the command after it may reach (a
// message box: loadword, a byte, a pointer).
constexpr std::uint64_t kFollowingCommand = 6;

// Whether `length` bytes written at the list's offset would change anything
// discovery relies on besides the list itself: another list the scripts
// name (lists that share their last items), the item table, or a
// `pokemart` command and the script command behind it.
bool stepsOnOtherData(const ItemTable& table, const std::vector<MartList>& lists, const MartList& list,
                      std::size_t length)
{
    // Whether [begin, end) holds any of the bytes written.
    const auto written = [&](std::uint64_t begin, std::uint64_t end) {
        return begin < list.offset + length && list.offset < end;
    };
    if (table.overlaps(list.offset, list.offset + length)) return true;
    return std::any_of(lists.begin(), lists.end(), [&](const MartList& other) {
        if (other.offset != list.offset && written(other.offset, other.end())) return true;
        return std::any_of(other.references.begin(), other.references.end(), [&](std::uint64_t pointer) {
            return written(pointer - 1, pointer + 4 + kFollowingCommand);
        });
    });
}

std::uint64_t lengthAfter(std::uint64_t length, const Patches& patches)
{
    for (const Patch& patch : patches)
        if (patch.kind == PatchKind::Extend) length += patch.bytes.size();
    return length;
}

// Whether discovery still takes the ROM as the plan leaves it: counted as if
// a moved list's old bytes were still named, and its new offset besides.
bool staysWithinBudget(std::uint64_t romSize, const std::vector<MartList>& lists, std::size_t namedOffsets,
                       const MartList& list, std::size_t itemCount, const MartListPlan& plan)
{
    const DiscoveryBudget budget = DiscoveryBudget::forRomSize(lengthAfter(romSize, plan.patches));
    std::size_t items = itemCount;
    for (const MartList& other : lists)
        if (plan.moved || other.offset != list.offset) items += other.items.size();
    return items <= budget.items && namedOffsets + (plan.moved ? 1 : 0) <= budget.offsets;
}

void recordChange(LoadedRom& rom, std::uint64_t oldOffset, const MartListPlan& plan,
                  std::span<const std::uint16_t> items)
{
    MartList* list = findScriptedList(rom.martLists, oldOffset);
    list->offset = plan.offset;
    list->items.assign(items.begin(), items.end());
    if (plan.moved) {
        list->references = followedReferences(*list);
        const auto at = std::lower_bound(rom.namedLists.begin(), rom.namedLists.end(), plan.offset);
        if (at == rom.namedLists.end() || *at != plan.offset) rom.namedLists.insert(at, plan.offset);
    }
    std::sort(rom.martLists.begin(), rom.martLists.end(),
              [](const MartList& a, const MartList& b) { return a.offset < b.offset; });
    const std::string oldText = std::to_string(oldOffset);
    for (Town& town : rom.towns) {
        if (town.martOffset != oldText) continue;
        town.martOffset = std::to_string(plan.offset);
        if (plan.moved && town.number && !town.listedOffset) town.listedOffset = oldOffset;
    }
}

}  // namespace

std::variant<MartListPlan, MartListRefusal> planMartList(std::string_view rom, const ItemTable& table,
                                                         const std::vector<MartList>& lists, std::size_t namedOffsets,
                                                         const MartList& list, std::span<const std::uint16_t> items)
{
    if (items.empty()) return MartListRefusal{.kind = MartListRefusalKind::NoItems};
    if (const auto refusal = refusedItem(table, UsedItems(rom, table), items)) return *refusal;
    if (list.references.empty()) return MartListRefusal{.kind = MartListRefusalKind::NoScript};
    if (items.size() > kMaxMartListItems) return MartListRefusal{.kind = MartListRefusalKind::TooLong};
    std::string bytes = martListBytes(items);
    MartListPlan plan;
    if (items.size() <= list.items.size() && !stepsOnOtherData(table, lists, list, bytes.size())) {
        plan = MartListPlan{.patches = {{list.offset, std::move(bytes)}}, .offset = list.offset, .moved = false,
                            .commands = followedReferences(list).size()};
    } else {
        auto placed = placeInFreeSpace(rom, bytes);
        if (!placed) return MartListRefusal{.kind = MartListRefusalKind::NoFreeSpace, .bytesNeeded = bytes.size()};
        plan = movedList(std::move(*placed), list);
    }
    if (!staysWithinBudget(rom.size(), lists, namedOffsets, list, items.size(), plan))
        return MartListRefusal{.kind = MartListRefusalKind::OverBudget};
    return plan;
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
    auto result = planMartList(image, rom.items, rom.martLists, rom.namedLists.size(), list ? *list : unscripted, items);
    if (const auto* plan = std::get_if<MartListPlan>(&result)) {
        write(plan->patches);
        recordChange(rom, listOffset, *plan, items);
    }
    return result;
}

}  // namespace velmora
