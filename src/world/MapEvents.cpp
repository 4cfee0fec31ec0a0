/*
 * Turns one map's events block and map-script list into ScriptRoot entries, each tagged with the
 * map index and the event that starts it. addScriptRoots builds a RootAdder over the caller's
 * vector, walks the person, coordinate and background records through forEachRecord, then the map
 * scripts. RootAdder::add is the one place a script pointer is resolved and appended, so an event
 * whose pointer does not resolve adds nothing. eventText turns the event tag into fixed wording.
 */
#include "world/MapEvents.h"

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

constexpr std::uint32_t kPersonSize = 24;
constexpr std::uint32_t kCoordinateSize = 16;
constexpr std::uint32_t kBackgroundSize = 12;
constexpr std::uint8_t kCloneKind = 0xFF;  // FireRed/LeafGreen: a copy of a person of the next map
constexpr std::uint8_t kHiddenItem = 7;
constexpr std::uint8_t kSecretBase = 8;
// Caps the 5-byte entry loop when no zero type byte ends the list: at most 160 bytes are read.
constexpr int kMaxMapScripts = 32;
// Each table entry is 8 bytes, so at most 512 bytes of one table are read.
constexpr int kMaxTableEntries = 64;
constexpr std::uint8_t kOnFrameTable = 2;
constexpr std::uint8_t kOnWarpIntoTable = 4;

// Coordinates are read as signed, so a stored 0xFFFF comes out as -1.
std::int16_t signedAt(std::string_view rom, std::uint64_t at) { return static_cast<std::int16_t>(readLe16(rom, at)); }

class RootAdder {
public:
    RootAdder(std::string_view rom, std::uint32_t map, std::vector<ScriptRoot>& roots)
        : rom_(rom), map_(map), roots_(roots)
    {
    }

    void add(std::uint64_t scriptAt, const MapEvent& event)
    {
        if (const auto script = pointerAt(rom_, scriptAt)) roots_.push_back({*script, map_, event});
    }

    // `count` records of `size` bytes from the pointer at `listAt`.
    template <typename Each>
    void forEachRecord(std::uint64_t listAt, std::uint8_t count, std::uint32_t size, Each each)
    {
        const auto list = pointerAt(rom_, listAt);
        if (!list) return;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Worked in 64 bits so a large count times size cannot wrap: list 0x1000, i 2, size 24
            // gives 0x1030.
            const std::uint64_t record = *list + static_cast<std::uint64_t>(i) * size;
            // Stops at the first record that would run past the file's end; records before it have
            // already been handed to `each`.
            if (record + size > rom_.size()) return;
            each(record);
        }
    }

    void addMapScripts(std::uint32_t at)
    {
        // An entry is a type byte followed by a 4-byte pointer, which is why `at` steps by 5.
        for (int entry = 0; entry < kMaxMapScripts; ++entry, at += 5) {
            if (at + 5 > rom_.size()) return;
            const auto type = static_cast<std::uint8_t>(rom_[at]);
            if (type == 0) return;
            const MapEvent event{MapEventKind::MapScript, 0, type, 0, 0};
            // Types 2 and 4 point at a table of conditional entries rather than at a script, so
            // their pointer is followed once more.
            if (type == kOnFrameTable || type == kOnWarpIntoTable) addScriptTable(at + 1, event);
            else add(at + 1, event);
        }
    }

private:
    // Entries of variable, value and script, ended by a variable of 0.
    void addScriptTable(std::uint64_t tableAt, const MapEvent& event)
    {
        auto entry = pointerAt(rom_, tableAt);
        for (int i = 0; entry && i < kMaxTableEntries && *entry + 8 <= rom_.size(); ++i, *entry += 8) {
            if (readLe16(rom_, *entry) == 0) return;
            // The script pointer sits 4 bytes into each 8-byte entry, after the 2-byte variable
            // and 2-byte value.
            add(*entry + 4, event);
        }
    }

    std::string_view rom_;
    std::uint32_t map_;
    std::vector<ScriptRoot>& roots_;
};

}  // namespace

std::string eventText(const MapEvent& event)
{
    const std::string at = " at " + std::to_string(event.x) + "," + std::to_string(event.y);
    switch (event.kind) {
    case MapEventKind::Person: return "person " + std::to_string(event.localId) + at;
    case MapEventKind::Coordinate: return "coordinate event" + at;
    case MapEventKind::Background: return "background event" + at;
    case MapEventKind::MapScript: return "map script " + std::to_string(event.scriptType);
    }
    // Reached only when `kind` holds a value outside the four enumerators.
    return {};
}

void addScriptRoots(std::string_view rom, const MapHeaderInfo& map, std::uint32_t mapIndex,
                    std::vector<ScriptRoot>& roots)
{
    RootAdder adder(rom, mapIndex, roots);
    // The block's first 20 bytes are four count bytes and four pointers, all needed before any
    // count is read.
    if (map.events && *map.events + 20 <= rom.size()) {
        const std::uint32_t events = *map.events;
        // Byte 1 and the pointer at +8 are never read here: the second kind of record is not
        // walked.
        const auto count = [&](int kind) { return static_cast<std::uint8_t>(rom[events + static_cast<std::uint32_t>(kind)]); };
        adder.forEachRecord(events + 4, count(0), kPersonSize, [&](std::uint64_t person) {
            if (static_cast<std::uint8_t>(rom[person + 2]) == kCloneKind) return;
            // Local id is byte 0, x and y sit at +4 and +6, and the script pointer at +16.
            adder.add(person + 16, {MapEventKind::Person, static_cast<std::uint8_t>(rom[person]), 0,
                                    signedAt(rom, person + 4), signedAt(rom, person + 6)});
        });
        adder.forEachRecord(events + 12, count(2), kCoordinateSize, [&](std::uint64_t coordinate) {
            adder.add(coordinate + 12, {MapEventKind::Coordinate, 0, 0, signedAt(rom, coordinate),
                                        signedAt(rom, coordinate + 2)});
        });
        adder.forEachRecord(events + 16, count(3), kBackgroundSize, [&](std::uint64_t background) {
            const auto kind = static_cast<std::uint8_t>(rom[background + 5]);
            // Records of these two kinds are skipped before the pointer at +8 is read.
            if (kind == kHiddenItem || kind == kSecretBase) return;
            adder.add(background + 8, {MapEventKind::Background, 0, 0, signedAt(rom, background),
                                       signedAt(rom, background + 2)});
        });
    }
    // Map scripts come after the events so roots keep the order people, coordinate, background,
    // map scripts.
    if (map.scripts) adder.addMapScripts(*map.scripts);
}

}  // namespace velmora
