/*
 * Reads a town's mart with the length the scripts give its list, or an empty mart with count 0
 * where the game does not use the list.
 */
#include "editing/TownMart.h"

#include "editing/MartWriteRule.h"

namespace velmora {

std::size_t scriptedListLength(const LoadedRom& rom, std::uint64_t offset)
{
    const MartList* list = findScriptedList(rom.martLists, offset);
    return list ? list->items.size() : 0;
}

Mart readTownMart(const LoadedRom& rom, std::uint64_t offset)
{
    if (!gameUsesList(rom, offset)) return Mart{.offset = offset, .count = 0, .buffer = {}, .beyondSlots = {}};
    return readMart(rom.file, offset, scriptedListLength(rom, offset));
}

}  // namespace velmora
