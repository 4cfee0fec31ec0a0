#pragma once
// Where the game's region map puts each section: the squares it covers on
// one of the game's maps, read from the ROM.
//
// Ruby, Sapphire and Emerald keep them in the region map's entries, the
// table that also names the sections (x, y, width and height before the
// name's pointer), on the one map of Hoenn (28 x 15 squares). FireRed and
// LeafGreen draw four maps of 22 x 15 squares, Kanto and the Sevii Islands
// 1-2-3, 4-5 and 6-7, each with a grid that gives every square its section
// (two layers, the map and its caves, one byte a square, MAPSEC_NONE where
// there is nothing); the grids lie one after the other in that order and
// the code names each of them. A section's squares there are those it
// fills on the map's layer.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "rom/GameFamily.h"
#include "rom/PointerCensus.h"
#include "world/MapSectionNames.h"

namespace velmora {

enum class RegionMapPart : std::uint8_t { Hoenn, Kanto, Sevii123, Sevii45, Sevii67 };

struct SectionSquares {
    RegionMapPart part = RegionMapPart::Hoenn;
    int x = 0, y = 0;          // the top left square
    int width = 1, height = 1;  // in squares

    bool operator==(const SectionSquares&) const = default;
};

using SectionSquaresMap = std::map<std::uint8_t, SectionSquares>;

// The squares of the sections the region map places: of each section of
// `sections` in Ruby, Sapphire and Emerald (whose table has no length of
// its own), of every section on the grids in FireRed and LeafGreen; a
// section it does not place is left out. Empty when the ROM's region map
// cannot be read (no table of names in Ruby, Sapphire and Emerald, no
// grids named by the code in FireRed and LeafGreen).
[[nodiscard]] SectionSquaresMap findSectionSquares(std::string_view rom, GameFamily family,
                                                   const std::optional<SectionNameTable>& names,
                                                   const std::vector<std::uint8_t>& sections,
                                                   const PointerCensus& census);

}  // namespace velmora
