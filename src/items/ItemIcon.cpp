/*
 * Draws an item icon: the decompressed 4-bit tiles and the 15-bit palette become 24×24 RGBA
 * pixels. Each pixel's colour number is found in its tile and looked up in the palette, whose
 * colours are widened from 5 to 8 bits.
 */
#include "items/ItemIcon.h"

namespace velmora {
namespace {

constexpr int kTileSide = 8;
constexpr int kTilesPerRow = ItemIcon::kSide / kTileSide;
constexpr std::size_t kBytesPerTile = kTileSide * kTileSide / 2;

using Colour = std::array<std::uint8_t, 4>;

std::array<Colour, 16> coloursOf(std::string_view palette)
{
    // Palette entry 0 is never read, so its bytes do not matter.
    std::array<Colour, 16> colours{};  // colour 0 stays transparent
    for (std::size_t n = 1; n < colours.size(); ++n) {
        // Little-endian halfword: red in bits 0-4, green in 5-9, blue in 10-14; widenColour masks
        // each to 5 bits.
        const unsigned bgr = static_cast<std::uint8_t>(palette[2 * n])
                             | static_cast<unsigned>(static_cast<std::uint8_t>(palette[2 * n + 1])) << 8;
        colours[n] = {widenColour(bgr), widenColour(bgr >> 5), widenColour(bgr >> 10), 0xFF};
    }
    return colours;
}

// The colour number of the pixel at x, y.
unsigned colourNumberAt(std::string_view tiles, int x, int y)
{
    // For example, x = 13, y = 9 lies in tile 1*3 + 1 = 4, at byte 4*32 + (1*8 + 5)/2 = 134, in
    // its high half because x is odd.
    const std::size_t tile = static_cast<std::size_t>(y / kTileSide * kTilesPerRow + x / kTileSide);
    const std::size_t at = tile * kBytesPerTile + static_cast<std::size_t>(y % kTileSide * kTileSide + x % kTileSide) / 2;
    const auto pair = static_cast<std::uint8_t>(tiles[at]);
    return x % 2 == 0 ? pair & 0x0F : pair >> 4;
}

}  // namespace

std::optional<ItemIcon> decodeItemIcon(std::string_view tiles, std::string_view palette)
{
    // These sizes keep every read of colourNumberAt inside the tiles and every read of coloursOf
    // inside the palette.
    if (tiles.size() != ItemIcon::kTileBytes || palette.size() != ItemIcon::kPaletteBytes) return std::nullopt;
    const std::array<Colour, 16> colours = coloursOf(palette);
    ItemIcon icon;
    for (int y = 0; y < ItemIcon::kSide; ++y)
        for (int x = 0; x < ItemIcon::kSide; ++x) {
            const Colour& colour = colours[colourNumberAt(tiles, x, y)];
            const std::size_t at = static_cast<std::size_t>(y * ItemIcon::kSide + x) * 4;
            for (std::size_t c = 0; c < 4; ++c) icon.rgba[at + c] = colour[c];
        }
    return icon;
}

}  // namespace velmora
