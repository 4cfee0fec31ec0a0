// search: every place where a mart selling these items could lie.
#include "cli/CommandRuns.h"
#include "search/MartSearch.h"
#include "ui/ErrorTexts.h"

namespace velmora::cli {

void runSearch(const Cli& cli, const ParsedArguments& arguments)
{
    const Arguments& operands = arguments.operands;
    const LoadedRom rom = openRom(cli, operands[0]);
    std::vector<std::uint16_t> items;
    for (std::size_t i = 1; i < operands.size(); ++i)
        items.push_back(static_cast<std::uint16_t>(parseNumber(operands[i], 1, rom.items.count, "ITEM")));
    const std::string searchBytes = martSearchBytes(items);

    Json::Array offsets;
    std::string text;
    try {
        for (auto match = scanFile(rom.file.path(), searchBytes, 0); match;
             match = scanFile(rom.file.path(), searchBytes, *match + 1)) {
            offsets.emplace_back(static_cast<std::uint64_t>(*match));
            text += std::to_string(*match) + "\n";
        }
    } catch (const RomError& error) {
        fail(romErrorText(error, 1201));
    }
    cli.emit(Json::Object{{"offsets", offsets}}, text);
}

}  // namespace velmora::cli
