/*
 * Returns the first list in rom.martLists whose bytes hold the whole match, together with the town
 * rows whose martOffset text equals that list's offset written in decimal.
 */
#include "search/MatchedMart.h"

#include <string>

namespace velmora {

std::optional<MatchedMart> martHoldingMatch(const LoadedRom& rom, std::uint64_t offset, std::size_t length)
{
    for (const MartList& list : rom.martLists) {
        if (offset < list.offset || offset + length > list.end()) continue;
        MatchedMart matched{.listOffset = list.offset, .towns = {}};
        const std::string listed = std::to_string(list.offset);
        for (std::size_t row = 0; row < rom.towns.size(); ++row)
            if (rom.towns[row].martOffset == listed) matched.towns.push_back(static_cast<int>(row));
        return matched;
    }
    return std::nullopt;
}

}  // namespace velmora
