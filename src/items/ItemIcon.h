#pragma once
// An item's icon as the games draw it in the bag: 24 × 24 pixels of 4-bit
// colour numbers in 3 × 3 tiles of 8 × 8 (row by row, two pixels a byte,
// the left one in the low half), and a palette of 16 colours of 15 bits
// (5 bits each of red, green and blue from the lowest bit up). Colour 0 is
// transparent.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

struct ItemIcon {
    static constexpr int kSide = 24;
    static constexpr std::size_t kTileBytes = kSide * kSide / 2;  // 288
    static constexpr std::size_t kPaletteBytes = 16 * 2;

    // Red, green, blue and alpha of each pixel, row by row from the top
    // left; a transparent pixel is 0, 0, 0, 0, every other one opaque.
    std::array<std::uint8_t, kSide * kSide * 4> rgba{};

    friend bool operator==(const ItemIcon&, const ItemIcon&) = default;
};

// The icon of the decompressed tiles and palette; none unless they hold
// exactly kTileBytes and kPaletteBytes.
[[nodiscard]] std::optional<ItemIcon> decodeItemIcon(std::string_view tiles, std::string_view palette);

// A 5-bit colour value at 8 bits, the fraction of 255 rounded down: 0, 8,
// 16, 24, 32, 41, ... 246, 255, as the games' own artwork spells them.
[[nodiscard]] constexpr std::uint8_t widenColour(unsigned fiveBits)
{
    return static_cast<std::uint8_t>((fiveBits & 0x1F) * 255 / 31);
}

}  // namespace velmora
