#include "world/MartPlaces.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "world/MapSectionNames.h"
#include "world/MapTable.h"
#include "world/ScriptWalk.h"

namespace velmora {
namespace {

std::vector<std::uint8_t> sectionsOf(const MapTable& table)
{
    std::vector<std::uint8_t> sections;
    for (const MapHeaderInfo& map : table.maps) sections.push_back(map.section);
    std::sort(sections.begin(), sections.end());
    sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
    return sections;
}

// Far more than the maps of any game start (Emerald: 4,044 in 16 MiB),
// and in proportion to the file: maps that share one table of events a
// hundred thousand times over make no more work than the file's size.
constexpr std::uint64_t kBytesPerRoot = 256;
// No list of a game is sold from more than a handful of places.
constexpr std::size_t kMaxPlacesPerList = 1024;

class PlaceNamer {
public:
    PlaceNamer(std::string_view rom, const MapTable& table, const std::optional<SectionNameTable>& names,
               bool japanese)
        : rom_(rom), table_(table), names_(names), japanese_(japanese)
    {
    }

    MartPlace placeOf(const ScriptRoot& root)
    {
        const MapHeaderInfo& map = table_.maps[root.map];
        return {map.group, map.number, map.section, nameOf(map.section), root.event};
    }

private:
    // Each section's name is decoded once, however many places lie in it.
    const std::optional<std::string>& nameOf(std::uint8_t section)
    {
        auto& name = namesBySection_[section];
        if (!name) name = names_ ? sectionName(rom_, *names_, section, japanese_) : std::nullopt;
        return *name;
    }

    std::string_view rom_;
    const MapTable& table_;
    const std::optional<SectionNameTable>& names_;
    bool japanese_;
    std::array<std::optional<std::optional<std::string>>, 256> namesBySection_;
};

// A place as its map and event tell it, for telling places apart quickly.
struct PlaceKey {
    std::uint32_t map;
    MapEvent event;

    bool operator==(const PlaceKey&) const = default;
};

struct PlaceKeyHash {
    std::size_t operator()(const PlaceKey& key) const
    {
        std::uint64_t bits = key.map;
        for (const std::uint64_t part : {std::uint64_t{static_cast<std::uint8_t>(key.event.kind)}, std::uint64_t{key.event.localId},
                                         std::uint64_t{key.event.scriptType}, std::uint64_t{static_cast<std::uint16_t>(key.event.x)},
                                         std::uint64_t{static_cast<std::uint16_t>(key.event.y)}})
            bits = bits * 0x9E3779B97F4A7C15u + part;
        return static_cast<std::size_t>(bits ^ (bits >> 29));
    }
};

// Each list with its commands and its places, each place once; `cut` is
// set when a list reaches more places than are kept.
std::vector<ReachedList> listsOf(const ScriptWalk& walk, const std::vector<ScriptRoot>& roots, PlaceNamer& namer,
                                 bool& cut)
{
    std::map<std::uint32_t, ReachedList> byOffset;
    std::map<std::uint32_t, std::unordered_set<PlaceKey, PlaceKeyHash>> seen;
    for (const ReachedPokemart& pokemart : walk.pokemarts) {
        ReachedList& list = byOffset[pokemart.list];
        auto& placesSeen = seen[pokemart.list];
        list.offset = pokemart.list;
        list.commands.push_back(pokemart.command);
        for (const std::uint32_t root : pokemart.roots) {
            if (!placesSeen.insert({roots[root].map, roots[root].event}).second) continue;
            if (list.places.size() >= kMaxPlacesPerList) {
                cut = true;
                break;
            }
            list.places.push_back(namer.placeOf(roots[root]));
        }
    }
    std::vector<ReachedList> lists;
    for (auto& [offset, list] : byOffset) lists.push_back(std::move(list));
    return lists;
}

// Every script the maps start, as many as the file's size allows; `cut`
// is set when there were more.
std::vector<ScriptRoot> rootsOf(std::string_view rom, const MapTable& table, bool& cut)
{
    const std::size_t most = static_cast<std::size_t>(rom.size() / kBytesPerRoot);
    std::vector<ScriptRoot> roots;
    for (std::uint32_t map = 0; map < table.maps.size(); ++map) {
        addScriptRoots(rom, table.maps[map], map, roots);
        if (roots.size() > most) {
            roots.resize(most);
            cut = true;
            break;
        }
    }
    return roots;
}

std::map<Clerk, std::vector<std::uint32_t>> clerksOf(const ScriptWalk& walk, const std::vector<ScriptRoot>& roots,
                                                     const MapTable& table)
{
    std::map<Clerk, std::vector<std::uint32_t>> clerks;
    for (std::size_t root = 0; root < roots.size(); ++root) {
        const ScriptRoot& start = roots[root];
        if (walk.listsOfRoot[root].empty() || start.event.kind != MapEventKind::Person) continue;
        const MapHeaderInfo& map = table.maps[start.map];
        clerks.try_emplace(Clerk{map.group, map.number, start.event.localId}, walk.listsOfRoot[root]);
    }
    return clerks;
}

}  // namespace

std::optional<MapFindings> findMartPlaces(std::string_view rom, GameFamily family, bool japanese,
                                          const PointerCensus& census)
{
    const ScriptCommandSet* commands = ScriptCommandSet::of(family);
    if (commands == nullptr) return std::nullopt;
    const auto table = findMapTable(rom, census);
    if (!table) return std::nullopt;
    bool cut = false;
    const std::vector<ScriptRoot> roots = rootsOf(rom, *table, cut);
    ScriptWalk walk = walkScripts(rom, *commands, roots);
    const std::vector<std::uint8_t> sections = sectionsOf(*table);
    const auto names = findSectionNames(rom, family, japanese, sections, census);

    MapFindings findings;
    findings.table = table->offset;
    findings.tableReferences = table->references;
    findings.groups = table->groupCount;
    findings.maps = table->maps.size();
    if (names) findings.sectionNames = names->offset;
    findings.sectionSquares = findSectionSquares(rom, family, names, sections, census);
    for (const std::uint8_t section : sections) {
        auto name = names ? sectionName(rom, *names, section, japanese) : std::nullopt;
        if (name && !name->empty()) findings.sectionNameTexts[section] = std::move(*name);
    }
    findings.commands = walk.commands;
    PlaceNamer namer(rom, *table, names, japanese);
    findings.lists = listsOf(walk, roots, namer, cut);
    findings.cut = walk.cut || cut;
    findings.clerks = clerksOf(walk, roots, *table);
    findings.unalignedScriptTargets = std::move(walk.unalignedTargets);
    return findings;
}

}  // namespace velmora
