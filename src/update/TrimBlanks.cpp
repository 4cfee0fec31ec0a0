/*
 * Cuts white space from both ends and returns a view into the same characters, not a copy.
 */
#include "update/TrimBlanks.h"

namespace velmora {

std::string_view trimBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    // For "  6.5\n": first is 2, last is 4, so the length is 4 - 2 + 1 = 3, giving "6.5".
    return text.substr(first, last - first + 1);
}

}  // namespace velmora
