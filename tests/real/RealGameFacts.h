#pragma once
// The facts of the editions that build byte for byte from the games' public
// decompilations, as tests/real/facts.tsv holds them (written by
// generate_facts.py beside it): what each game's own source says its item
// table, its item descriptions and its pokemart lists hold, and where the
// build put them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

struct ItemFact {
    int number = 0;
    int index = 0;          // the number the record holds: 0 for an unused item
    int price = 0;
    int pocket = 0;
    std::string nameBytes;  // game-encoded, without the end byte
    std::string name;       // the program's display text of those bytes
    std::string descriptionBytes;  // game-encoded, without the end byte
    std::string description;       // the program's display text, line breaks CR LF
};

// An item list that a pokemart command of the game's scripts names.
struct MartFact {
    std::string label;
    std::uint64_t offset = 0;
    std::vector<std::uint16_t> items;  // without the end mark
};

// A map whose event or map script reaches a pokemart command of the list.
struct PlaceFact {
    std::string label;        // of the list
    int group = 0;
    int number = 0;
    int section = 0;
    std::string sectionName;  // the program's display text
    std::string event;        // as eventText() words it: "person 1 at 2,3"
};

struct MapsFact {
    std::uint64_t offset = 0;  // of the table of map groups
    int groups = 0;
    int maps = 0;
};

// The item icon table: where the build put it, and its entries (items 0 ...
// the item count, and the return arrow).
struct IconsFact {
    std::uint64_t offset = 0;
    int entries = 0;
};

struct GameFact {
    std::string image;  // the build's name, e.g. "firered_rev1"
    std::string sha1;   // of the official cartridge image
    std::string title;
    std::string gameCode;
    int revision = 0;
    std::string itemSet;          // games with the same item table source share it
    std::uint64_t itemZero = 0;   // file offset of item 0's record
    std::vector<MartFact> marts;  // every pokemart list, by offset
    MapsFact maps;
    std::vector<PlaceFact> places;
    std::map<int, std::string> sectionNames;  // of every section a map lies in
    // Where the region map puts those of them it places: "MAP X Y WIDTH
    // HEIGHT" (MAP Hoenn, Kanto, Sevii123, Sevii45 or Sevii67; squares).
    std::map<int, std::string> sectionSquares;
    std::optional<IconsFact> icons;           // none in Ruby and Sapphire
};

class RealGameFacts {
public:
    // Throws std::runtime_error for a file that cannot be read or a line
    // that is not a fact.
    [[nodiscard]] static RealGameFacts load(const std::filesystem::path& file);

    [[nodiscard]] const std::vector<GameFact>& games() const { return games_; }
    // Items 0 ... count of the game's item table.
    [[nodiscard]] const std::vector<ItemFact>& itemsOf(const GameFact& game) const;
    // The SHA-1 (hex) of each entry's icon, RGBA row by row, by number;
    // empty for a game without icons.
    [[nodiscard]] const std::vector<std::string>& iconsOf(const GameFact& game) const;
    // The game's pokemart list at the offset; none when no list starts there.
    [[nodiscard]] const MartFact* martAt(const GameFact& game, std::uint64_t offset) const;

private:
    std::vector<GameFact> games_;
    std::map<std::string, std::vector<ItemFact>> items_;
    std::map<std::string, std::vector<std::string>> icons_;
};

}  // namespace velmora::test
