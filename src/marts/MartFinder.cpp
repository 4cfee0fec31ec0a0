#include "marts/MartFinder.h"

#include <algorithm>
#include <map>
#include <utility>

#include "items/ItemRecord.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// Whether the bytes at `at` begin a command that a clerk's script runs
// after the mart: a message box (loadword 0 ... 3 with a text pointer),
// goto or call with a pointer, release, closemessage, end or return. Every
// mart of the real games is followed by a message box; chance bytes 0x86
// in data almost never are.
bool startsScriptCommand(std::string_view rom, std::uint64_t at)
{
    if (at >= rom.size()) return false;
    switch (static_cast<std::uint8_t>(rom[at])) {
    case 0x02: case 0x03: case 0x68: case 0x6C: return true;             // end, return, closemessage, release
    case 0x04: case 0x05: return pointerAt(rom, at + 1).has_value();             // call, goto
    case 0x0F: return at + 1 < rom.size() && static_cast<std::uint8_t>(rom[at + 1]) < 4
                      && pointerAt(rom, at + 2).has_value();                      // loadword
    default: return false;
    }
}

// The items up to the end mark, whatever they are; none when there is no
// end mark within a list's length.
std::optional<std::vector<std::uint16_t>> anyListAt(std::string_view rom, std::uint64_t offset)
{
    std::vector<std::uint16_t> items;
    for (std::uint64_t at = offset; at + 2 <= rom.size() && items.size() <= kMaxMartListItems; at += 2) {
        const std::uint16_t item = readLe16(rom, at);
        if (item == 0) return items;
        items.push_back(item);
    }
    return std::nullopt;
}

// Ascending, each once: sorted once after all were added, however many.
void sortOut(std::vector<std::uint64_t>& references)
{
    std::sort(references.begin(), references.end());
    references.erase(std::unique(references.begin(), references.end()), references.end());
}

// What the scan found at one offset: the commands naming it, and whether
// the bytes there pass as a list no map needs to vouch for.
struct Candidate {
    MartList list;
    bool passes = false;
};

// The lists the maps' scripts reach, counted against the same budget.
void addReachedLists(std::string_view rom, const MapFindings& maps, std::map<std::uint32_t, Candidate>& candidates,
                     const DiscoveryBudget& budget, std::size_t& items)
{
    for (const ReachedList& reached : maps.lists) {
        Candidate& candidate = candidates[reached.offset];
        if (candidates.size() > budget.offsets) throw DiscoveryOverBudget(budget);
        if (!candidate.passes) {
            auto found = anyListAt(rom, reached.offset);
            if (!found) continue;
            items += found->size();
            if (items > budget.items) throw DiscoveryOverBudget(budget);
            candidate.list.offset = reached.offset;
            candidate.list.items = std::move(*found);
            candidate.passes = true;
        }
        candidate.list.reached = true;
        candidate.list.places = reached.places;
        for (const std::uint32_t command : reached.commands) {
            candidate.list.references.push_back(command + 1);
            candidate.list.reachedReferences.push_back(command + 1);
        }
    }
    for (auto& [offset, candidate] : candidates) {
        if (!candidate.list.reached) continue;
        sortOut(candidate.list.references);
        sortOut(candidate.list.reachedReferences);
    }
}

}  // namespace

UsedItems::UsedItems(std::string_view rom, const ItemTable& table)
    : used_(static_cast<std::size_t>(table.count) + 1, false)
{
    const std::size_t index = ItemRecordLayout::forSize(table.recordSize).index;
    for (int item = 1; item <= table.count; ++item) {
        const std::uint64_t at = table.recordOffset(item) + index;
        used_[static_cast<std::size_t>(item)] = at + 2 <= rom.size() && readLe16(rom, at) == item;
    }
}

DiscoveryBudget DiscoveryBudget::forRomSize(std::uint64_t romSize)
{
    // Far above what any game names (some dozens of lists of a few items):
    // an offset for every 256 bytes of the file and an item for every 16,
    // so that what the commands build of them (the JSON of every list and
    // town included) stays a small multiple of the file.
    constexpr std::size_t kFewestOffsets = 4096;
    constexpr std::size_t kFewestItems = 65536;
    return {std::max<std::size_t>(kFewestOffsets, static_cast<std::size_t>(romSize / 256)),
            std::max<std::size_t>(kFewestItems, static_cast<std::size_t>(romSize / 16))};
}

