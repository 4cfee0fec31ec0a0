#pragma once
// The three game families, which share town names, maps, mart counts and
// the order of bag pockets.

#include <string_view>

namespace velmora {

enum class GameFamily { None, RG, RS, E };

// "RG" for FireRed/LeafGreen, "RS" for Ruby/Sapphire, "E" for Emerald,
// "" for None.
[[nodiscard]] std::string_view familyCode(GameFamily family);

// From the whole 12-character title, compared exactly.
[[nodiscard]] GameFamily familyOfTitle(std::string_view title);

}  // namespace velmora
