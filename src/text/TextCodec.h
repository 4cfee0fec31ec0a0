#pragma once
// The game text codec: the games' one-byte character encoding to display
// text (UTF-8, every character in U+0000-U+00FF, line breaks CR LF) and
// back. Neither routine fails on any input, keeps state between calls or
// touches anything but its arguments.

#include <cstdint>
#include <string>
#include <string_view>

#include "rom/HexText.h"

namespace velmora {

// Game-encoded bytes (RawBytes, no end byte) to display text. `japanese`
// 0 selects the Western character set, any other value the Japanese one.
// Control codes and bytes without a row are shown in the bracketed forms
// that encodeText reads back ("\c[&H01]", "[&H0A]", "[PLAYER]", ...).
[[nodiscard]] std::string decodeText(std::string_view rawBytes, std::int16_t japanese);

// Display text as the user types it (UTF-8) to game-encoded bytes, with no
// end byte. Always writes the Western character set; `japanese` -1 only
// changes how line breaks are written. A character the games cannot show,
// a character above U+00FF and an invalid UTF-8 sequence become the space
// byte 00.
[[nodiscard]] HexBytes encodeText(std::string_view utf8Text, std::int16_t japanese);

// The characters of display text that encodeText cannot write as what they
// are: those it writes as the space byte 00 although they are no space (a
// character the games cannot show, one above U+00FF, U+FFFD for an invalid
// UTF-8 sequence) and a line feed outside a line break, which it writes as
// the end byte FF. With `japanese` non-zero, for a Japanese edition, also
// the single characters and quotation marks whose byte the Japanese set
// shows as something else ("é" is written as 1B, which it shows as "hi").
// Each once, in the order they first stand; empty when the whole text can
// be written.
[[nodiscard]] std::u32string unencodableCharacters(std::string_view utf8Text, std::int16_t japanese = 0);

}  // namespace velmora
