#pragma once
// What the version file of the update server means.
//
// Versions are dotted decimal numbers ("6.5.2"). They are compared part by
// part as numbers, so 6.10.0 is newer than 6.5.2 and 6.5 equals 6.5.0. A
// text that is not of that form is compared character by character, a text
// that is a leading part of the other being the smaller. White space round
// a text never counts.

#include <string_view>

namespace velmora {

// The server switches the update off with exactly "no" (lower case), white
// space round it aside. "No" and "NO" are ordinary version texts.
[[nodiscard]] bool isUpdateDisabledText(std::string_view serverText);

// Below 0 when a is older than b, 0 when they are the same version, above
// 0 when a is newer.
[[nodiscard]] int compareVersionTexts(std::string_view a, std::string_view b);

// Whether the server's version is newer than the program's own.
[[nodiscard]] bool offersUpdate(std::string_view serverText, std::string_view ownText);

}  // namespace velmora
