#pragma once
// The box in which a game shows an item's description, and whether a text
// fits into it.
//
// The games print a description at once into a fixed window of their bag
// (in FireRed and LeafGreen the TM case and the berry pouch have windows
// of their own), one line per line break, without wrapping: a line wider
// than the window is cut off at its edge and lines below the window's last
// are not seen. So a description may hold as many lines as the window
// shows, each no wider in pixels than the window leaves for the text; the
// width is the sum of the widths of the line's glyphs in the window's font.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "items/GlyphWidths.h"
#include "rom/GameFamily.h"

namespace velmora {

struct DescriptionBox {
    int lines = 0;
    int lineWidth = 0;  // pixels for the glyphs of one line
    const GlyphWidths* glyphs = nullptr;
    int letterSpacing = 0;  // pixels after each glyph (Japanese glyphs only)

    // The pixels one byte of text takes.
    [[nodiscard]] int widthOf(std::uint8_t byte) const { return (*glyphs)[byte] + letterSpacing; }
};

// The window that shows the description of an item in bag pocket `pocket`
// (the value of the item record) of a game of this family; Japanese
// editions draw their own glyphs.
[[nodiscard]] DescriptionBox descriptionBoxOf(GameFamily family, bool japanese, std::uint8_t pocket);

// Where game-encoded text (RawBytes, no end byte) goes past the box.
struct BoxOverflow {
    int line = 0;            // 1 ... : the first line too many, or the first line too wide
    bool tooManyLines = false;
    std::size_t lineStart = 0;  // the line's first byte
    std::size_t fitting = 0;    // how many of its bytes the box shows whole
};

// None when the whole text fits. Each of the bytes FE, FA and FB starts a
// new line. A control code FC and its argument take no room; a placeholder
// FD and its argument (a name, the game's title) take room for its longest
// text.
[[nodiscard]] std::optional<BoxOverflow> overflowOf(const DescriptionBox& box, std::string_view bytes);

}  // namespace velmora
