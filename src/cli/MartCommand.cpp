// mart: show a town's mart, set its slots, or give it a whole new list.
#include "cli/CliMarts.h"
#include "cli/CommandRuns.h"
#include "editing/MartEditor.h"
#include "editing/MartListChange.h"
#include "editing/MartListTexts.h"
#include "editing/MartSave.h"
#include "editing/MartWriteRule.h"
#include "editing/TownMart.h"
#include "game/ErrorTexts.h"

namespace velmora::cli {
namespace {

// One SLOT=ITEM operand.
struct Assignment {
    int slot;
    std::uint16_t item;
};

Assignment parseAssignment(const std::string& text, const Mart& mart, const LoadedRom& rom)
{
    // The text is split at the first '=', so "3=20" gives slot 3 and item 20. The slot must lie in
    // 1 through the mart's count, and the item in 1 through the ROM's item count.
    const auto equals = text.find('=');
    if (equals == std::string::npos) usageError("expected SLOT=ITEM, not \"" + text + "\"");
    const long slot = parseNumber(text.substr(0, equals), 1, mart.count, "SLOT");
    const long item = parseNumber(text.substr(equals + 1), 1, rom.items.count, "ITEM");
    return {static_cast<int>(slot), static_cast<std::uint16_t>(item)};
}

// "13,14,20": item numbers separated by commas.
std::vector<std::uint16_t> parseItemList(const std::string& text, const LoadedRom& rom)
{
    std::vector<std::uint16_t> items;
    std::size_t from = 0;
    while (true) {
        // Once no comma is left, comma is npos, and substr takes the rest of the text, so the last
        // number is parsed before the loop returns.
        const std::size_t comma = text.find(',', from);
        items.push_back(static_cast<std::uint16_t>(
            parseNumber(text.substr(from, comma - from), 1, rom.items.count, "ITEM")));
        if (comma == std::string::npos) return items;
        from = comma + 1;
    }
}

// Every assignment is checked before anything is written; where another
// mart shares the list, it moves (see saveMartItems).
Mart setSlots(const Cli& cli, RomWriter& writer, LoadedRom& rom, const Arguments& operands, MartEditor& editor)
{
    std::vector<Assignment> assignments;
    // Operands from index 2 on are the assignments. All of them are parsed and range-checked
    // before the editor is touched.
    for (std::size_t i = 2; i < operands.size(); ++i)
        assignments.push_back(parseAssignment(operands[i], editor.mart(), rom));
    // The items before any change, which saveMartItems compares against.
    const std::vector<std::uint16_t> stored = editor.mart().items();
    for (const Assignment& assignment : assignments) {
        editor.open(assignment.slot);
        editor.choose(assignment.item);
    }
    const Mart& mart = editor.mart();
    // With no assignments nothing is written, and the mart comes back as read.
    if (assignments.empty()) return mart;
    return applyMartChange(cli, writer, rom, mart.offset, mart.items().size(), [&](const PatchWriter& write) {
        return saveMartItems(rom, mart, stored, write);
    });
}

Mart setList(const Cli& cli, RomWriter& writer, LoadedRom& rom, const Mart& before,
             const std::vector<std::uint16_t>& items)
{
    // The whole list is replaced at the old mart's offset, and the change is sized by the new
    // list's length.
    return applyMartChange(cli, writer, rom, before.offset, items.size(), [&](const PatchWriter& write) {
        return changeMartList(rom, before.offset, items, write);
    });
}

}  // namespace

void runMart(const Cli& cli, const ParsedArguments& arguments)
{
    const Arguments& operands = arguments.operands;
    RomWriter writer = cli.writerFor(operands[0]);
    LoadedRom rom = openRom(cli, operands[0]);
    const ChosenTown chosen = chooseTown(rom, operands[1]);
    MartEditor editor;
    editor.replace(martOf(rom, chosen));
    // The stale-copy check runs only when something is going to be written.
    if (arguments.value("--items") || operands.size() > 2) checkStaleCopy(rom, editor.mart(), arguments);
    if (const auto list = arguments.value("--items")) {
        // --items and SLOT=ITEM operands together are a usage error.
        if (operands.size() > 2) usageError("--items sets the whole list; give no SLOT=ITEM with it");
        const std::vector<std::uint16_t> items = parseItemList(*list, rom);
        editor.replace(setList(cli, writer, rom, editor.mart(), items));
    } else {
        // Without --items, setSlots runs; with no SLOT=ITEM it returns the mart unchanged, and the
        // command only shows it.
        editor.replace(setSlots(cli, writer, rom, operands, editor));
    }
    showMart(cli, rom, chosen, editor.mart());
}

}  // namespace velmora::cli
