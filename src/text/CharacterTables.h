#pragma once
// The games' two one-byte character sets as display text (UTF-8), one row
// per byte value: the Western set of the English, German, French, Italian
// and Spanish editions and the Japanese set, whose kana are spelled in
// Latin letters (hiragana in lower case, katakana in upper case).
//
// Several bytes share a text (FA and FE, Western 2C and AF, ...); the
// decoder cannot tell them apart. Which byte the encoder writes for such a
// text is decided in WesternEncoding.h.

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {

struct CharacterRow {
    // Empty for a byte without a row (Western set only); such a byte is shown
    // in bracketed hex form.
    std::string_view text;
    // The control codes FC and FD: the byte after them is their argument.
    bool takesArgument = false;

    [[nodiscard]] constexpr bool hasRow() const { return !text.empty(); }
};

using CharacterTable = std::array<CharacterRow, 256>;

[[nodiscard]] const CharacterTable& westernCharacters();
[[nodiscard]] const CharacterTable& japaneseCharacters();

// The Japanese flag of the codec: 0 selects the Western set, any other
// value the Japanese one.
[[nodiscard]] const CharacterTable& charactersFor(std::int16_t japanese);

}  // namespace velmora
