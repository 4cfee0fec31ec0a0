#include "marts/MartFinder.h"

#include <algorithm>
#include <map>
#include <utility>

#include "items/ItemRecord.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// No mart of any game sells this many; a longer run of item numbers is no
// list.
constexpr std::size_t kMaxListItems = 1024;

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
    for (std::uint64_t at = offset; at + 2 <= rom.size() && items.size() <= kMaxListItems; at += 2) {
        const std::uint16_t item = readLe16(rom, at);
        if (item == 0) return items;
        items.push_back(item);
    }
    return std::nullopt;
}

void addReference(std::vector<std::uint64_t>& references, std::uint64_t reference)
{
    const auto at = std::lower_bound(references.begin(), references.end(), reference);
    if (at == references.end() || *at != reference) references.insert(at, reference);
}

// What the scan found at one offset: the commands naming it, and whether
// the bytes there pass as a list no map needs to vouch for.
struct Candidate {
    MartList list;
    bool passes = false;
};

void addReachedLists(std::string_view rom, const MapFindings& maps, std::map<std::uint32_t, Candidate>& candidates)
{
    for (const ReachedList& reached : maps.lists) {
        Candidate& candidate = candidates[reached.offset];
        if (!candidate.passes) {
            auto items = anyListAt(rom, reached.offset);
            if (!items) continue;
            candidate.list.offset = reached.offset;
            candidate.list.items = std::move(*items);
            candidate.passes = true;
        }
        candidate.list.reached = true;
        candidate.list.places = reached.places;
        for (const std::uint32_t command : reached.commands) {
            addReference(candidate.list.references, command + 1);
            addReference(candidate.list.reachedReferences, command + 1);
        }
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

std::optional<std::vector<std::uint16_t>> martListAt(std::string_view rom, std::uint64_t offset,
                                                     const UsedItems& used)
{
    if (offset % 2 != 0) return std::nullopt;
    std::vector<std::uint16_t> items;
    for (std::uint64_t at = offset; at + 2 <= rom.size() && items.size() <= kMaxListItems; at += 2) {
        const std::uint16_t item = readLe16(rom, at);
        if (item == 0) {
            if (items.empty()) return std::nullopt;
            return items;
        }
        if (!used.contains(item)) return std::nullopt;
        items.push_back(item);
    }
    return std::nullopt;
}

std::vector<MartList> findMartLists(std::string_view rom, const ItemTable& table, const MapFindings* maps,
                                    std::vector<std::uint64_t>* named)
{
    return findMartLists(rom, table, PointerCensus(rom, kPokemartCommand), maps, named);
}

std::vector<MartList> findMartLists(std::string_view rom, const ItemTable& table, const PointerCensus& census,
                                    const MapFindings* maps, std::vector<std::uint64_t>* named)
{
    const UsedItems used(rom, table);
    std::map<std::uint32_t, Candidate> candidates;  // by offset
    for (const std::uint64_t command : census.commands()) {
        const auto target = romOffsetOf(readLe32(rom, command + 1), rom.size());
        if (!target || !startsScriptCommand(rom, command + 5)) continue;
        auto [entry, added] = candidates.try_emplace(*target);
        Candidate& candidate = entry->second;
        if (added)
            if (auto items = martListAt(rom, *target, used)) {
                candidate.list.offset = *target;
                candidate.list.items = std::move(*items);
                candidate.passes = true;
            }
        candidate.list.references.push_back(command + 1);
    }
    if (maps != nullptr) addReachedLists(rom, *maps, candidates);
    if (named != nullptr)
        for (const auto& [offset, candidate] : candidates) named->push_back(offset);
    std::vector<MartList> result;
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
