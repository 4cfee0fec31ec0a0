// search: every place where a mart selling these items could lie.
#include "cli/CommandRuns.h"
#include "game/ErrorTexts.h"
#include "search/MartSearch.h"

namespace velmora::cli {

void runSearch(const Cli& cli, const ParsedArguments& arguments)
{
    const Arguments& operands = arguments.operands;
    const LoadedRom rom = openRom(cli, operands[0]);
    std::vector<std::uint16_t> items;
    for (std::size_t i = 1; i < operands.size(); ++i)
        items.push_back(static_cast<std::uint16_t>(parseNumber(operands[i], 1, rom.items.count, "ITEM")));
    const std::string searchBytes = martSearchBytes(items);

    // Told as they are found, in one pass: a file full of matches needs
    // no more memory than one without. The JSON form is the document
    // {"offsets":[...]} that emit() would print.
    std::size_t told = 0;
    if (cli.json) cli.out << "{\"offsets\":[";
    try {
        scanFileForEach(rom.file.path(), searchBytes, 0, [&](std::uint64_t offset) {
            if (cli.json) cli.out << (told > 0 ? "," : "") << offset;
            else cli.out << offset << '\n';
            ++told;
            return true;
        });
    } catch (const RomError& error) {
        fail(romErrorText(error, 1201));
    }
    if (cli.json) cli.out << "]}\n";
}

}  // namespace velmora::cli
