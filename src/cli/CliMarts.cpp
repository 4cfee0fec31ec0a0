/*
 * Turns a TOWN argument into a town and its mart, and runs and reports mart changes. chooseTown
 * and martOf come first, refusing through fail() a number out of range, an unknown name or a town
 * without a usable mart. checkStaleCopy guards a write, applyMartChange carries it out through the
 * Cli's writer, and showMart, itemsJson and itemsText print the results.
 */
#include "cli/CliMarts.h"

#include <algorithm>

#include "cli/TabSeparated.h"
#include "editing/ItemNames.h"
#include "editing/MartListTexts.h"
#include "editing/MartWriteRule.h"
#include "editing/TownMart.h"
#include "game/ErrorTexts.h"
#include "rom/HexText.h"
#include "strings/StringTable.h"

namespace velmora::cli {
namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // Folds only ASCII A to Z; other bytes, UTF-8 letters among them, must match exactly, and
    // names of different length never match.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool isNumber(const std::string& text)
{
    // Only plain digits count, so "-1" or "+2" is looked up as a name.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ChosenTown chooseTown(const LoadedRom& rom, const std::string& argument)
{
    const auto& towns = rom.towns;
    if (towns.empty()) fail(loadUiString(1704));
    // An all-digit argument is always a number: "3" gives number 3 and towns[2], "0" or one past
    // the count fails in parseNumber, and a town whose name is all digits cannot be chosen by
    // name.
    if (isNumber(argument)) {
        const long number = parseNumber(argument, 1, static_cast<long>(towns.size()), "TOWN");
        return {static_cast<int>(number), towns[static_cast<std::size_t>(number - 1)]};
    }
    // Towns are searched in order, so of two towns with the same name the first wins.
    for (std::size_t i = 0; i < towns.size(); ++i)
        if (sameName(towns[i].name, argument)) return {static_cast<int>(i + 1), towns[i]};
    fail("There is no town \"" + argument + "\" in this game.");
}

Mart martOf(const LoadedRom& rom, const ChosenTown& chosen)
{
    const auto offset = martOffsetOf(chosen.town.martOffset);
    const std::string town = "Town " + std::to_string(chosen.number) + " (" + chosen.town.name + ")";
    // The offset is held to the file's size before anything reads there; a town without an offset
    // skips both checks and gets an empty Mart, which then fails as having no mart.
    if (offset && *offset >= rom.file.size())
        fail(town + ": " + formatUiString(1703, {hexAndDecimal(*offset), std::to_string(rom.file.size())}));
    if (offset && !gameUsesList(rom, *offset))
        fail(town + ": "
             + martListRefusalText({.kind = MartListRefusalKind::NotUsedByGame, .offset = *offset}, rom.items.count));
    const Mart mart = offset ? readTownMart(rom, *offset) : Mart{};
    if (!mart.hasItems()) fail(town + " has no mart.");
    return mart;
}

void checkStaleCopy(const LoadedRom& rom, const Mart& mart, const ParsedArguments& arguments)
{
    if (isStaleCopy(rom, mart.offset) && !arguments.has("--stale-copy"))
        fail(formatUiString(1820, {hexAndDecimal(mart.offset)}) + " Give --stale-copy to write it.");
}

void showMart(const Cli& cli, const LoadedRom& rom, const ChosenTown& chosen, const Mart& mart)
{
    Json::Array slots;
    std::string text = "Town: " + std::to_string(chosen.number) + " " + chosen.town.name + "\nOffset: "
                       + std::to_string(mart.offset) + "\nItems: " + std::to_string(mart.count) + "\n";
    // Slots run from 1 to count; an item number the item table does not hold gets an empty name
    // instead of a read.
    for (int slot = 1; slot <= mart.count; ++slot) {
        const int item = mart.item(slot);
        const std::string name = rom.items.contains(item) ? readItemName(rom, item) : std::string();
        slots.emplace_back(Json::Object{{"slot", slot}, {"item", item}, {"name", name}});
        text += tabSeparatedLine({std::to_string(slot), std::to_string(item), name});
    }
    cli.emit(Json::Object{{"town", chosen.number},
                          {"name", chosen.town.name},
                          {"offset", mart.offset},
                          {"count", mart.count},
                          {"slots", slots}},
             text);
}

Json itemsJson(std::span<const std::uint16_t> items)
{
    Json::Array numbers;
    numbers.reserve(items.size());
    for (const std::uint16_t item : items) numbers.emplace_back(static_cast<int>(item));
    return numbers;
}

std::string itemsText(std::span<const std::uint16_t> items)
{
    std::string text;
    for (const std::uint16_t item : items) {
        // Numbers are joined by commas with no spaces; no items give an empty string.
        if (!text.empty()) text += ',';
        text += std::to_string(item);
    }
    return text;
}

Mart applyMartChange(const Cli& cli, RomWriter& writer, LoadedRom& rom, std::uint64_t before, std::size_t count,
                     const MartChange& change)
{
    std::variant<MartListPlan, MartListRefusal> result;
    try {
        // The change writes only through cli.write, which turns a failed write into a CliError
        // itself; this catch takes a RomError the change raises outside its writes.
        result = change([&](const Patches& patches) { cli.write(writer, patches); });
    } catch (const RomError& error) {
        fail(romErrorText(error, 1002));
    }
    if (const auto* refusal = std::get_if<MartListRefusal>(&result))
        fail(martListRefusalText(*refusal, rom.items.count));
    const auto& plan = std::get<MartListPlan>(result);
    // Only a moved list is reported; the mart is then read again at the plan's offset, which is
    // the new place when the list moved.
    if (plan.moved) cli.err << "velmora-cli: " << martListResultText(plan, before, count) << '\n';
    return readTownMart(rom, plan.offset);
}

}  // namespace velmora::cli
