// info and towns: what the program knows about a ROM.
#include "cli/CliMarts.h"
#include "cli/CommandRuns.h"
#include "cli/TabSeparated.h"
#include "editing/TownMart.h"
#include "game/DiscoveryTexts.h"
#include "game/ErrorTexts.h"
#include "game/RomIdentification.h"
#include "rom/PathText.h"
#include "strings/StringTable.h"

namespace velmora::cli {
namespace {

std::string languageOf(const RomHeader& header)
{
    const auto number = languageStringNumber(header.languageLetter());
    return number ? loadUiString(*number) : std::string(kUnknownName);
}

// The offset as a number; null where the data files give none.
Json offsetJson(const std::string& offsetText)
{
    const auto offset = parseDecimal(offsetText);
    return offset ? Json(static_cast<std::uint64_t>(*offset)) : Json();
}

}  // namespace

void runInfo(const Cli& cli, const ParsedArguments& arguments)
{
    const RomIdentification identification = cli.identify(arguments.operands[0]);
    Json::Object json;
    std::string text;
    const auto add = [&](const char* key, const char* label, Json value, const std::string& shown) {
        json.emplace_back(key, std::move(value));
        text += std::string(label) + ": " + shown + "\n";
    };
    if (const auto& header = identification.header) {
        add("title", "Title", latin1ToUtf8(header->title), latin1ToUtf8(header->title));
        add("gameCode", "Game code", latin1ToUtf8(header->gameCode), latin1ToUtf8(header->gameCode));
        add("revision", "Revision", static_cast<int>(header->revision), std::to_string(header->revision));
        add("language", "Language", languageOf(*header), languageOf(*header));
        const std::string maker(makerName(header->makerCode));
        add("maker", "Maker", maker, maker + " (" + latin1ToUtf8(header->makerCode) + ")");
    }
    if (const auto& rom = identification.rom) {
        const std::string family(familyCode(rom->family));
        add("family", "Family", family, family);
        add("section", "Data-file section", latin1ToUtf8(rom->section), latin1ToUtf8(rom->section));
        add("itemTableOffset", "Item table offset", rom->items.firstRecord, std::to_string(rom->items.firstRecord));
        add("itemCount", "Item count", rom->items.count, std::to_string(rom->items.count));
        add("recordSize", "Record size", static_cast<int>(rom->items.recordSize), std::to_string(rom->items.recordSize));
        const std::string foundBy(foundByText(rom->itemsFoundBy));
        add("itemTableFoundBy", "Item table found by", foundBy, foundBy);
        if (rom->maps) {
            const MapFindings& maps = *rom->maps;
            add("mapTableOffset", "Map table offset", static_cast<std::uint64_t>(maps.table), std::to_string(maps.table));
            add("maps", "Maps", static_cast<std::uint64_t>(maps.maps),
                std::to_string(maps.maps) + " in " + std::to_string(maps.groups) + " groups, found by code references");
        }
        if (const std::string found = discoveryText(*rom, "\n  "); !found.empty())
            add("differences", "Found in the ROM", found, found);
    }
    cli.emit(json, text);
    if (identification.verdict != RomVerdict::Loaded) fail(refusalText(identification.verdict, "\n"));
}

// The items a town sells: its list as discovery read it when a script
// names it (no second read of the file for each of many towns), else as
// the file holds them.
std::vector<std::uint16_t> townItems(const LoadedRom& rom, const Town& town)
{
    const auto offset = martOffsetOf(town.martOffset);
    if (!offset) return {};
    if (const MartList* list = findScriptedList(rom.martLists, *offset)) return list->items;
    return readTownMart(rom, *offset).items();
}

// One line per town, printed as it is made: however many towns and items,
// the text is never held whole.
void runTowns(const Cli& cli, const ParsedArguments& arguments)
{
    const LoadedRom rom = openRom(cli, arguments.operands[0]);
    Json::Array json;
    int number = 0;
    for (const Town& town : rom.towns) {
        ++number;
        const std::vector<std::uint16_t> items = townItems(rom, town);
        const std::string count = std::to_string(items.size());
        if (!cli.json) {
            cli.out << tabSeparatedLine({std::to_string(number), town.name, town.martOffset, count, itemsText(items)});
            continue;
        }
        Json::Object line{{"number", number},
                          {"name", town.name},
                          {"offset", offsetJson(town.martOffset)},
                          {"count", static_cast<int>(items.size())}};
        line.emplace_back("items", itemsJson(items));  // moved in: a list may be long
        json.emplace_back(std::move(line));
    }
    if (cli.json) cli.out << Json(std::move(json)).dump() << '\n';
}

}  // namespace velmora::cli
