// export and import: a town's mart and the .mart exchange file.
#include "cli/CliMarts.h"
#include "cli/CommandRuns.h"
#include "editing/MartListTexts.h"
#include "editing/MartSave.h"
#include "exchange/MartFile.h"
#include "exchange/MartFileMessages.h"
#include "game/ErrorTexts.h"
#include "rom/PathText.h"
#include "strings/StringTable.h"

namespace velmora::cli {
namespace {

// The ROM, the chosen town, that town's mart as read from the ROM, and the exchange file's path,
// taken from operands ROM, TOWN and FILE in that order.
struct ExchangeArguments {
    LoadedRom rom;
    ChosenTown town;
    Mart mart;
    std::string file;
};

// Operands 0, 1 and 2 are indexed directly; the town and mart are read from the ROM before it is
// moved into the result, and the mart is copied.
ExchangeArguments parseExchange(const Cli& cli, const Arguments& operands)
{
    LoadedRom rom = openRom(cli, operands[0]);
    ChosenTown town = chooseTown(rom, operands[1]);
    Mart mart = martOf(rom, town);
    return {std::move(rom), std::move(town), mart, operands[2]};
}

}  // namespace

void runExport(const Cli& cli, const ParsedArguments& arguments)
{
    const ExchangeArguments exchange = parseExchange(cli, arguments.operands);
    // A mart that isLong is refused before any file is written, with its count filled into UI
    // string 1814.
    if (exchange.mart.isLong()) fail(formatUiString(1814, {std::to_string(exchange.mart.count)}));
    try {
        exportMartFile(pathFromUtf8(exchange.file), MartFile::fromMart(exchange.mart), exchange.rom.file.path());
    } catch (const RomError& error) {
        fail(romErrorText(error, 1002));
    }
    // Export changes nothing in the ROM, so the mart shown is the one read from it.
    showMart(cli, exchange.rom, exchange.town, exchange.mart);
}

// The file is read and checked whole, then only its items and end mark
// are written: a mart never grows.
void runImport(const Cli& cli, const ParsedArguments& arguments)
{
    RomWriter writer = cli.writerFor(arguments.operands[0]);
    ExchangeArguments exchange = parseExchange(cli, arguments.operands);
    // Runs before the file is read, with the mart as the ROM holds it now.
    checkStaleCopy(exchange.rom, exchange.mart, arguments);
    MartFileResult<Mart> imported;
    try {
        imported = importMartFile(pathFromUtf8(exchange.file), exchange.mart, exchange.rom.items.count);
    } catch (const RomError& error) {
        fail(romErrorText(error, 1001));
    }
    // A file that fails its checks stops the import here, before anything is written.
    if (const auto* error = std::get_if<MartFileError>(&imported))
        fail(martFileErrorText(*error, exchange.file));
    const Mart& mart = std::get<Mart>(imported);
    // The items the ROM held before the import are passed to saveMartItems beside the imported
    // mart.
    const std::vector<std::uint16_t> stored = exchange.mart.items();
    // The change sits at the mart's own offset and is sized by the imported list's length.
    const Mart written = applyMartChange(cli, writer, exchange.rom, mart.offset, mart.items().size(),
                                         [&](const PatchWriter& write) {
                                             return saveMartItems(exchange.rom, mart, stored, write);
                                         });
    // The mart shown is the one applyMartChange returns, not the one read before the write.
    showMart(cli, exchange.rom, exchange.town, written);
}

}  // namespace velmora::cli
