#pragma once
// File names as text. The core keeps text as UTF-8; a std::filesystem::path
// made straight from a std::string takes the bytes in the ANSI code page on
// Windows, which holds few of the characters a name may have. These two
// convert explicitly, the same on every platform.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

[[nodiscard]] std::filesystem::path pathFromUtf8(std::string_view text);
[[nodiscard]] std::string utf8Of(const std::filesystem::path& path);

}  // namespace velmora
