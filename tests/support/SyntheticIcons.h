#pragma once
// Item icons in small, for tests: a 24 × 24 picture of colour numbers with
// its 16 colours, stored as the games store it (4-bit tiles and a palette
// of 15-bit colours, each compressed with LZ77), and what the program must
// make of it, worked out pixel by pixel without tiles.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::test {

struct SyntheticIcon {
    static constexpr int kSide = 24;

    std::array<std::uint8_t, kSide * kSide> pixels{};  // colour numbers 0 ... 15, row by row
    std::array<std::uint16_t, 16> colours{};           // 15-bit; colour 0 is transparent

    // Simple shapes on a transparent ground: a ball (upper half `top`,
    // lower half white, a dark rim and band), a bottle, a box.
    [[nodiscard]] static SyntheticIcon ball(std::uint16_t top);
    [[nodiscard]] static SyntheticIcon bottle(std::uint16_t liquid);
    [[nodiscard]] static SyntheticIcon box(std::uint16_t colour);
    // Every pixel's colour number from its place, every colour different:
    // a wrong tile or nibble order shows.
    [[nodiscard]] static SyntheticIcon pattern();

    [[nodiscard]] std::string tiles() const;    // 288 bytes
    [[nodiscard]] std::string palette() const;  // 32 bytes
    // Red, green, blue, alpha of each pixel; 0, 0, 0, 0 where transparent.
    [[nodiscard]] std::array<std::uint8_t, kSide * kSide * 4> rgba() const;
};

// 15-bit colour of 5-bit red, green, blue.
[[nodiscard]] constexpr std::uint16_t rgb15(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<std::uint16_t>(red | green << 5 | blue << 10);
}

// The games' LZ77 stream of the bytes: copies of 3 bytes or more where
// the bytes before hold them, padded to a multiple of four as the games'
// own compressor does.
[[nodiscard]] std::string compressLz77(std::string_view bytes);

}  // namespace velmora::test
