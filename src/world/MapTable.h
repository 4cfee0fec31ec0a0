#pragma once
// The game's maps, found through the game's own references: a table of map
// groups, each a table of pointers to map headers. A map header names the
// map's events (the people, the coordinate and background events) and its
// map scripts, and the section of the region map it lies in.
//
// Nothing in the ROM gives the number of groups or of maps in a group: a
// group ends where the next group's table (or the table of groups) starts,
// or at the first entry that is no map header. What is found is checked:
// every pointer leads inside the file to data of the right shape; a ROM
// without such a table has no maps, and nothing else depends on it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rom/PointerCensus.h"

namespace velmora {

struct MapHeaderInfo {
    std::uint8_t group = 0;
    std::uint8_t number = 0;
    std::uint32_t offset = 0;  // of the header
    std::optional<std::uint32_t> events;
    std::optional<std::uint32_t> scripts;
    std::uint8_t section = 0;  // of the region map
};

struct MapTable {
    std::uint32_t offset = 0;  // of the table of groups
    // File offsets of the aligned words in the code that point at it.
    std::vector<std::uint32_t> references;
    int groupCount = 0;
    std::vector<MapHeaderInfo> maps;  // by group, then number
};

// The table the most code references name; none when no table is found.
[[nodiscard]] std::optional<MapTable> findMapTable(std::string_view rom, const PointerCensus& census);

// Whether the bytes at `offset` hold a map header whose pointers lead to a
// layout, events, map scripts and connections of the right shape.
[[nodiscard]] bool isMapHeader(std::string_view rom, std::uint32_t offset);

}  // namespace velmora
