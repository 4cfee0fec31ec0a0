// discover: the item table and every mart as the ROM itself names them.
#include <iostream>

#include "cli/CommandRuns.h"
#include "rom/DiscoveredSection.h"
#include "rom/PathText.h"
#include "ui/ErrorTexts.h"

namespace velmora::cli {
namespace {

Json numbersJson(const auto& numbers)
{
    Json::Array array;
    for (const auto number : numbers) array.emplace_back(static_cast<std::uint64_t>(number));
    return array;
}

// The first town that sells from the list, if any.
const Town* townOf(const LoadedRom& rom, const MartList& list)
{
    for (const Town& town : rom.towns)
        if (!town.references.empty() && town.martOffset == std::to_string(list.offset)) return &town;
    return nullptr;
}

Json placesJson(const MartList& list)
{
    Json::Array places;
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
    Json::Array marts;
    for (const MartList& list : rom.martLists) {
        const Town* town = townOf(rom, list);
        marts.emplace_back(Json::Object{
            {"offset", list.offset},
            {"items", numbersJson(list.items)},
            {"references", numbersJson(list.references)},
            {"town", town && town->number ? Json(*town->number) : Json()},
            {"name", town ? town->name : unlistedMartName(list, rom.maps.has_value())},
            {"reached", list.reached},
            {"places", placesJson(list)}});
    }
    return Json::Object{{"item_table", Json::Object{{"offset", rom.items.firstRecord},
                                                    {"count", rom.items.count},
                                                    {"record_size", static_cast<int>(rom.items.recordSize)},
                                                    {"found_by", std::string(foundByText(rom.itemsFoundBy))}}},
                        {"map_table", mapTableJson(rom)},
                        {"marts", marts}};
}

}  // namespace

void runDiscover(const Cli& cli, const ParsedArguments& arguments)
{
    const LoadedRom rom = openRom(cli, arguments.operands[0]);
    cli.emit(discoveryJson(rom), discoveredSection(rom));
    if (!arguments.has("--save")) return;
    if (cli.data.userFolder().empty()) fail("There is no folder for your own data files (HOME is not set).");
    try {
        saveDiscoveredSection(cli.data.userFolder(), rom);
    } catch (const RomError& error) {
        fail(romErrorText(error, 1002));
    }
    std::cerr << "velmora-cli: saved in " << utf8Of(cli.data.userFolder() / "offsets.ini") << '\n';
}

}  // namespace velmora::cli
