#pragma once
// The names of the region map's sections as the ROM spells them, found
// through the game's own references to their table: FireRed and LeafGreen
// keep a pointer per Kanto section (the first is section 0x58); Ruby,
// Sapphire and Emerald an 8-byte entry per section whose last word points
// at the name.
//
// A table counts when every section the maps use has a name there: a
// pointer into the file to text that ends within a name's length, the
// names reading as names (letters, digits, spaces, a little punctuation);
// in Ruby, Sapphire and Emerald, each with its place on the region map.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rom/GameFamily.h"
#include "rom/PointerCensus.h"

namespace velmora {

struct SectionNameTable {
    std::uint32_t offset = 0;
    std::uint32_t stride = 4;     // bytes per section
    std::uint32_t nameAt = 0;     // of the pointer, inside an entry
    std::uint8_t firstSection = 0;
};

// The table the most code references name; none when none names every
// section of `usedSections`.
[[nodiscard]] std::optional<SectionNameTable> findSectionNames(std::string_view rom, GameFamily family,
                                                               bool japanese,
                                                               const std::vector<std::uint8_t>& usedSections,
                                                               const PointerCensus& census);

// The section's name as the region map shows it, on one line, decoded
// with the edition's character set ("SLATEPORT CITY", where Ruby and
// Sapphire keep a control code after "SLATEPORT"); none when the table has
// none for it.
[[nodiscard]] std::optional<std::string> sectionName(std::string_view rom, const SectionNameTable& table,
                                                     std::uint8_t section, bool japanese);

}  // namespace velmora
