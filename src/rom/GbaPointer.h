#pragma once
// ROM pointers and little-endian numbers in ROM bytes.
//
// The game sees the cartridge at 0x08000000, so a pointer to file offset
// o is the word 0x08000000 + o, stored low byte first. Cartridges hold up
// to 32 MiB, which pointers 0x08000000 ... 0x09FFFFFF reach.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::uint32_t kRomAddress = 0x08000000;
inline constexpr std::uint32_t kMaxRomSize = 0x02000000;

// The file offset a word points at, when it points into a ROM of
// `romSize` bytes; none for anything else.
[[nodiscard]] constexpr std::optional<std::uint32_t> romOffsetOf(std::uint32_t word,
                                                                    std::uint64_t romSize)
{
    if (word < kRomAddress || word - kRomAddress >= kMaxRomSize) return std::nullopt;
    const std::uint32_t offset = word - kRomAddress;
    if (offset >= romSize) return std::nullopt;
    return offset;
}

[[nodiscard]] constexpr std::uint32_t pointerTo(std::uint32_t offset) { return kRomAddress + offset; }

// Callers check that the bytes reach that far.
[[nodiscard]] inline std::uint16_t readLe16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at])
                                      | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

[[nodiscard]] inline std::uint32_t readLe32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(readLe16(bytes, at)) | static_cast<std::uint32_t>(readLe16(bytes, at + 2)) << 16;
}

// The file offset the word at `at` of the ROM's bytes points at; none when
// the file ends before the word or the word points outside the file.
[[nodiscard]] inline std::optional<std::uint32_t> pointerAt(std::string_view rom, std::uint64_t at)
{
    if (at + 4 > rom.size()) return std::nullopt;
    return romOffsetOf(readLe32(rom, at), rom.size());
}

[[nodiscard]] std::string le16Bytes(std::uint16_t value);
[[nodiscard]] std::string le32Bytes(std::uint32_t value);

}  // namespace velmora
