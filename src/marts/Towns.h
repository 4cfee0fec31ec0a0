#pragma once
// The towns of the loaded game, one per mart, in the order of the data
// files, each tied to the mart list the game's scripts really use; then
// every further list the scripts use, under a name of its own.
//
// Where the game's maps are known, a town's list is the one its clerk's
// script names (settings.ini says which person of which map sells there,
// and which of the lists the script names), wherever a hack moved it. Else
// it is the one the data file names, when a `pokemart` command names it;
// a ROM hack that moves a list rewrites the command's pointer in place and
// leaves the old list behind, so when nothing names the listed offset, the
// command just before it (where the game's script lies) tells where the
// list went. For an edition the data file has no offsets for, a town is
// tied to the list that sells the family's items for it.
//
// Further lists that a map reaches are named by their place ("PALLET TOWN
// – person 2 at 13,17") and stand after the towns, in the order of the
// towns of their section; lists that only scripts no map reaches name
// (stale copies a hack left behind) stand last, named as such.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "marts/MartFinder.h"
#include "rom/DataFiles.h"

namespace velmora {

struct Town {
    std::string name;        // "error" when names.ini lacks it
    // The offset of the list the town sells from, in decimal; without one
    // the data file's word: "0" for no mart, "error" when unknown.
    std::string martOffset;
    std::optional<int> number;  // in the data files; none for a mart they do not list
    // The pointers of the `pokemart` commands that name the list; empty
    // when no script names it (a list only the data file knows).
    std::vector<std::uint64_t> references;
    // The data file's offset, when the game uses a list elsewhere.
    std::optional<std::uint64_t> listedOffset;
    // The maps are known and none reaches the list: a stale copy.
    bool stale = false;
    // The region map section its mart's first place lies in, as the maps
    // say; none without maps or places.
    std::optional<std::uint8_t> section;
    // The section the data files give the town; none for a mart they do
    // not list.
    std::optional<std::uint8_t> listedSection;
};

// What the ROM said that the data files did not.
struct TownFindings {
    std::vector<int> moved;     // towns whose list lies elsewhere than listed
    std::vector<int> unused;    // towns whose listed list no script names
    int unlisted = 0;           // lists the scripts use that no town names
    int stale = 0;              // of those, lists that only scripts no map reaches name
};

struct TownsOfRom {
    std::vector<Town> towns;
    TownFindings findings;
};

// Where the data files speak of the family's towns.
struct TownSource {
    const DataFiles& data;
    std::string section;         // of offsets.ini; empty when it has none for the ROM
    GameFamily family = GameFamily::None;
    int count = 0;               // towns of the family
    // Each clerk of the maps with the lists its script names; none when
    // the maps are not known.
    const std::map<Clerk, std::vector<std::uint32_t>>* clerks = nullptr;
};

[[nodiscard]] TownsOfRom tieTowns(const TownSource& source, const std::vector<MartList>& lists);

// "Mart at 0x16A298 (1483416)": hex, and the decimal the offset label shows.
[[nodiscard]] std::string unlistedMartName(std::uint64_t offset);

// "PALLET TOWN – person 2 at 13,17", in the interface language.
[[nodiscard]] std::string placeName(const MartPlace& place);

// The name of a list no town of the data files sells from: its place, or
// where it lies (a stale copy, when the maps are known).
[[nodiscard]] std::string unlistedMartName(const MartList& list, bool mapsKnown);

// The offset of the town's mart; none for "0", "error" or anything else
// that is no offset.
[[nodiscard]] std::optional<std::uint64_t> martOffsetOf(const std::string& offsetText);

}  // namespace velmora
