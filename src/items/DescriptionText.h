#pragma once
// A description as the user types it, checked and encoded for the game.
//
// The text is encoded in the edition's character set. Every line break is
// written as FE, the byte the games' own descriptions use: the bag prints
// a description at once, and the other break bytes (FA, FB) make the game
// wait for a button press before it goes on, so the rest would never show.
// An empty line is FE FE.
//
// Refused, before anything is written: an empty text (nothing but spaces
// and line breaks), characters the game cannot store (they would be
// written as blanks, or a line feed as the end of the text; in a Japanese
// edition also those whose byte shows another character there), and a
// text the game's description box cannot show whole (see
// DescriptionBox.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "items/DescriptionBox.h"
#include "rom/HexText.h"

namespace velmora {

enum class DescriptionRefusalKind {
    Empty,
    Unstorable,      // `characters`
    HoldsEndByte,    // [&HFF]: the game would end the text there
    TooManyLines,    // more than `lines`
    LineTooWide,     // `line` of the box's `width` pixels shows only `fitting`
    NoFreeSpace,     // `bytesNeeded` bytes would grow the file beyond 32 MiB
    OffsetChangedToo,  // a new text and a new description offset in one save
};

struct DescriptionRefusal {
    DescriptionRefusalKind kind = DescriptionRefusalKind::Empty;
    std::u32string characters{};
    int lines = 0;
    int line = 0;
    std::string fitting{};  // display text of the part of the line the box shows
    std::size_t bytesNeeded = 0;
};

// Line feeds not preceded by a carriage return become CR LF, the line
// break of display text: the window and the command line hand in lines
// separated by line feeds.
[[nodiscard]] std::string withDisplayLineBreaks(std::string_view text);

// The line breaks of display text (CR LF) as line feeds, for showing.
[[nodiscard]] std::string withLineFeeds(std::string_view text);

// Each escape \n (a backslash and "n") as a line feed: how a description
// is written on one line, as velmora-cli takes it. The games' texts hold
// no backslash but in the control-code forms "\c" and "\v".
[[nodiscard]] std::string withEscapedLineFeedsRead(std::string_view text);

// The game-encoded bytes of a description typed as display text (lines
// separated by CR LF or LF), without its end byte; or why it is refused.
// `japanese` selects the Japanese edition's character set.
[[nodiscard]] std::variant<RawBytes, DescriptionRefusal> encodeDescription(std::string_view text, bool japanese,
                                                                          const DescriptionBox& box);

}  // namespace velmora
