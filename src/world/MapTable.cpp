/*
 * Finds the table of map groups among the pointer targets the census reports and lists every map
 * header it leads to. findMapTable keeps the candidate with the most references whose first group
 * begins with a valid header. groupTables then reads group pointers until an entry fails. mapsOf
 * reads each group's headers up to the next group start or the group table, using a sorted copy of
 * all starts. isMapHeader is the shape test everything else relies on: aligned pointers to a
 * layout with bounded dimensions and to an events block whose pointers agree with their counts.
 */
#include "world/MapTable.h"

#include <algorithm>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

constexpr std::uint32_t kHeaderSize = 0x1C;
constexpr std::uint32_t kLayoutSize = 0x18;
constexpr std::uint32_t kEventsSize = 0x14;
constexpr std::int32_t kMaxMapSide = 0x800;
constexpr int kMaxEntries = 255;  // groups of the table, maps of a group: one byte each in the game

// A pointer that is either NULL or leads inside the file.
bool isNullOrPointer(std::string_view rom, std::uint64_t at)
{
    // A zero word counts as NULL; any other value must resolve inside the file.
    return readLe32(rom, at) == 0 || pointerAt(rom, at).has_value();
}

std::optional<std::uint32_t> alignedPointerAt(std::string_view rom, std::uint64_t at)
{
    const auto target = pointerAt(rom, at);
    if (!target || *target % 4 != 0) return std::nullopt;
    return target;
}

bool isLayout(std::string_view rom, std::uint32_t at)
{
    if (at + kLayoutSize > rom.size()) return false;
    // Read as signed so a huge stored value turns negative and fails the `> 0` test, leaving sides
    // in 1..0x800.
    const auto width = static_cast<std::int32_t>(readLe32(rom, at));
    const auto height = static_cast<std::int32_t>(readLe32(rom, at + 4));
    return width > 0 && height > 0 && width <= kMaxMapSide && height <= kMaxMapSide && pointerAt(rom, at + 8)
           && pointerAt(rom, at + 12) && pointerAt(rom, at + 16) && pointerAt(rom, at + 20);
}

// Four counts (people, warps, coordinate and background events), then a
// pointer to each kind: NULL only where its count is 0.
bool isEvents(std::string_view rom, std::uint32_t at)
{
    if (at + kEventsSize > rom.size()) return false;
    for (int kind = 0; kind < 4; ++kind) {
        const std::uint64_t pointer = at + 4 + 4 * static_cast<std::uint64_t>(kind);
        // Count byte `kind` pairs with the pointer at 4 + 4 * kind: kind 2 checks byte +2 against
        // the pointer at +12.
        const bool empty = rom[at + static_cast<std::uint32_t>(kind)] == '\0';
        if (!(empty ? isNullOrPointer(rom, pointer) : pointerAt(rom, pointer).has_value())) return false;
    }
    return true;
}

// The headers a group table lists, from `at` up to `end`.
std::vector<std::uint32_t> groupHeaders(std::string_view rom, std::uint32_t at, std::uint32_t end)
{
    std::vector<std::uint32_t> headers;
    // Ends at the group's bound, at 255 headers, or at the first entry that is not an aligned
    // pointer to a valid header.
    for (std::uint32_t entry = at; entry < end && headers.size() < kMaxEntries; entry += 4) {
        const auto header = alignedPointerAt(rom, entry);
        if (!header || !isMapHeader(rom, *header)) break;
        headers.push_back(*header);
    }
    return headers;
}

// The groups of the table at `at`: each entry a table whose first entry is
// a map header.
std::vector<std::uint32_t> groupTables(std::string_view rom, std::uint32_t at)
{
    std::vector<std::uint32_t> groups;
    // Nothing but the 255 cap and the first failing entry bounds the scan.
    for (std::uint32_t entry = at; groups.size() < kMaxEntries; entry += 4) {
        const auto group = alignedPointerAt(rom, entry);
        if (!group) break;
        const auto first = alignedPointerAt(rom, *group);
        if (!first || !isMapHeader(rom, *first)) break;
        groups.push_back(*group);
    }
    return groups;
}

MapHeaderInfo headerInfo(std::string_view rom, std::uint32_t header, int group, int number)
{
    MapHeaderInfo info;
    // Group and number fit one byte because both lists are capped at 255 entries.
    info.group = static_cast<std::uint8_t>(group);
    info.number = static_cast<std::uint8_t>(number);
    info.offset = header;
    // These stay empty when the pointer does not resolve, so a NULL map-script pointer gives no
    // `scripts`.
    info.events = pointerAt(rom, header + 4);
    info.scripts = pointerAt(rom, header + 8);
    info.section = static_cast<std::uint8_t>(rom[header + 0x14]);
    return info;
}

// A group ends where another group's table, or the table of groups, starts.
std::uint32_t groupEnd(const std::vector<std::uint32_t>& starts, std::uint32_t group, std::uint32_t table)
{
    // The group table bounds only groups that start before it; a group after it gets no bound from
    // the table.
    std::uint32_t end = group < table ? table : UINT32_MAX;
    // Takes the first start strictly above this group: starts {0x100, 0x180}, group 0x100, table
    // 0x300 give end 0x180.
    const auto next = std::upper_bound(starts.begin(), starts.end(), group);
    if (next != starts.end()) end = std::min(end, *next);
    return end;
}

std::vector<MapHeaderInfo> mapsOf(std::string_view rom, std::uint32_t table, const std::vector<std::uint32_t>& groups)
{
    std::vector<std::uint32_t> starts = groups;
    // Sorted for upper_bound, while `groups` keeps table order, which supplies each map's group
    // number.
    std::sort(starts.begin(), starts.end());
    std::vector<MapHeaderInfo> maps;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const auto headers = groupHeaders(rom, groups[group], groupEnd(starts, groups[group], table));
        for (std::size_t number = 0; number < headers.size(); ++number)
            maps.push_back(headerInfo(rom, headers[number], static_cast<int>(group), static_cast<int>(number)));
    }
    return maps;
}

}  // namespace

bool isMapHeader(std::string_view rom, std::uint32_t offset)
{
    if (offset % 4 != 0 || offset + kHeaderSize > rom.size()) return false;
    const auto layout = alignedPointerAt(rom, offset);
    const auto events = alignedPointerAt(rom, offset + 4);
    return layout && events && isLayout(rom, *layout) && isEvents(rom, *events) && isNullOrPointer(rom, offset + 8)
           && isNullOrPointer(rom, offset + 12);
}

std::optional<MapTable> findMapTable(std::string_view rom, const PointerCensus& census)
{
    std::optional<MapTable> best;
    census.forEachTarget([&](const PointerCensus::Target& target) {
        // A candidate replaces the current best only with strictly more references, so on a tie
        // the earlier target stays.
        if (best && target.references.size() <= best->references.size()) return;
        const auto group = alignedPointerAt(rom, target.offset);
        const auto first = group ? alignedPointerAt(rom, *group) : std::nullopt;
        if (!first || !isMapHeader(rom, *first)) return;
        const std::vector<std::uint32_t> groups = groupTables(rom, target.offset);
        best = MapTable{target.offset, {target.references.begin(), target.references.end()},
                        static_cast<int>(groups.size()), mapsOf(rom, target.offset, groups)};
    });
    return best;
}

}  // namespace velmora
