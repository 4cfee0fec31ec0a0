#include "marts/Towns.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "rom/HexText.h"
#include "rom/IniFile.h"
#include "strings/StringTable.h"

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

// Every pointer that names a list, in file order, with its list.
class References {
public:
    explicit References(const Lists& lists)
    {
        for (std::size_t i = 0; i < lists.size(); ++i)
            for (const std::uint64_t reference : lists[i].references) byPlace_.emplace_back(reference, i);
        std::sort(byPlace_.begin(), byPlace_.end());
    }

    // The list named by the last command in the few bytes before `offset`.
    [[nodiscard]] std::optional<std::size_t> namedJustBefore(std::uint64_t offset) const
    {
        auto after = std::lower_bound(byPlace_.begin(), byPlace_.end(), std::make_pair(offset, std::size_t{0}));
        if (after == byPlace_.begin()) return std::nullopt;
        const auto& [reference, list] = *std::prev(after);
        if (reference + kScriptReach < offset) return std::nullopt;
        return list;
    }

private:
    std::vector<std::pair<std::uint64_t, std::size_t>> byPlace_;
};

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

struct ClerkListing {
    Clerk clerk;
    std::size_t k = 1;  // which of the lists the clerk's script names
};

// "GROUP.NUMBER,LOCALID,K"
std::optional<ClerkListing> clerkOf(std::string_view text)
{
    unsigned group = 0, number = 0, localId = 0, k = 0;
    const char* const end = text.data() + text.size();
    const auto field = [&](const char* from, unsigned& value, char separator) -> const char* {
        if (from == nullptr) return nullptr;
        const auto [next, error] = std::from_chars(from, end, value);
        if (error != std::errc() || value > 255) return nullptr;
        if (separator == '\0') return next == end ? next : nullptr;
        return next != end && *next == separator ? next + 1 : nullptr;
    };
    const char* at = field(text.data(), group, '.');
    at = field(at, number, ',');
    at = field(at, localId, ',');
    if (field(at, k, '\0') == nullptr || k == 0) return std::nullopt;
    return ClerkListing{{static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(number),
                         static_cast<std::uint8_t>(localId)},
                        k};
}

// The list the town's clerk sells from, where the maps say: the K-th list
// the keyed person's script names. When that person sells nothing (a hack
// put another person before the clerk, so the clerk's local id moved), the
// only person of that map who sells K lists, or the one of them whose K-th
// list sells the town's items in the unchanged games.
std::size_t clerksList(const TownSource& source, int town, const Lists& lists)
{
    if (source.clerks == nullptr) return lists.size();
    const auto listing = clerkOf(source.data.clerk(source.family, town));
    if (!listing) return lists.size();
    const std::size_t k = listing->k;
    if (const auto found = source.clerks->find(listing->clerk); found != source.clerks->end())
        return found->second.size() >= k ? listAt(lists, found->second[k - 1]) : lists.size();
    std::vector<std::size_t> sellers;
    for (const auto& [clerk, sold] : *source.clerks)
        if (clerk.group == listing->clerk.group && clerk.number == listing->clerk.number && sold.size() >= k)
            sellers.push_back(listAt(lists, sold[k - 1]));
    if (sellers.size() == 1) return sellers.front();
    const auto items = itemsOf(source.data.martItems(source.family, town));
    const auto selling = [&](std::size_t list) { return items && list < lists.size() && lists[list].items == *items; };
    if (std::count_if(sellers.begin(), sellers.end(), selling) != 1) return lists.size();
    return *std::find_if(sellers.begin(), sellers.end(), selling);
}

std::optional<std::uint8_t> sectionOf(const MartList& list)
{
    if (list.places.empty()) return std::nullopt;
    return list.places.front().section;
}

