// icon: an item's icon as the game draws it, written as a PNG file.
#include "cli/CommandRuns.h"

#ifdef VELMORA_HAVE_PNG
#include <filesystem>

#include "cli/PngImage.h"
#include "editing/ItemNames.h"
#include "game/ErrorTexts.h"
#include "items/ItemIconTable.h"
#include "rom/PathText.h"
#include "rom/WholeFileWrite.h"
#endif

namespace velmora::cli {

#ifdef VELMORA_HAVE_PNG
namespace {

// Fails for each of three cases: no icon table at all, an item past the table's end, or an entry
// that gives no picture. Read errors become the text of message 1001. The table bound is checked
// only when readItemIcon returned nothing, so an item inside the table whose entry leads nowhere
// gets the last message.
ItemIcon iconOf(const LoadedRom& rom, int item)
{
    if (!rom.icons) fail("This game has no item icons: Ruby and Sapphire have none, and no icon table was found.");
    std::optional<ItemIcon> icon;
    try {
        icon = readItemIcon(rom.file, *rom.icons, item);
    } catch (const RomError& error) {
        fail(romErrorText(error, 1001));
    }
    if (!icon && !rom.icons->holds(item))
        fail("Item " + std::to_string(item) + " has no icon: the game's icon table ends at item "
             + std::to_string(rom.icons->count - 1) + ".");
    if (!icon) fail("Item " + std::to_string(item) + " has no icon: its entry in the icon table leads to no picture.");
    return *icon;
}

// A PNG file is replaced; the ROM, under any name, and any other file
// never are.
void checkTarget(const std::string& file, const std::filesystem::path& rom)
{
    const std::filesystem::path path = pathFromUtf8(file);
    std::error_code error;
    // exists reports false when it cannot check the path and sets error, so such a target is
    // written with no further check.
    if (!std::filesystem::exists(path, error)) return;
    // equivalent compares the files themselves, so a link or another name for the ROM is caught as
    // well.
    if (std::filesystem::equivalent(path, rom, error)) fail(file + " is the ROM itself; an icon never replaces it.");
    std::string start;
    try {
        // Only the first 8 bytes are read, the length of the PNG signature.
        start = RomFile(path).read(0, 8);
    } catch (const RomError& readError) {
        fail(romErrorText(readError, 1002));
    }
    if (!looksLikePng(start)) fail(file + " is no PNG file, and it is left as it is.");
}

}  // namespace

void runIcon(const Cli& cli, const ParsedArguments& arguments)
{
    const LoadedRom rom = openRom(cli, arguments.operands[0]);
    // ITEM is held to 1 through the ROM's item count before any icon is read.
    const int item = static_cast<int>(parseNumber(arguments.operands[1], 1, rom.items.count, "ITEM"));
    const ItemIcon icon = iconOf(rom, item);
    const std::string& file = arguments.operands[2];
    // The target is checked after the icon is read, so an item with no icon fails before the file
    // is looked at.
    checkTarget(file, rom.file.path());
    try {
        // Both sides are ItemIcon::kSide; rgbaPng throws PngError if icon.rgba is not kSide times
        // kSide times 4 bytes.
        writeWholeFile(pathFromUtf8(file), rgbaPng(ItemIcon::kSide, ItemIcon::kSide, icon.rgba));
    } catch (const PngError& error) {
        fail("The icon could not be made into a PNG file: " + std::string(error.what()));
    } catch (const RomError& error) {
        fail(romErrorText(error, 1002));
    }
    const std::string name = readItemName(rom, item);
    cli.emit(Json::Object{{"item", item}, {"name", name}, {"file", file}, {"width", ItemIcon::kSide},
                          {"height", ItemIcon::kSide}},
             "Item " + std::to_string(item) + " (" + name + "): icon written to " + file + "\n");
}

#else

// Without libpng the command still exists, but it always fails.
void runIcon([[maybe_unused]] const Cli& cli, [[maybe_unused]] const ParsedArguments& arguments)
{
    fail("icon is not available in this build of velmora-cli: it was built without libpng, which writes the "
         "PNG files.");
}

#endif

}  // namespace velmora::cli
