// discover: the item table and every mart as the ROM itself names them.
#include <iostream>
#include <unordered_map>

#include "cli/CommandRuns.h"
#include "game/DiscoveredSection.h"
#include "game/ErrorTexts.h"
#include "rom/PathText.h"

namespace velmora::cli {
namespace {

// Accepts any sized range of integers and widens each to uint64, so offsets and item numbers of
// any width come out as one kind of JSON number; reserve sizes the array once.
Json numbersJson(const auto& numbers)
{
    Json::Array array;
    array.reserve(numbers.size());
    for (const auto number : numbers) array.emplace_back(static_cast<std::uint64_t>(number));
    return array;
}

// The first town that sells from each list, by the list's offset: found
// once for all the lists, however many.
std::unordered_map<std::uint64_t, const Town*> townsOfLists(const LoadedRom& rom)
{
    // Only towns with a mart offset and at least one reference enter; try_emplace keeps the first
    // town per offset, so when two towns share a list the earlier one in rom.towns names it.
    std::unordered_map<std::uint64_t, const Town*> towns;
    for (const Town& town : rom.towns)
        if (const auto offset = martOffsetOf(town.martOffset); offset && !town.references.empty())
            towns.try_emplace(*offset, &town);
    return towns;
}

Json placesJson(const MartList& list)
{
    Json::Array places;
    // A place without a section name gets JSON null under name instead of an empty string.
    for (const MartPlace& place : list.places)
        places.emplace_back(Json::Object{{"group", static_cast<int>(place.group)},
                                         {"number", static_cast<int>(place.number)},
                                         {"section", static_cast<int>(place.section)},
                                         {"name", place.sectionName ? Json(*place.sectionName) : Json()},
                                         {"event", eventText(place.event)}});
    return places;
}

Json mapTableJson(const LoadedRom& rom)
{
    // Without map findings the map_table key holds null instead of an object.
    if (!rom.maps) return Json();
    const MapFindings& maps = *rom.maps;
    return Json::Object{{"offset", static_cast<std::uint64_t>(maps.table)},
                        {"found_by", "code references"},
                        {"references", numbersJson(maps.tableReferences)},
                        {"groups", maps.groups},
                        {"maps", static_cast<std::uint64_t>(maps.maps)},
                        {"section_names", maps.sectionNames ? Json(static_cast<std::uint64_t>(*maps.sectionNames))
                                                            : Json()},
                        {"script_commands", static_cast<std::uint64_t>(maps.commands)},
                        {"cut", maps.cut}};
}

Json discoveryJson(const LoadedRom& rom)
{
    const auto towns = townsOfLists(rom);
    Json::Array marts;
    marts.reserve(rom.martLists.size());
    for (const MartList& list : rom.martLists) {
        const auto found = towns.find(list.offset);
        const Town* town = found == towns.end() ? nullptr : found->second;
        // Members moved in, not listed in braces: an initializer list would
        // copy a list's items and pointers, millions of them in a hostile ROM.
        Json::Object mart;
        mart.emplace_back("offset", list.offset);
        mart.emplace_back("items", numbersJson(list.items));
        mart.emplace_back("references", numbersJson(list.references));
        // town is null both when no town sells from the list and when the town has no number.
        mart.emplace_back("town", town && town->number ? Json(*town->number) : Json());
        // A list no town sells from is named by unlistedMartName, which is told whether map
        // findings exist.
        mart.emplace_back("name", town ? town->name : unlistedMartName(list, rom.maps.has_value()));
        mart.emplace_back("reached", list.reached);
        mart.emplace_back("places", placesJson(list));
        marts.emplace_back(std::move(mart));
    }
    // item_table and map_table are given in braces and marts is moved in last, so the keys come
    // out in that order.
    Json::Object document{{"item_table", Json::Object{{"offset", rom.items.firstRecord},
                                                      {"count", rom.items.count},
                                                      {"record_size", static_cast<int>(rom.items.recordSize)},
                                                      {"found_by", std::string(foundByText(rom.itemsFoundBy))}}},
                          {"map_table", mapTableJson(rom)}};
    document.emplace_back("marts", std::move(marts));
    return document;
}

}  // namespace

void runDiscover(const Cli& cli, const ParsedArguments& arguments)
{
    // openRom fails on a refused ROM before anything is printed.
    const LoadedRom rom = openRom(cli, arguments.operands[0]);
    // The section or the JSON is printed before any saving, so it is shown even when --save then
    // fails.
    if (cli.json) cli.out << discoveryJson(rom).dump() << '\n';
    else cli.out << discoveredSection(rom);
    if (!arguments.has("--save")) return;
    // Without a user folder --save fails, after the output is already printed.
    if (cli.data.userFolder().empty()) fail("There is no folder for your own data files (HOME is not set).");
    try {
        // A RomError while saving becomes a CliError through fail(), as with the other writes.
        saveDiscoveredSection(cli.data.userFolder(), rom);
    } catch (const RomError& error) {
        fail(romErrorText(error, 1002));
    }
    // The saved file is named as offsets.ini inside the user folder.
    std::cerr << "velmora-cli: saved in " << utf8Of(cli.data.userFolder() / "offsets.ini") << '\n';
}

}  // namespace velmora::cli
