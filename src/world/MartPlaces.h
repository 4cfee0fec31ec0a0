#pragma once
// Where the game sells from each mart list, as its maps say: the map table
// leads to every map's events and map scripts, their scripts lead to the
// `pokemart` commands, and each list gets the places that reach it — the
// map, its region-map section with the name the ROM gives it, and the
// event (a person, a coordinate or background event, a map script).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "rom/GameFamily.h"
#include "rom/PointerCensus.h"
#include "world/MapEvents.h"
#include "world/RegionMapSquares.h"

namespace velmora {

struct MartPlace {
    std::uint8_t group = 0;
    std::uint8_t number = 0;
    std::uint8_t section = 0;
    std::optional<std::string> sectionName;  // as the ROM spells it, decoded
    MapEvent event;

    bool operator==(const MartPlace&) const = default;
};

// A person of a map: the clerk who sells from a mart.
struct Clerk {
    std::uint8_t group = 0;
    std::uint8_t number = 0;
    std::uint8_t localId = 0;

    auto operator<=>(const Clerk&) const = default;
};

struct ReachedList {
    std::uint32_t offset = 0;
    std::vector<std::uint32_t> commands;  // the pokemart commands a map reaches that name it
    std::vector<MartPlace> places;        // every map and event that reaches one of them
};

struct MapFindings {
    std::uint32_t table = 0;                      // the table of map groups
    std::vector<std::uint32_t> tableReferences;   // the code's words that point at it
    int groups = 0;
    std::size_t maps = 0;
    std::optional<std::uint32_t> sectionNames;    // the table of section names
    SectionSquaresMap sectionSquares;             // where the region map places each section a map lies in
    std::map<std::uint8_t, std::string> sectionNameTexts;  // of each section a map lies in, as the ROM spells it
    std::size_t commands = 0;                     // script commands read
    bool cut = false;                             // the walk met its limit
    std::vector<ReachedList> lists;               // by offset
    // What the operands of reached commands name at unaligned offsets (see
    // ScriptWalk::unalignedTargets): the game's uses of a text, say.
    std::vector<std::uint32_t> unalignedScriptTargets;
    // Every person whose script names lists, with those lists in the order
    // the script names them.
    std::map<Clerk, std::vector<std::uint32_t>> clerks;
};

// None when the ROM holds no map table (or the family is unknown).
[[nodiscard]] std::optional<MapFindings> findMartPlaces(std::string_view rom, GameFamily family, bool japanese,
                                                        const PointerCensus& census);

}  // namespace velmora
