#pragma once
// The mart a town sells from, read whole however long the game's scripts
// make its list.

#include <cstdint>

#include "game/LoadedRom.h"
#include "marts/Mart.h"

namespace velmora {

// The length of the list the scripts name at the offset; 0 when none does.
[[nodiscard]] std::size_t scriptedListLength(const LoadedRom& rom, std::uint64_t offset);

// No mart (count 0) where the game does not use the list as a mart (see
// MartWriteRule.h). Throws RomError.
[[nodiscard]] Mart readTownMart(const LoadedRom& rom, std::uint64_t offset);

}  // namespace velmora
