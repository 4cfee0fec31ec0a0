/*
 * Builds the report shown after a ROM is opened whose references say more than the data files do:
 * one localized line per kind of finding, joined by the caller's line break.
 */
#include "game/DiscoveryTexts.h"

#include "rom/HexText.h"
#include "strings/StringTable.h"

namespace velmora {
namespace {

std::string townNames(const LoadedRom& rom, const std::vector<int>& numbers)
{
    std::string names;
    for (const int number : numbers)
        names += (names.empty() ? "" : ", ") + rom.towns[static_cast<std::size_t>(number - 1)].name;
    return names;
}

}  // namespace

std::string discoveryText(const LoadedRom& rom, std::string_view lineBreak)
{
    // There is no report when the ROM agrees with the data files and its item table is no longer
    // than the count known for the game.
    if (!rom.differsFromDataFiles() && rom.items.count <= itemCountOf(rom.header.title)) return {};
    std::string text = loadUiString(1501);
    const auto add = [&](const std::string& line) { text += std::string(lineBreak) + line; };
    if (rom.section.empty()) add(loadUiString(1502));
    if (rom.listedItemTable)
        add(formatUiString(1503, {hexAndDecimal(rom.items.firstRecord), hexAndDecimal(*rom.listedItemTable)}));
    if (const int game = itemCountOf(rom.header.title); rom.items.count > game)
        add(formatUiString(1504, {std::to_string(rom.items.count), std::to_string(rom.items.count - game)}));
    if (!rom.townFindings.moved.empty()) add(formatUiString(1505, {townNames(rom, rom.townFindings.moved)}));
    if (!rom.townFindings.unused.empty()) add(formatUiString(1506, {townNames(rom, rom.townFindings.unused)}));
    // Stale towns get their own line below, so they are subtracted from unlisted: 5 unlisted and 2
    // stale give 3 here.
    if (const int further = rom.townFindings.unlisted - rom.townFindings.stale; further > 0)
        add(formatUiString(1507, {std::to_string(further)}));
    if (rom.townFindings.stale > 0) add(formatUiString(1514, {std::to_string(rom.townFindings.stale)}));
    return text;
}

}  // namespace velmora