std::optional<std::vector<std::uint16_t>> martListAt(std::string_view rom, std::uint64_t offset,
                                                     const UsedItems& used)
{
    if (offset % 2 != 0) return std::nullopt;
    // The length first, then the items in one allocation.
    std::size_t count = 0;
    for (std::uint64_t at = offset;; at += 2, ++count) {
        if (at + 2 > rom.size() || count > kMaxMartListItems) return std::nullopt;
        const std::uint16_t item = readLe16(rom, at);
        if (item == 0) break;
        if (!used.contains(item)) return std::nullopt;
    }
    if (count == 0) return std::nullopt;
    std::vector<std::uint16_t> items(count);
    for (std::size_t i = 0; i < count; ++i) items[i] = readLe16(rom, offset + 2 * i);
    return items;
}

namespace {

// Every `pokemart` command followed by more script, as (target, pointer),
// sorted: the census's places of the opcode, one sort.
std::vector<std::pair<std::uint32_t, std::uint32_t>> commandsOf(std::string_view rom, const PointerCensus& census)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> commands;
    for (const std::uint64_t command : census.commands()) {
        const auto target = romOffsetOf(readLe32(rom, command + 1), rom.size());
        if (target && startsScriptCommand(rom, command + 5))
            commands.emplace_back(*target, static_cast<std::uint32_t>(command + 1));
    }
    std::sort(commands.begin(), commands.end());
    return commands;
}

}  // namespace

std::vector<MartList> findMartLists(std::string_view rom, const ItemTable& table, const MapFindings* maps,
                                    std::vector<std::uint64_t>* named)
{
    return findMartLists(rom, table, PointerCensus(rom, kPokemartCommand), maps, named);
}

std::vector<MartList> findMartLists(std::string_view rom, const ItemTable& table, const PointerCensus& census,
                                    const MapFindings* maps, std::vector<std::uint64_t>* named)
{
    const DiscoveryBudget budget = DiscoveryBudget::forRomSize(rom.size());
    const UsedItems used(rom, table);
    const auto commands = commandsOf(rom, census);
    std::map<std::uint32_t, Candidate> candidates;  // by offset
    std::size_t items = 0;
    for (std::size_t first = 0; first < commands.size();) {
        const std::uint32_t target = commands[first].first;
        if (candidates.size() >= budget.offsets) throw DiscoveryOverBudget(budget);
        Candidate& candidate = candidates.emplace_hint(candidates.end(), target, Candidate{})->second;
        if (auto found = martListAt(rom, target, used)) {
            items += found->size();
            if (items > budget.items) throw DiscoveryOverBudget(budget);
            candidate.list.offset = target;
            candidate.list.items = std::move(*found);
            candidate.passes = true;
        }
        for (; first < commands.size() && commands[first].first == target; ++first)
            candidate.list.references.push_back(commands[first].second);
    }
    if (maps != nullptr) addReachedLists(rom, *maps, candidates, budget, items);
    if (named != nullptr)
        for (const auto& [offset, candidate] : candidates) named->push_back(offset);
    std::vector<MartList> result;
    result.reserve(candidates.size());
    for (auto& [offset, candidate] : candidates)
        if (candidate.passes) result.push_back(std::move(candidate.list));
    return result;
}

}  // namespace velmora

namespace velmora {

const MartList* findScriptedList(const std::vector<MartList>& lists, std::uint64_t offset)
{
    const auto found = std::lower_bound(lists.begin(), lists.end(), offset,
                                        [](const MartList& list, std::uint64_t at) { return list.offset < at; });
    return found != lists.end() && found->offset == offset ? &*found : nullptr;
}

MartList* findScriptedList(std::vector<MartList>& lists, std::uint64_t offset)
{
    return const_cast<MartList*>(findScriptedList(std::as_const(lists), offset));
}

}  // namespace velmora
