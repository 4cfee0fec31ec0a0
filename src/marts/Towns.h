#pragma once
// The towns of the loaded game, one per mart, in the order of the data
// files, each tied to the mart list the game's scripts really use; then
// every further list the scripts use, under a name of its own.
//
// A town's list is the one the data file names, when a `pokemart` command
// names it. A ROM hack that moves a list rewrites the command's pointer in
// place and leaves the old list behind, so when nothing names the listed
// offset, the command just before it (where the game's script lies) tells
// where the list went. For an edition the data file has no offsets for,
// a town is tied to the list that sells the family's items for it.

#include <cstdint>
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
};

// What the ROM said that the data files did not.
struct TownFindings {
    std::vector<int> moved;     // towns whose list lies elsewhere than listed
    std::vector<int> unused;    // towns whose listed list no script names
    int unlisted = 0;           // lists the scripts use that no town names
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
};

[[nodiscard]] TownsOfRom tieTowns(const TownSource& source, const std::vector<MartList>& lists);

// "Mart at 0x16A298".
[[nodiscard]] std::string unlistedMartName(std::uint64_t offset);

// The offset of the town's mart; none for "0", "error" or anything else
// that is no offset.
[[nodiscard]] std::optional<std::uint64_t> martOffsetOf(const std::string& offsetText);

}  // namespace velmora
