#pragma once
// The games' LZ77 compression (the format of the cartridge's BIOS call
// LZ77UnComp), which holds their graphics and palettes: a header word (type
// byte 0x10, then the decompressed size in 24 bits, little-endian), then
// groups of one flag byte and eight parts, the highest flag bit first: a
// clear bit is one byte as it is, a set bit two bytes that copy 3 to 18
// bytes from 1 to 4096 bytes back in the output, overlapping copies
// included.
//
// The decoder trusts nothing in the stream: it never reads past the bytes
// it is given nor writes past the size it was asked for, and it refuses a
// stream that claims another size, ends before its data does, or copies
// from before the output's start or past its end (which the games' own
// compressor never writes, and the BIOS would write beyond its buffer).

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

enum class Lz77Refusal {
    NotLz77,           // shorter than a header, or another type byte
    WrongSize,         // the header claims another size than the one expected
    StreamEnds,        // the bytes end before the data does
    CopyBeforeStart,   // a copy from before the first byte of the output
    CopyPastEnd,       // a copy that would pass the claimed size
};

// The `size` bytes the stream at the start of `stream` holds, or why it is
// refused. Bytes after the stream's end are ignored (the games pad each
// stream to a multiple of four).
[[nodiscard]] std::variant<std::string, Lz77Refusal> decompressLz77(std::string_view stream, std::size_t size);

// The longest stream of `size` bytes: every byte a literal.
[[nodiscard]] constexpr std::size_t maxLz77StreamSize(std::size_t size) { return 4 + size + (size + 7) / 8; }

}  // namespace velmora
