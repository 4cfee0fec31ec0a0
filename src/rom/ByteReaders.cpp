/*
 * Turns hex offset text into a number and passes it to RomFile::read or writePatches. The bytes
 * are converted to or from HexBytes text on the way through.
 */
#include "rom/ByteReaders.h"

#include "rom/RomPatch.h"

namespace velmora {
namespace {

std::uint64_t offsetOf(std::string_view offsetHex)
{
    return hexToOffset(offsetHex);
}

// Hex without leading zero, as the terminator is compared: 0x0F is "F".
std::string shortHex(unsigned char byte)
{
    const std::string pair = byteToHex(byte);
    // A byte is 00 to FF: 0x0F gives "F", 0xFF stays "FF", and 0x00 gives "0".
    return pair[0] == '0' ? pair.substr(1) : pair;
}

}  // namespace

HexBytes readHexBytes(const RomFile& rom, std::string_view offsetHex, std::int16_t count)
{
    // Negative counts are clamped to zero.
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    return rawToHex(rom.read(offsetOf(offsetHex), wanted));
}

RawBytes readBytesUntil(const RomFile& rom, std::string_view offsetHex, std::int16_t maximum,
                        std::string_view terminator)
{
    const std::size_t wanted = maximum > 0 ? static_cast<std::size_t>(maximum) : 0;
    RawBytes bytes = rom.read(offsetOf(offsetHex), wanted);
    // The bytes are cut at the first match. Without a match every byte read is kept.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (shortHex(static_cast<unsigned char>(bytes[i])) == terminator) {
            bytes.resize(i);
            break;
        }
    }
    return bytes;
}

void writeHexBytes(const RomFile& rom, std::string_view offsetHex, std::string_view bytes)
{
    const RawBytes raw = hexToRaw(bytes);
    if (raw.empty()) {
        (void)rom.size();  // the file is still opened, and must exist
        return;
    }
    // All the bytes go as a single patch at that offset.
    writePatches(rom.path(), {{offsetOf(offsetHex), raw}});
}

}  // namespace velmora
