#pragma once
// Which mart a match of the mart search belongs to. The search bytes end
// with a list's end mark, so a match that lies inside a list the game's
// scripts name is the end of that mart's list.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/LoadedRom.h"

namespace velmora {

struct MatchedMart {
    std::uint64_t listOffset = 0;
    std::vector<int> towns;  // rows of the town list (0: the first town) that sell from the list
};

// The list a `pokemart` command names that holds the `length` bytes at
// `offset`, with the towns that sell from it; none when no such list holds
// them.
[[nodiscard]] std::optional<MatchedMart> martHoldingMatch(const LoadedRom& rom, std::uint64_t offset,
                                                          std::size_t length);

}  // namespace velmora
