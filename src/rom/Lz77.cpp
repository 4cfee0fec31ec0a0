/*
 * Decodes one LZ77 stream into a buffer of exactly the expected size. The header is checked first.
 * Then flag bytes are read one at a time, and each bit, highest first, takes either a literal byte
 * or a two-byte back-reference, until the output is full. Every read of the stream and every copy
 * is bounds-checked before it happens, and the first check that fails returns its refusal in place
 * of the bytes.
 */
#include "rom/Lz77.h"

#include <cstdint>

namespace velmora {
namespace {

constexpr std::uint8_t kLz77Type = 0x10;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kMinCopy = 3;

std::uint8_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

}  // namespace

std::variant<std::string, Lz77Refusal> decompressLz77(std::string_view stream, std::size_t size)
{
    if (stream.size() < kHeaderSize || byteAt(stream, 0) != kLz77Type) return Lz77Refusal::NotLz77;
    // Bytes 1 to 3 are the size, low byte first: 0x00 0x10 0x00 give 0x001000, that is 4096.
    const std::size_t claimed = byteAt(stream, 1) | byteAt(stream, 2) << 8 | byteAt(stream, 3) << 16;
    if (claimed != size) return Lz77Refusal::WrongSize;

    std::string out(size, '\0');
    std::size_t written = 0;
    std::size_t at = kHeaderSize;
    while (written < size) {
        if (at >= stream.size()) return Lz77Refusal::StreamEnds;
        const std::uint8_t flags = byteAt(stream, at++);
        // The test on `written` stops partway through a group, so the last flag byte may leave
        // bits unused.
        for (int bit = 7; bit >= 0 && written < size; --bit) {
            if ((flags >> bit & 1) == 0) {
                if (at >= stream.size()) return Lz77Refusal::StreamEnds;
                out[written++] = stream[at++];
                continue;
            }
            if (stream.size() - at < 2) return Lz77Refusal::StreamEnds;
            // For the pair 0xA3 0x05: length 0xA + 3 = 13, and distance 0x305 + 1 = 774.
            const std::size_t length = (byteAt(stream, at) >> 4) + kMinCopy;
            const std::size_t distance = ((byteAt(stream, at) & 0x0F) << 8 | byteAt(stream, at + 1)) + 1;
            at += 2;
            if (distance > written) return Lz77Refusal::CopyBeforeStart;
            if (length > size - written) return Lz77Refusal::CopyPastEnd;
            // Byte by byte: a copy may overlap what it writes.
            for (std::size_t i = 0; i < length; ++i, ++written) out[written] = out[written - distance];
        }
    }
    return out;
}

}  // namespace velmora
