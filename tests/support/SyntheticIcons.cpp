/*
 * Builds small test icons together with the bytes the games would hold for them. drawn() fills a
 * 24 × 24 grid of colour numbers from a shape function and sets the first four palette colours.
 * tiles() and palette() turn an icon into 4-bit tile data and 15-bit palette data, and rgba()
 * gives the picture a correct decoder must produce. compressLz77 wraps any of these streams in the
 * games' LZ77 format.
 */
#include "support/SyntheticIcons.h"

#include <algorithm>

namespace velmora::test {
namespace {

constexpr int kSide = SyntheticIcon::kSide;
constexpr std::uint16_t kWhite = rgb15(31, 31, 31);
constexpr std::uint16_t kOutline = rgb15(4, 4, 6);

// Colour numbers of a shape: 1 for the outline, 2 and 3 inside.
using Shade = int (*)(int x, int y);

// Palette entries 4 to 15 stay 0, and the shape function's results 0 to 3 index the four colours
// given.
SyntheticIcon drawn(std::array<std::uint16_t, 4> colours, Shade shade)
{
    SyntheticIcon icon;
    std::copy(colours.begin(), colours.end(), icon.colours.begin());
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) icon.pixels[static_cast<std::size_t>(y * kSide + x)] = static_cast<std::uint8_t>(shade(x, y));
    return icon;
}

// Counts how many bytes starting at `from` match those starting at `at`, up to 18, which is the
// largest copy a 4-bit length field plus 3 can express. The match may run into the bytes it
// produces: for "abcabcabc" with at 3 and from 0 it finds 6.
std::size_t lengthAt(std::string_view bytes, std::size_t at, std::size_t from)
{
    std::size_t length = 0;
    while (length < 18 && at + length < bytes.size() && bytes[from + length] == bytes[at + length]) ++length;
    return length;
}

}  // namespace

SyntheticIcon SyntheticIcon::ball(std::uint16_t top)
{
    return drawn({0, kOutline, top, kWhite}, [](int x, int y) {
        // The centre lies between pixels 11 and 12, and doubling keeps the offsets whole: x = 11
        // gives dx = -1 and x = 12 gives dx = 1.
        const int dx = 2 * x - 23, dy = 2 * y - 23;  // from the middle, in half pixels
        const int distance = dx * dx + dy * dy;
        if (distance > 21 * 21) return 0;
        // The outline is the rim between 18 and 21 half pixels, plus the band through the middle
        // rows 11 and 12 (dy -1 and 1).
        if (distance > 18 * 18 || (dy >= -1 && dy <= 1)) return 1;
        // A spot of radius 2.5 pixels around the centre is white above and below the band.
        // Elsewhere the upper half takes colour 2, so x = 11, y = 5 (dx -1, dy -13, distance 170)
        // gives 2.
        if (dx * dx + dy * dy < 5 * 5) return 3;
        return dy < 0 ? 2 : 3;
    });
}

SyntheticIcon SyntheticIcon::bottle(std::uint16_t liquid)
{
    return drawn({0, kOutline, liquid, kWhite}, [](int x, int y) {
        const bool neck = x >= 9 && x <= 14 && y >= 2 && y <= 8;
        const bool body = x >= 5 && x <= 18 && y >= 8 && y <= 21;
        if (!neck && !body) return 0;
        // The neck's inside runs down to row 8, which is the body's top outline row, so the two
        // insides join.
        const bool inside = (neck && x >= 10 && x <= 13 && y >= 3) || (body && x >= 6 && x <= 17 && y >= 9 && y <= 20);
        if (!inside) return 1;
        // Liquid fills from row 12 down, with white above it.
        return y >= 12 ? 2 : 3;
    });
}

SyntheticIcon SyntheticIcon::box(std::uint16_t colour)
{
    return drawn({0, kOutline, colour, kWhite}, [](int x, int y) {
        if (x < 3 || x > 20 || y < 5 || y > 19) return 0;
        if (x == 3 || x == 20 || y == 5 || y == 19) return 1;
        // Row 9 is a white stripe across the box.
        return y == 9 ? 3 : 2;
    });
}

