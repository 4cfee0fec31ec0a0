#pragma once
// The words for what the ROM's own references said that the data files
// did not, in the current interface language.

#include <string>
#include <string_view>

#include "game/LoadedRom.h"

namespace velmora {

// One line each for a table elsewhere, a longer table, moved marts, marts
// no script uses and marts the data files do not list, lines joined by
// `lineBreak`; empty when the ROM and the data files agree.
[[nodiscard]] std::string discoveryText(const LoadedRom& rom, std::string_view lineBreak);

}  // namespace velmora
