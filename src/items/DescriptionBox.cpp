#include "items/DescriptionBox.h"

#include <algorithm>

namespace velmora {
namespace {

// The games' windows, in tiles of 8 x 8 pixels; a window shows the lines
// whose glyphs lie wholly inside it.
//
// Ruby and Sapphire: the bag prints the description 4 pixels from the left
// of its box, 14 tiles wide, and blanks each line up to 104 pixels from
// there; it prints three lines of 16 pixels and no more, on every pocket.
// Japanese glyphs are 8 pixels wide.
constexpr int kRubySapphireLines = 3;
constexpr int kRubySapphireWidth = 104;
//
// Emerald: the bag's description window is 14 tiles (112 pixels) wide and
// 6 tiles high; the text starts 3 pixels from its left and 1 from its top,
// lines are 16 pixels apart: three lines of 109 pixels, on every pocket.
// Japanese glyphs are 8 pixels wide.
constexpr int kEmeraldLines = 3;
constexpr int kEmeraldWidth = 112 - 3;
//
// FireRed and LeafGreen, lines 14 pixels apart:
// - the bag: 25 tiles (200 pixels) wide, 6 high, text from the left edge
//   and 3 pixels down: three lines;
// - the TM case (pocket 4): 18 tiles wide, 8 high, text 2 pixels in and 3
//   down: four lines of 142 pixels;
// - the berry pouch (pocket 5): 25 tiles wide, 4 high, text 2 pixels down:
//   two lines.
// Latin glyphs are drawn side by side; Japanese glyphs get the letter
// spacing the window asks for: 2 pixels in the bag and the berry pouch, 1
// in the TM case.
constexpr std::uint8_t kTmCasePocket = 4;
constexpr std::uint8_t kBerryPouchPocket = 5;

struct GlyphSpacing {
    const GlyphWidths* glyphs;
    int japaneseSpacing;
};

DescriptionBox boxOf(int lines, int width, const GlyphSpacing& latin, const GlyphSpacing& japanese, bool isJapanese)
{
    const GlyphSpacing& font = isJapanese ? japanese : latin;
    return {lines, width, font.glyphs, isJapanese ? font.japaneseSpacing : 0};
}

const GlyphWidths& fixedWidth8()
{
    static const GlyphWidths widths = [] {
        GlyphWidths all{};
        all.fill(8);
        return all;
    }();
    return widths;
}

DescriptionBox fireRedBox(bool japanese, std::uint8_t pocket)
{
    const GlyphSpacing latin{&fireRedGlyphWidths(), 0};
    if (pocket == kTmCasePocket) return boxOf(4, 144 - 2, latin, {&fireRedJapaneseGlyphWidths(), 1}, japanese);
    const GlyphSpacing kana{&fireRedJapaneseGlyphWidths(), 2};
    if (pocket == kBerryPouchPocket) return boxOf(2, 200, latin, kana, japanese);
    return boxOf(3, 200, latin, kana, japanese);
}

// A placeholder stands for a name or a title of at most this many
// characters ("LEAFGREEN").
constexpr int kPlaceholderCharacters = 9;
constexpr std::uint8_t kFirstLetter = 0xBB;  // "A" ... "z"
constexpr std::uint8_t kLastLetter = 0xEE;

int placeholderWidth(const DescriptionBox& box)
{
    int widest = 0;
    for (int byte = kFirstLetter; byte <= kLastLetter; ++byte)
        widest = std::max(widest, box.widthOf(static_cast<std::uint8_t>(byte)));
    return kPlaceholderCharacters * widest;
}

bool isLineBreak(std::uint8_t byte)
{
    return byte == 0xFE || byte == 0xFA || byte == 0xFB;
}

constexpr std::uint8_t kControlCode = 0xFC;
constexpr std::uint8_t kPlaceholder = 0xFD;

}  // namespace

DescriptionBox descriptionBoxOf(GameFamily family, bool japanese, std::uint8_t pocket)
{
    switch (family) {
    case GameFamily::RG: return fireRedBox(japanese, pocket);
    case GameFamily::E:
        return boxOf(kEmeraldLines, kEmeraldWidth, {&emeraldGlyphWidths(), 0}, {&fixedWidth8(), 0}, japanese);
    case GameFamily::RS:
    case GameFamily::None: break;
    }
    return boxOf(kRubySapphireLines, kRubySapphireWidth, {&rubySapphireGlyphWidths(), 0}, {&fixedWidth8(), 0},
                 japanese);
}

std::optional<BoxOverflow> overflowOf(const DescriptionBox& box, std::string_view bytes)
{
    int line = 1;
    std::size_t lineStart = 0;
    int width = 0;
    std::optional<std::size_t> cut;  // the first byte of this line the box cuts off
    const auto widen = [&](std::size_t at, int by) {
        width += by;
        if (!cut && width > box.lineWidth) cut = at;
    };
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (isLineBreak(byte)) {
            if (cut) break;
            if (++line > box.lines) return BoxOverflow{line, true, at + 1, 0};
            lineStart = at + 1;
            width = 0;
        } else if (byte == kControlCode) {
            ++at;
        } else if (byte == kPlaceholder) {
            widen(at, placeholderWidth(box));
            ++at;
        } else {
            widen(at, box.widthOf(byte));
        }
    }
    if (!cut) return std::nullopt;
    return BoxOverflow{line, false, lineStart, *cut - lineStart};
}

}  // namespace velmora
