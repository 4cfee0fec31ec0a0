#pragma once
// The game's maps in small: a table of map groups, map headers with their
// layout, people and other events, and map scripts, laid out at a chosen
// place of a synthetic ROM as the games lay them out, with the code's
// literal that names the table, a table of section names and the
// sections' places on the region map.
//
//   SyntheticMaps maps(0x20000);                  // where its data goes
//   maps.map(0, 0, 5).person(1, 2, 3, clerk);     // group 0, map 0, section 5
//   maps.applyTo(rom);                            // SyntheticRom::bytes
//
// Scripts are written with the helpers of namespace script.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/SyntheticRom.h"

namespace velmora::test {

namespace script {
[[nodiscard]] std::string pokemart(std::uint32_t list);
[[nodiscard]] std::string decorationMart(std::uint32_t list);
[[nodiscard]] std::string jump(std::uint32_t to);          // goto
[[nodiscard]] std::string call(std::uint32_t to);
[[nodiscard]] std::string jumpIf(std::uint32_t to);        // goto_if 1, TO
[[nodiscard]] std::string callIf(std::uint32_t to);        // call_if 1, TO
[[nodiscard]] std::string checkFlag(std::uint16_t flag);
// lock, faceplayer: what a clerk says first.
[[nodiscard]] std::string greet();
// loadword 0, TEXT; callstd 4: a message box with the text at `text`.
[[nodiscard]] std::string showText(std::uint32_t text);
[[nodiscard]] std::string release();                       // release, end
[[nodiscard]] std::string end();
[[nodiscard]] std::string returns();
}  // namespace script

struct SyntheticEvent {
    std::uint8_t localId = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint32_t script = 0;  // file offset, or a raw word where `raw`
    bool raw = false;
};

struct SyntheticSquares {
    int part = 0;
    int x = 0, y = 0, width = 1, height = 1;
};

class SyntheticMap {
public:
    SyntheticMap& person(std::uint8_t localId, std::int16_t x, std::int16_t y, std::uint32_t script);
    SyntheticMap& coordinate(std::int16_t x, std::int16_t y, std::uint32_t script);
    SyntheticMap& background(std::int16_t x, std::int16_t y, std::uint32_t script);
    // A map script of `type` (1 on load, 3 on transition, ...).
    SyntheticMap& mapScript(std::uint8_t type, std::uint32_t script);
    // A table of map scripts (type 2 on frame, 4 on warp into).
    SyntheticMap& mapScriptTable(std::uint8_t type, std::uint32_t script);
    // A person whose script pointer is this word, whatever it points at.
    SyntheticMap& personWithPointer(std::uint8_t localId, std::uint32_t word);

private:
    friend class SyntheticMaps;
    std::uint8_t section_ = 0;
    std::vector<SyntheticEvent> people_, coordinates_, backgrounds_;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> mapScripts_, tables_;
};

class SyntheticMaps {
public:
    // The maps' data goes from `at` on (a few KiB); the code literal that
    // names the table lies at `literalAt` (aligned).
    explicit SyntheticMaps(std::uint32_t at, std::uint32_t literalAt = 0x600) : at_(at), literalAt_(literalAt) {}

    SyntheticMap& map(int group, int number, std::uint8_t section);
    // Names the section in the table of section names (FireRed's layout,
    // from section 0x58, or Ruby's and Emerald's, from 0).
    SyntheticMaps& sectionName(std::uint8_t section, std::string plainName);
    // The same with the name's game bytes as they stand, control codes and
    // all (no end byte).
    SyntheticMaps& sectionNameBytes(std::uint8_t section, std::string bytes);
    // Where the section lies on the region map: Ruby's and Emerald's entry
    // holds its squares before its name (a named section without squares
    // gets 0, 0, 1, 1); in FireRed's layout the section fills those squares
    // of the grid of map `part` (0 Kanto, 1-3 the Sevii maps), and the four
    // grids follow the table of names, each named by a code literal.
    SyntheticMaps& sectionSquares(std::uint8_t section, SyntheticSquares squares);

    // A table of `groups` groups of `maps` maps each, every one of them
    // map 0.0 (its header named again and again), in place of the maps
    // given: a hostile file's many maps that cost it almost no bytes.
    SyntheticMaps& copiesOfFirstMap(int groups, int maps);

    // Writes everything into the ROM's bytes.
    void applyTo(SyntheticRom& rom, bool fireRedNames = true) const;

    [[nodiscard]] std::uint32_t tableOffset() const { return table_; }
    [[nodiscard]] std::uint32_t end() const { return end_; }  // behind the last byte of the maps' data

private:
    std::uint32_t at_;
    std::uint32_t literalAt_;
    mutable std::uint32_t table_ = 0;
    mutable std::uint32_t end_ = 0;
    std::map<int, std::map<int, SyntheticMap>> groups_;
    std::pair<int, int> copies_{0, 0};  // groups, maps of each
    std::map<std::uint8_t, std::string> sectionNames_;  // game bytes
    std::map<std::uint8_t, SyntheticSquares> sectionSquares_;
};

}  // namespace velmora::test
