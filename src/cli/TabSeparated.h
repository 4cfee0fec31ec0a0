#pragma once
// Lines of tab-separated text, one record per line, for scripts that cut
// them at tabs and line breaks.

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::cli {

// The fields joined by tabs, ended by a line feed. Names come from the ROM
// and the data files and may hold anything, so a tab, a line break or any
// other control character inside a field becomes a space: each line stays
// one record of as many fields as given.
[[nodiscard]] std::string tabSeparatedLine(std::initializer_list<std::string_view> fields);

}  // namespace velmora::cli
