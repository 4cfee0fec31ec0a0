#pragma once
// How wide the games draw each byte of a description, in pixels: the
// glyph widths of the font the bag windows print descriptions in.

#include <array>
#include <cstdint>

namespace velmora {

using GlyphWidths = std::array<std::uint8_t, 256>;

// Ruby and Sapphire: the menu font of the bag. Its widths differ in a few
// rarely used glyphs between the English first edition, the later English
// revisions and the German editions; each glyph counts as wide as the
// widest of them, so that a text that fits fits in every edition.
[[nodiscard]] const GlyphWidths& rubySapphireGlyphWidths();
// FireRed and LeafGreen: the normal font, its Latin glyphs and the
// Japanese glyphs that the Japanese editions draw.
[[nodiscard]] const GlyphWidths& fireRedGlyphWidths();
[[nodiscard]] const GlyphWidths& fireRedJapaneseGlyphWidths();
// Emerald: the normal font's Latin glyphs.
[[nodiscard]] const GlyphWidths& emeraldGlyphWidths();

}  // namespace velmora
