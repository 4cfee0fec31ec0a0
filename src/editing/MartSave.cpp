/*
 * Saves a mart's items. saveMartItems checks martWriteRefusal, then either writes the mart's own
 * patches in place or passes the list to changeMartList, which may move it to free space and
 * update the loaded ROM. The stored list lets only the bytes that actually change be checked
 * against other scripted lists.
 */
#include "editing/MartSave.h"

#include <algorithm>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// Whether a byte the save changes lies in another list a script names.
bool changesAnotherList(const LoadedRom& rom, std::uint64_t offset, std::span<const std::uint16_t> items,
                        std::span<const std::uint16_t> stored)
{
    const std::string before = martListBytes(stored);
    const std::string after = martListBytes(items);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Bytes equal to the stored ones are skipped, so shared bytes that keep their value never
        // force a move.
        if (i < before.size() && before[i] == after[i]) continue;
        const std::uint64_t at = offset + i;
        const bool inOther = std::any_of(rom.martLists.begin(), rom.martLists.end(), [&](const MartList& other) {
            return other.offset != offset && other.offset <= at && at < other.end();
        });
        if (inOther) return true;
    }
    return false;
}

std::size_t commandsOf(const LoadedRom& rom, std::uint64_t offset)
{
    const MartList* list = findScriptedList(rom.martLists, offset);
    if (list == nullptr) return 0;
    return list->reached ? list->reachedReferences.size() : list->references.size();
}

}  // namespace

std::variant<MartListPlan, MartListRefusal> saveMartItems(LoadedRom& rom, const Mart& mart,
                                                          std::span<const std::uint16_t> stored,
                                                          const PatchWriter& write)
{
    const std::vector<std::uint16_t> items = mart.items();
    const auto refusal = martWriteRefusal(rom, mart.offset, items, stored);
    // EndsInOtherList is the only refusal passed on, and it sends the save to changeMartList
    // instead.
    if (refusal && refusal->kind != MartListRefusalKind::EndsInOtherList) return *refusal;
    if (refusal || changesAnotherList(rom, mart.offset, items, stored))
        return changeMartList(rom, mart.offset, items, write);
    MartListPlan plan{.patches = martPatches(mart), .offset = mart.offset, .moved = false,
                      .commands = commandsOf(rom, mart.offset)};
    write(plan.patches);
    return plan;
}

}  // namespace velmora
