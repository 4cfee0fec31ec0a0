/*
 * Builds one tab-joined, line-feed-ended record from the given fields.
 */
#include "cli/TabSeparated.h"

namespace velmora::cli {

std::string tabSeparatedLine(std::initializer_list<std::string_view> fields)
{
    std::string line;
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) line += '\t';
        first = false;
        // The cast to unsigned char keeps UTF-8 bytes 0x80 and up, negative as plain char, from
        // becoming spaces.
        for (const char c : field) line += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? ' ' : c;
    }
    return line + '\n';
}

}  // namespace velmora::cli
