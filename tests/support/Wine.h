#pragma once
// Running Windows programs of the cross build under Wine from a native test.

#include <filesystem>
#include <string>

namespace velmora::test {

// The name of a Unix path for a program under Wine, whose drive Z: is the
// root folder.
[[nodiscard]] std::string windowsName(const std::filesystem::path& path);

// Wine itself: VELMORA_WINE, else /usr/bin/wine. Also quiets Wine's own
// messages and makes the locale UTF-8, through which Wine turns Unix names
// and arguments into Windows ones.
[[nodiscard]] std::string prepareWine();

}  // namespace velmora::test
