#include "marts/Towns.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "rom/HexText.h"
#include "rom/IniFile.h"

namespace velmora {
namespace {

// How far before its list a game's `pokemart` command lies: the rest of
// the clerk's script (a message box, release, end) and the alignment.
constexpr std::uint64_t kScriptReach = 32;

using Lists = std::vector<MartList>;

std::size_t listAt(const Lists& lists, std::uint64_t offset)
{
    const auto found = std::lower_bound(lists.begin(), lists.end(), offset,
                                        [](const MartList& list, std::uint64_t at) { return list.offset < at; });
    return found != lists.end() && found->offset == offset ? static_cast<std::size_t>(found - lists.begin())
                                                           : lists.size();
}

// The list named by the last command in the few bytes before `offset`.
std::size_t listNamedJustBefore(const Lists& lists, std::uint64_t offset)
{
    std::size_t best = lists.size();
    std::uint64_t bestReference = 0;
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (const std::uint64_t reference : lists[i].references)
            if (reference < offset && reference + kScriptReach >= offset && reference >= bestReference) {
                best = i;
                bestReference = reference;
            }
    return best;
}

std::optional<std::vector<std::uint16_t>> itemsOf(std::string_view text)
{
    std::vector<std::uint16_t> items;
    while (!text.empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        std::uint16_t item = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + comma, item);
        if (error != std::errc() || end != text.data() + comma) return std::nullopt;
        items.push_back(item);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    if (items.empty()) return std::nullopt;
    return items;
}

std::size_t firstUntiedSelling(const Lists& lists, const std::vector<bool>& tied, std::string_view itemsText)
{
    const auto items = itemsOf(itemsText);
    for (std::size_t i = 0; items && i < lists.size(); ++i)
        if (!tied[i] && lists[i].items == *items) return i;
    return lists.size();
}

}  // namespace

TownsOfRom tieTowns(const TownSource& source, const std::vector<MartList>& lists)
{
    TownsOfRom result;
    std::vector<bool> tied(lists.size(), false);
    for (int n = 1; n <= source.count; ++n) {
        Town town{source.data.cityName(source.family, n), std::string(kIniError), n, {}, {}};
        if (!source.section.empty()) town.martOffset = source.data.shopOffset(source.section, n);
        const auto listed = martOffsetOf(town.martOffset);
        std::size_t list = lists.size();
        if (listed) {
            list = listAt(lists, *listed);
            if (list == lists.size()) {
                list = listNamedJustBefore(lists, *listed);
                (list == lists.size() ? result.findings.unused : result.findings.moved).push_back(n);
            }
        } else if (town.martOffset == kIniError) {
            const std::string items = source.data.martItems(source.family, n);
            list = firstUntiedSelling(lists, tied, items);
            // A town that sells nothing in the unchanged games has no mart.
            if (items == kIniError && source.section.empty()) town.martOffset = std::string(1, '0');
        }
        if (list != lists.size()) {
            if (listed && lists[list].offset != *listed) town.listedOffset = *listed;
            town.martOffset = std::to_string(lists[list].offset);
            town.references = lists[list].references;
            tied[list] = true;
        }
        result.towns.push_back(std::move(town));
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (tied[i]) continue;
        result.towns.push_back({unlistedMartName(lists[i].offset), std::to_string(lists[i].offset), std::nullopt,
                                lists[i].references, std::nullopt});
        ++result.findings.unlisted;
    }
    return result;
}

std::string unlistedMartName(std::uint64_t offset)
{
    return "Mart at 0x" + hexNumber(offset);
}

std::optional<std::uint64_t> martOffsetOf(const std::string& offsetText)
{
    const auto offset = parseDecimal(offsetText);
    if (!offset || *offset == 0) return std::nullopt;
    return *offset;
}

}  // namespace velmora
