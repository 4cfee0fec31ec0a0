#pragma once
// The placeholders that stand for frequent control-code sequences in
// display text ("[PLAYER]" for FD 01, "[RED]" for FC 01 06, ...).
//
// The decoder first spells every byte and then shows the placeholders; the
// encoder first turns the placeholders back into their spelling and then
// reads the characters. Both go through the list in its order, each entry
// over the whole text.

#include <span>
#include <string>
#include <string_view>

namespace velmora {

struct Placeholder {
    std::string_view shown;    // "[PLAYER]"
    std::string_view spelled;  // "\\v[&H01]", the bytes' text without the placeholder
    // False for a placeholder that the encoder reads and the decoder never
    // writes, because the byte's own row already shows it.
    bool decoderShows = true;
};

[[nodiscard]] std::span<const Placeholder> placeholders();

// Every occurrence of `found`, scanning left to right without overlaps;
// exact, case-sensitive comparison.
[[nodiscard]] std::string replaceAll(std::string text, std::string_view found,
                                     std::string_view by);

// Decoder: spelled form to placeholder.
[[nodiscard]] std::string showPlaceholders(std::string text);

// Encoder: placeholder to spelled form. Every placeholder starts and ends
// with an ASCII character, so searching the bytes of the UTF-8 text finds
// the same places as searching its characters, even where the text holds
// invalid sequences.
[[nodiscard]] std::string spellPlaceholders(std::string text);

}  // namespace velmora
