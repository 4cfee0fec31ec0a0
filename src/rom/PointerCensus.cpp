#include "rom/PointerCensus.h"

#include <algorithm>

#include "rom/GbaPointer.h"

namespace velmora {

PointerCensus::PointerCensus(std::string_view rom)
{
    for (std::uint64_t at = 0; at + 4 <= rom.size(); at += 4) {
        if (rom[at + 3] != '\x08' && rom[at + 3] != '\x09') continue;
        const auto target = romOffsetOf(readLe32(rom, at), rom.size());
        if (target && *target % 4 == 0) words_.push_back({*target, static_cast<std::uint32_t>(at)});
    }
    std::sort(words_.begin(), words_.end(),
              [](const Word& a, const Word& b) { return a.target != b.target ? a.target < b.target : a.at < b.at; });
}

std::vector<std::uint32_t> PointerCensus::referencesTo(std::uint32_t offset) const
{
    const auto first = std::lower_bound(words_.begin(), words_.end(), offset,
                                        [](const Word& word, std::uint32_t target) { return word.target < target; });
    std::vector<std::uint32_t> references;
    for (auto word = first; word != words_.end() && word->target == offset; ++word) references.push_back(word->at);
    return references;
}

}  // namespace velmora
