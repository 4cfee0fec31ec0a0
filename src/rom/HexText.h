#pragma once
// Conversions between numbers, hex text and raw byte text.
//
// Offsets and bytes travel between the ROM routines as text:
//  - hex offset text: hex digits without prefix, the empty text being 0;
//  - HexBytes: two upper-case hex digits per byte, in file order;
//  - RawBytes: one char per byte, the char's value being the byte.
// Writers take HexBytes by the pair rule: pairs from the left, a single
// digit left over at the end is a byte of its own ("5" is 0x05, "123" is
// 0x12 0x03).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

using HexBytes = std::string;
using RawBytes = std::string;

// Reads leading hex digits (either case); the empty text is 0. Reading stops
// at the first character that is no hex digit.
[[nodiscard]] std::int32_t hexToNumber(std::string_view hex);

// A file offset from hex offset text: leading hex digits (either case),
// 64-bit, so that offsets beyond 4 GiB keep their high digits; the empty
// text is 0.
[[nodiscard]] std::uint64_t hexToOffset(std::string_view hex);

// Upper-case hex with an even number of digits: 0 -> "00", 0x100 -> "0100".
[[nodiscard]] std::string numberToEvenHex(std::uint64_t value);

// Upper-case hex without leading zeros, as offsets are shown: 0x16A298 ->
// "16A298".
[[nodiscard]] std::string hexNumber(std::uint64_t value);

// An offset as the program's messages give it: hex, then the decimal that
// the main window and the data files show: 0x9000 -> "0x9000 (36864)".
[[nodiscard]] std::string hexAndDecimal(std::uint64_t value);

// The value of an offset typed in that form, "0x9000 (36864)" (spaces
// around the parts as they come); none for any other text, or when the
// decimal does not give the same value.
[[nodiscard]] std::optional<std::uint64_t> parseHexAndDecimal(std::string_view text);

// Exactly two digits, "00" to "FF".
[[nodiscard]] std::string byteToHex(unsigned char byte);

// The byte that one or two hex digits denote.
[[nodiscard]] unsigned char hexToByte(std::string_view hex);

// HexBytes (pair rule) to RawBytes.
[[nodiscard]] RawBytes hexToRaw(std::string_view hex);

// RawBytes to HexBytes.
[[nodiscard]] HexBytes rawToHex(std::string_view raw);

// A six-digit offset AABBCC to the four pointer bytes "CCBBAA08".
[[nodiscard]] std::string pointerBytesOf(std::string_view offsetHex);

// The digits of a pointer's bytes CCBBAA(08) to the offset "AABBCC"; what
// follows the sixth digit is ignored.
[[nodiscard]] std::string offsetOfPointer(std::string_view pointerHex);

// True when the text is not empty and holds hex digits only.
[[nodiscard]] bool isHexDigits(std::string_view text);

}  // namespace velmora
