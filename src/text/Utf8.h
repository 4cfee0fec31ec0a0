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

}  // namespace velmora
