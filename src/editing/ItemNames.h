#pragma once
// Item names as display text (UTF-8), read from the item table of the
// loaded game one record at a time.

#include <functional>
#include <string>
#include <vector>

#include "game/LoadedRom.h"

namespace velmora {

// The name of item 1 ... count: the record's bytes up to the first 0xFF (the
// whole record when there is none), decoded in the game's character set.
// Throws RomError.
[[nodiscard]] std::string readItemName(const LoadedRom& rom, int item);

// The names of items 1 ... count, in order; `progress` hears of each item
// read. Every name is its own file access, so the list always shows what
// the file holds.
[[nodiscard]] std::vector<std::string> readItemNames(const LoadedRom& rom,
                                                     const std::function<void(int)>& progress = {});

}  // namespace velmora
