#pragma once
// Reading UTF-8 text that may be broken.

#include <string>
#include <string_view>

namespace velmora {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The characters of UTF-8 text. Never fails: each maximal part of an
// invalid sequence (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a value above U+10FFFF) becomes one
// U+FFFD, as Unicode recommends, and reading goes on after it.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);

// The characters as UTF-8; a value that no character has (a surrogate,
// above U+10FFFF) is written as U+FFFD.
[[nodiscard]] std::string encodeUtf8(std::u32string_view characters);

// The text with each invalid part replaced as decodeUtf8 does: always
// valid UTF-8, and unchanged when it was valid.
[[nodiscard]] std::string validUtf8(std::string_view text);

}  // namespace velmora
