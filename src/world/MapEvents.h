#pragma once
// Where the scripts of a map start: its people (object events), its
// coordinate and background events, and its map scripts, including the
// tables of map scripts run when a variable holds a value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/MapTable.h"

namespace velmora {

enum class MapEventKind : std::uint8_t { Person, Coordinate, Background, MapScript };

struct MapEvent {
    MapEventKind kind = MapEventKind::Person;
    std::uint8_t localId = 0;     // of a person
    std::uint8_t scriptType = 0;  // of a map script (on load, on frame, ...)
    std::int16_t x = 0;
    std::int16_t y = 0;

    bool operator==(const MapEvent&) const = default;
};

// "person 2 at 13,17", "coordinate event at 4,9", "background event at
// 4,9", "map script 1": the same words in every interface language, for
// files other programs read.
[[nodiscard]] std::string eventText(const MapEvent& event);

struct ScriptRoot {
    std::uint32_t script = 0;  // file offset
    std::uint32_t map = 0;     // index into MapTable::maps
    MapEvent event;
};

// Every script the map's events and map scripts start, in the game's order
// (people, coordinate events, background events, map scripts). Pointers that
// lead outside the file are left out; hidden items and secret bases hold
// no script.
void addScriptRoots(std::string_view rom, const MapHeaderInfo& map, std::uint32_t mapIndex,
                    std::vector<ScriptRoot>& roots);

}  // namespace velmora
