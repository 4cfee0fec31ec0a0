// mart: show a town's mart, or set its slots and save it.
#include "cli/CliMarts.h"
#include "cli/CommandRuns.h"
#include "marts/MartEditor.h"

namespace velmora::cli {
namespace {

struct Assignment {
    int slot;
    std::uint16_t item;
};

Assignment parseAssignment(const std::string& text, const Mart& mart, const LoadedRom& rom)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos) usageError("expected SLOT=ITEM, not \"" + text + "\"");
    const long slot = parseNumber(text.substr(0, equals), 1, mart.count, "SLOT");
    const long item = parseNumber(text.substr(equals + 1), 1, rom.items.count, "ITEM");
    return {static_cast<int>(slot), static_cast<std::uint16_t>(item)};
}

}  // namespace

void runMart(const Cli& cli, const ParsedArguments& arguments)
{
    const Arguments& operands = arguments.operands;
    RomWriter writer = cli.writerFor(operands[0]);
    const LoadedRom rom = openRom(cli, operands[0]);
    const ChosenTown chosen = chooseTown(rom, operands[1]);
    MartEditor editor;
    editor.replace(martOf(rom, chosen));
    // Every assignment is checked before anything is written.
    std::vector<Assignment> assignments;
    for (std::size_t i = 2; i < operands.size(); ++i)
        assignments.push_back(parseAssignment(operands[i], editor.mart(), rom));
    for (const Assignment& assignment : assignments) {
        editor.open(assignment.slot);
        editor.choose(assignment.item);
    }
    if (!assignments.empty()) cli.write(writer, martPatches(editor.mart()));
    showMart(cli, rom, chosen, editor.mart());
}

}  // namespace velmora::cli
