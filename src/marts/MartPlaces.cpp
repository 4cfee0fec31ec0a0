/*
 * Finds which map scripts open which mart lists. It finds the map table through the census,
 * collects each map's script roots and walks them with the family's command set. The reached
 * pokemart commands are then grouped by list offset with the places that reach them, and each
 * person event that reaches lists becomes a clerk holding those lists. Nothing is returned when
 * the family has no command set or no map table is found.
 */
#include "marts/MartPlaces.h"

#include <algorithm>

#include "marts/MapSectionNames.h"
#include "marts/MapTable.h"
#include "marts/ScriptWalk.h"

namespace velmora {
namespace {

std::vector<std::uint8_t> sectionsOf(const MapTable& table)
{
    // Ascending, each section once.
    std::vector<std::uint8_t> sections;
    for (const MapHeaderInfo& map : table.maps) sections.push_back(map.section);
    std::sort(sections.begin(), sections.end());
    sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
    return sections;
}

class PlaceNamer {
public:
    PlaceNamer(std::string_view rom, const MapTable& table, const std::optional<SectionNameTable>& names,
               bool japanese)
        : rom_(rom), table_(table), names_(names), japanese_(japanese)
    {
    }

    MartPlace placeOf(const ScriptRoot& root) const
    {
        // root.map is the map's index in the table.
        const MapHeaderInfo& map = table_.maps[root.map];
        MartPlace place{map.group, map.number, map.section, std::nullopt, root.event};
        // Without a section name table the place keeps no name.
        if (names_) place.sectionName = sectionName(rom_, *names_, map.section, japanese_);
        return place;
    }

private:
    std::string_view rom_;
    const MapTable& table_;
    const std::optional<SectionNameTable>& names_;
    bool japanese_;
};

std::vector<ReachedList> listsOf(const ScriptWalk& walk, const std::vector<ScriptRoot>& roots,
                                 const PlaceNamer& namer)
{
    // Keyed by offset, so the lists come out ascending and each once.
    std::map<std::uint32_t, ReachedList> byOffset;
    for (const ReachedPokemart& pokemart : walk.pokemarts) {
        ReachedList& list = byOffset[pokemart.list];
        list.offset = pokemart.list;
        list.commands.push_back(pokemart.command);
        for (const std::uint32_t root : pokemart.roots) {
            const MartPlace place = namer.placeOf(roots[root]);
            // A place reached through several roots is kept once.
            if (std::find(list.places.begin(), list.places.end(), place) == list.places.end())
                list.places.push_back(place);
        }
    }
    std::vector<ReachedList> lists;
    for (auto& [offset, list] : byOffset) lists.push_back(std::move(list));
    return lists;
}

std::map<Clerk, std::vector<std::uint32_t>> clerksOf(const ScriptWalk& walk, const std::vector<ScriptRoot>& roots,
                                                     const MapTable& table)
{
    std::map<Clerk, std::vector<std::uint32_t>> clerks;
    for (std::size_t root = 0; root < roots.size(); ++root) {
        const ScriptRoot& start = roots[root];
        // Only person events whose scripts reach at least one list become clerks.
        if (walk.listsOfRoot[root].empty() || start.event.kind != MapEventKind::Person) continue;
        const MapHeaderInfo& map = table.maps[start.map];
        // try_emplace keeps the first root found for a clerk; later roots of the same clerk are
        // ignored.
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
    std::vector<ScriptRoot> roots;
    for (std::uint32_t map = 0; map < table->maps.size(); ++map) addScriptRoots(rom, table->maps[map], map, roots);
    const ScriptWalk walk = walkScripts(rom, *commands, roots);
    const auto names = findSectionNames(rom, family, japanese, sectionsOf(*table), census);

    MapFindings findings;
    findings.table = table->offset;
    findings.tableReferences = table->references;
    findings.groups = table->groupCount;
    findings.maps = table->maps.size();
    if (names) findings.sectionNames = names->offset;
    findings.commands = walk.commands;
    findings.cut = walk.cut;
    // The namer refers to the table and names only while listsOf runs.
    findings.lists = listsOf(walk, roots, PlaceNamer(rom, *table, names, japanese));
    findings.clerks = clerksOf(walk, roots, *table);
    return findings;
}

}  // namespace velmora
