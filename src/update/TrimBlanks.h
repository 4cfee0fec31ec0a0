#pragma once
// Texts from the update server arrive as whole files, often with a line end
// after the text; they are compared and used without the white space round
// them.

#include <string_view>

namespace velmora {

// The text without blanks, tabs and line ends at either end.
[[nodiscard]] std::string_view trimBlanks(std::string_view text);

}  // namespace velmora
