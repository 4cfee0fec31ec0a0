#pragma once
// The town markers of the two region maps the main window draws, Kanto
// with the Sevii Islands and Hoenn (247 x 162 pixels each), and the towns
// each of them selects.
//
// A town lies where the game's region map puts its section: the section
// its mart's places lie in, as the maps say, or, when the region map does
// not place that section, the one the data files give the town. Where the
// ROM's region map cannot be read, the region maps of the unchanged games
// serve. A square of the game's maps is 8 x 8 pixels here, Kanto's and
// Hoenn's from the map's top left corner on; the three maps of the Sevii
// Islands are drawn smaller, 3 x 3 pixels a square, one above the other
// at the right of Kanto. Towns in one place share a marker, and so do
// towns whose markers would overlap on the smaller maps (Trainer Tower on
// Seven Island).

#include <vector>

#include "marts/Towns.h"
#include "rom/GameFamily.h"
#include "world/RegionMapSquares.h"

namespace velmora {

enum class RegionMap { Kanto, Hoenn };  // FireRed/LeafGreen; Ruby/Sapphire/Emerald

[[nodiscard]] RegionMap regionMapOf(GameFamily family);

struct HotSpot {
    int x = 0, y = 0, width = 0, height = 0;  // pixels inside the 247 x 162 map
    std::vector<int> towns;                   // indices into the town list, ascending

    bool operator==(const HotSpot&) const = default;
};

// The markers of the towns, in the order of their first towns; a town the
// map does not place has none. `romSquares` are the squares the ROM's own
// region map gives (see findSectionSquares), empty when it has none.
[[nodiscard]] std::vector<HotSpot> hotSpotsOf(GameFamily family, const std::vector<Town>& towns,
                                              const SectionSquaresMap& romSquares);

// Where the region map of the unchanged games puts the sections of the
// family's towns; none for any other section.
[[nodiscard]] std::optional<SectionSquares> knownSquares(GameFamily family, std::uint8_t section);

}  // namespace velmora
