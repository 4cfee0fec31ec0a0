#pragma once
// How display text is written in the Western character set: the Western
// table read backwards, with the choices made where it is not one-to-one.
//
//  - "·" (rows 2C and AF) is written as AF; 2C only as "[&H2C]".
//  - "'" (rows B3 and B4) is written as B4; "[']" gives B3.
//  - The quotation mark (rows B1 and B2) is written by the encoder as B1 and
//    B2 by turns; "[\"]" gives B1.
//  - "[.]" gives B0, as does "[...]", the text of its row.
//  - A line feed that is no part of a line break gives FF.
//  - Line breaks (FA, FB, FE) and the bracketed forms are the encoder's.

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

struct CodeSpelling {
    std::u32string_view text;
    std::uint8_t byte;
};

// The codes read before single characters, longest first: "[Lv]", ...;
// "[K]", ...; the control codes "\c" and "\v".
[[nodiscard]] std::span<const CodeSpelling> fourCharacterCodes();
[[nodiscard]] std::span<const CodeSpelling> threeCharacterCodes();
[[nodiscard]] std::span<const CodeSpelling> controlCodeEscapes();

// The byte of one character; 00, the space, for a character the Western
// set has no row for. The quotation mark gives its first row, B1; the
// encoder writes it by turns before it asks here.
[[nodiscard]] std::uint8_t westernByteOf(char32_t c);

}  // namespace velmora
