#pragma once
// The invisible click areas over the town markers of the two region maps,
// and the town each of them selects.

#include <span>

namespace velmora {

enum class RegionMap { Kanto, Hoenn };  // FireRed/LeafGreen; Ruby/Sapphire/Emerald

struct HotSpot {
    int x, y, width, height;  // pixels inside the 247 x 162 map
};

[[nodiscard]] std::span<const HotSpot> hotSpotsOf(RegionMap map);

// The town list index (0 = town 1) that hot spot `element` selects.
[[nodiscard]] int townIndexOfHotSpot(RegionMap map, int element);

}  // namespace velmora
