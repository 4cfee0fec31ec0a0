/*
 * Supplies the encoder's Western lookup data: three spelling lists tried before single characters,
 * and a character-to-byte table. The table is built once, on first use, from the Western rows and
 * then the fixed choices.
 */
#include "text/WesternEncoding.h"

#include <array>

#include "text/CharacterTables.h"
#include "text/Utf8.h"

namespace velmora {
namespace {

constexpr CodeSpelling kFourCharacterCodes[] = {
    {U"[Lv]", 0x34}, {U"[PK]", 0x53}, {U"[MN]", 0x54}, {U"[PO]", 0x55},
    {U"[Ke]", 0x56}, {U"[BL]", 0x57}, {U"[OC]", 0x58},
};

constexpr CodeSpelling kThreeCharacterCodes[] = {
    {U"[K]", 0x59}, {U"[U]", 0x79}, {U"[D]", 0x7A}, {U"[L]", 0x7B}, {U"[R]", 0x7C},
    {U"[.]", 0xB0}, {U"[\"]", 0xB1}, {U"[']", 0xB3}, {U"[m]", 0xB5}, {U"[f]", 0xB6},
    {U"[x]", 0xB9}, {U"[>]", 0xEF}, {U"[u]", 0xF7}, {U"[d]", 0xF8}, {U"[l]", 0xF9},
};

constexpr CodeSpelling kControlCodeEscapes[] = {{U"\\c", 0xFC}, {U"\\v", 0xFD}};

// Where a character has several rows, or none that the table shows.
constexpr CodeSpelling kSingleCharacterChoices[] = {
    {U"·", 0xAF}, {U"'", 0xB4}, {U"\n", 0xFF}};

using ByteTable = std::array<std::uint8_t, 256>;

// Rows whose text is one character, the first row of a text winning, then
// the choices above.
ByteTable buildSingleCharacterTable()
{
    ByteTable bytes{};
    std::array<bool, 256> taken{};
    const CharacterTable& rows = westernCharacters();
    for (std::size_t byte = 0; byte < rows.size(); ++byte) {
        const std::u32string text = decodeUtf8(rows[byte].text);
        // Skips rows whose text is not exactly one character, characters above U+00FF that a
        // 256-entry table cannot index, and characters an earlier row already took, so the lowest
        // byte wins.
        if (text.size() != 1 || text[0] > 0xFF || taken[text[0]]) continue;
        bytes[text[0]] = static_cast<std::uint8_t>(byte);
        taken[text[0]] = true;
    }
    // Applied last, these overwrite whatever the rows gave, whatever the order of the rows.
    for (const auto& [text, byte] : kSingleCharacterChoices) bytes[text[0]] = byte;
    return bytes;
}

}  // namespace

std::span<const CodeSpelling> fourCharacterCodes() { return kFourCharacterCodes; }
std::span<const CodeSpelling> threeCharacterCodes() { return kThreeCharacterCodes; }
std::span<const CodeSpelling> controlCodeEscapes() { return kControlCodeEscapes; }

std::uint8_t westernByteOf(char32_t c)
{
    // Built on the first call only; C++ makes the initialisation of a static local thread-safe.
    static const ByteTable kBytes = buildSingleCharacterTable();
    // Characters above U+00FF, and those no row or choice gave, read 00 from the value-initialised
    // table.
    return c < kBytes.size() ? kBytes[c] : 0x00;
}

}  // namespace velmora