std::optional<std::uint8_t> listedSectionOf(const TownSource& source, int town)
{
    const auto section = parseDecimal(source.data.mapSection(source.family, town));
    if (!section || *section > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(*section);
}

// Ties the towns in two rounds: every town its clerk names first, then the
// others by the data files, each to a list no town took yet, so that a list
// that moved onto another town's old offset is never taken twice.
class TownTier {
public:
    TownTier(const TownSource& source, const Lists& lists)
        : source_(source), lists_(lists), references_(lists), tied_(lists.size(), false)
    {
    }

    std::vector<Town> tieAll(TownFindings& findings)
    {
        std::vector<Town> towns;
        std::vector<std::size_t> chosen;
        for (int n = 1; n <= source_.count; ++n) {
            towns.push_back({source_.data.cityName(source_.family, n), std::string(kIniError), n, {}, {}, false,
                             std::nullopt, listedSectionOf(source_, n)});
            if (!source_.section.empty()) towns.back().martOffset = source_.data.shopOffset(source_.section, n);
            chosen.push_back(clerksList(source_, n, lists_));
            if (chosen.back() != lists_.size()) tied_[chosen.back()] = true;
        }
        for (std::size_t t = 0; t < towns.size(); ++t) {
            const auto listed = martOffsetOf(towns[t].martOffset);
            if (chosen[t] == lists_.size()) chosen[t] = byDataFiles(towns[t], listed);
            if (listed && chosen[t] == lists_.size()) {
                findings.unused.push_back(*towns[t].number);
                // Another town sells from the list there: this one shows none.
                if (listAt(lists_, *listed) != lists_.size()) towns[t].martOffset = std::string(kIniError);
            }
            if (chosen[t] != lists_.size()) sellFrom(towns[t], chosen[t], listed, findings);
        }
        return towns;
    }

    [[nodiscard]] bool tied(std::size_t list) const { return tied_[list]; }

private:
    std::size_t untied(std::size_t list) const { return list < lists_.size() && !tied_[list] ? list : lists_.size(); }

    std::size_t byDataFiles(Town& town, std::optional<std::uint64_t> listed)
    {
        if (listed) {
            const std::size_t list = untied(listAt(lists_, *listed));
            if (list != lists_.size()) return list;
            return untied(references_.namedJustBefore(*listed).value_or(lists_.size()));
        }
        if (town.martOffset != kIniError) return lists_.size();
        const std::string items = source_.data.martItems(source_.family, *town.number);
        // A town that sells nothing in the unchanged games has no mart.
        if (items == kIniError && source_.section.empty()) town.martOffset = std::string(1, '0');
        return firstUntiedSelling(lists_, tied_, items);
    }

    void sellFrom(Town& town, std::size_t list, std::optional<std::uint64_t> listed, TownFindings& findings)
    {
        const MartList& sold = lists_[list];
        if (listed && sold.offset != *listed) {
            town.listedOffset = *listed;
            findings.moved.push_back(*town.number);
        }
        town.martOffset = std::to_string(sold.offset);
        town.references = sold.references;
        town.stale = source_.clerks != nullptr && !sold.reached;
        town.section = sectionOf(sold);
        tied_[list] = true;
    }

    const TownSource& source_;
    const Lists& lists_;
    References references_;
    std::vector<bool> tied_;
};

// The towns of the first list sold in each section, so that a further list
// of a section stands under the towns of that section.
std::vector<std::size_t> untiedInTownOrder(const Lists& lists, const TownTier& tier, const std::vector<Town>& towns)
{
    std::vector<int> rankOfSection(256, static_cast<int>(towns.size()));
    for (std::size_t t = 0; t < towns.size(); ++t) {
        const auto offset = martOffsetOf(towns[t].martOffset);
        const std::size_t list = offset ? listAt(lists, *offset) : lists.size();
        if (list == lists.size()) continue;
        for (const MartPlace& place : lists[list].places)
            rankOfSection[place.section] = std::min(rankOfSection[place.section], static_cast<int>(t));
    }
    const auto rankOf = [&](const MartList& list) {
        if (!list.reached) return static_cast<int>(towns.size()) + 1;
        return list.places.empty() ? static_cast<int>(towns.size()) : rankOfSection[list.places.front().section];
    };
    std::vector<std::size_t> untied;
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (!tier.tied(i)) untied.push_back(i);
    std::stable_sort(untied.begin(), untied.end(),
                     [&](std::size_t a, std::size_t b) { return rankOf(lists[a]) < rankOf(lists[b]); });
    return untied;
}

}  // namespace

TownsOfRom tieTowns(const TownSource& source, const std::vector<MartList>& lists)
{
    TownsOfRom result;
    TownTier tier(source, lists);
    result.towns = tier.tieAll(result.findings);
    for (const std::size_t i : untiedInTownOrder(lists, tier, result.towns)) {
        const MartList& list = lists[i];
        const bool stale = source.clerks != nullptr && !list.reached;
        result.towns.push_back({unlistedMartName(list, source.clerks != nullptr), std::to_string(list.offset),
                                std::nullopt, list.references, std::nullopt, stale, sectionOf(list), std::nullopt});
        ++result.findings.unlisted;
        if (stale) ++result.findings.stale;
    }
    return result;
}

std::string unlistedMartName(std::uint64_t offset)
{
    return "Mart at " + hexAndDecimal(offset);
}

std::string placeName(const MartPlace& place)
{
    const std::string map =
        place.sectionName ? *place.sectionName
                          : formatUiString(1512, {std::to_string(place.group), std::to_string(place.number)});
    const MapEvent& event = place.event;
    const std::string x = std::to_string(event.x);
    const std::string y = std::to_string(event.y);
    switch (event.kind) {
    case MapEventKind::Person: return formatUiString(1508, {map, std::to_string(event.localId), x, y});
    case MapEventKind::Coordinate: return formatUiString(1509, {map, x, y});
    case MapEventKind::Background: return formatUiString(1510, {map, x, y});
    case MapEventKind::MapScript: return formatUiString(1511, {map, std::to_string(event.scriptType)});
    }
    return map;
}

std::string unlistedMartName(const MartList& list, bool mapsKnown)
{
    if (!list.places.empty()) return placeName(list.places.front());
    if (mapsKnown && !list.reached) return formatUiString(1513, {hexAndDecimal(list.offset)});
    return unlistedMartName(list.offset);
}

std::optional<std::uint64_t> martOffsetOf(const std::string& offsetText)
{
    const auto offset = parseDecimal(offsetText);
    if (!offset || *offset == 0) return std::nullopt;
    return *offset;
}

}  // namespace velmora