SyntheticIcon SyntheticIcon::pattern()
{
    SyntheticIcon icon;
    // Colour n has red n, green 31 − n and blue 2n mod 32. Red alone tells colours 1 to 15 apart,
    // and colour 0 stays 0.
    for (std::size_t n = 1; n < icon.colours.size(); ++n)
        icon.colours[n] = rgb15(static_cast<unsigned>(n), static_cast<unsigned>(31 - n), static_cast<unsigned>(2 * n % 32));
    // Each pixel's colour number is (x + 3y) mod 16, so x = 2, y = 1 gives 5.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) icon.pixels[static_cast<std::size_t>(y * kSide + x)] = static_cast<std::uint8_t>((x + 3 * y) % 16);
    return icon;
}

std::string SyntheticIcon::tiles() const
{
    std::string bytes;
    // The picture is three rows of three 8 × 8 tiles, giving 9 × 32 = 288 bytes. Each tile is
    // stored row by row at two pixels a byte, the left pixel in the low nibble, so pattern()'s
    // first two pixels give 0x10.
    for (int tileY = 0; tileY < kSide; tileY += 8)
        for (int tileX = 0; tileX < kSide; tileX += 8)
            for (int y = tileY; y < tileY + 8; ++y)
                for (int x = tileX; x < tileX + 8; x += 2) {
                    const auto at = static_cast<std::size_t>(y * kSide + x);
                    bytes += static_cast<char>((pixels[at] & 0x0F) | (pixels[at + 1] & 0x0F) << 4);
                }
    return bytes;
}

std::string SyntheticIcon::palette() const
{
    std::string bytes;
    for (const std::uint16_t colour : colours) {
        // Colours are written low byte first, giving 32 bytes for 16 colours.
        bytes += static_cast<char>(colour & 0xFF);
        bytes += static_cast<char>(colour >> 8);
    }
    return bytes;
}

std::array<std::uint8_t, SyntheticIcon::kSide * SyntheticIcon::kSide * 4> SyntheticIcon::rgba() const
{
    // Scales 5 bits to 8: 31 gives 255 and 16 gives 131.
    const auto widen = [](unsigned value) { return static_cast<std::uint8_t>(value * 255 / 31); };
    std::array<std::uint8_t, kSide * kSide * 4> out{};
    for (std::size_t at = 0; at < pixels.size(); ++at) {
        // Colour number 0 stays 0, 0, 0, 0, whatever palette entry 0 holds.
        if (pixels[at] == 0) continue;
        const std::uint16_t colour = colours[pixels[at]];
        out[4 * at] = widen(colour & 0x1F);
        // Green comes from bits 5 to 9 and blue from bits 10 to 14, as rgb15 packs them.
        out[4 * at + 1] = widen(colour >> 5 & 0x1F);
        out[4 * at + 2] = widen(colour >> 10 & 0x1F);
        out[4 * at + 3] = 0xFF;
    }
    return out;
}

std::string compressLz77(std::string_view bytes)
{
    // The header is 0x10 followed by the uncompressed size in 24 bits, low byte first.
    std::string out = {'\x10', static_cast<char>(bytes.size() & 0xFF), static_cast<char>(bytes.size() >> 8 & 0xFF),
                       static_cast<char>(bytes.size() >> 16 & 0xFF)};
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Each group of up to eight items starts with a flag byte. It is reserved here and filled
        // in as items are chosen, with bit 7 belonging to the first item.
        const std::size_t flags = out.size();
        out += '\0';
        for (int bit = 7; bit >= 0 && at < bytes.size(); --bit) {
            std::size_t best = 0, distance = 0;
            // Looks back at most 4096 bytes, the reach of the 12-bit distance field. The longest
            // match wins, and among equal lengths the nearest one wins, because only a longer
            // match replaces the best.
            for (std::size_t back = 1; back <= std::min<std::size_t>(at, 4096); ++back)
                if (const std::size_t length = lengthAt(bytes, at, at - back); length > best) {
                    best = length;
                    distance = back;
                }
            // A match shorter than 3 bytes is written as one literal byte, and its flag bit stays
            // clear.
            if (best < 3) {
                out += bytes[at++];
                continue;
            }
            out[flags] = static_cast<char>(out[flags] | 1 << bit);
            // A copy takes two bytes: length − 3 in the high nibble and distance − 1 in 12 bits.
            // Length 6 at distance 3 gives 0x30, 0x02.
            out += static_cast<char>((best - 3) << 4 | (distance - 1) >> 8);
            out += static_cast<char>((distance - 1) & 0xFF);
            at += best;
        }
    }
    while (out.size() % 4 != 0) out += '\0';
    return out;
}

}  // namespace velmora::test
